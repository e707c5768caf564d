#pragma once
// Shared set-up of the UI tests: a runtime with a known screen, objects with rect transforms, touches
// fed through the Input service, and a log capture.

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/rendering.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/support/log_capture.h"

namespace ui_testing {

class UITest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    UITest() { SetScreen(1080, 1920); }

    engine::Runtime& runtime() { return mRuntime; }
    // The screen the UI lays out for (there is no device in these tests).
    void SetScreen(int width, int height) {
        engine::Rendering::Of(mRuntime).SetScreenSize({width, height});
        engine::Input::Of(mRuntime).SetScreenSize(width, height);
    }
    engine::UISystem& ui() { return engine::UISystem::Of(mRuntime); }

    // An object with a rect transform of the given size, centred on its parent's centre.
    engine::GameObject* Make(std::string name, engine::GameObject* parent = nullptr,
                             glm::vec2 size = {100, 100}, glm::vec2 position = {0, 0}) {
        engine::GameObject* go = mRuntime.scene().CreateGameObjectWith<engine::RectTransform>(
            std::move(name), parent != nullptr ? parent->transform() : nullptr);
        auto* rt = RT(go);
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(position);
        return go;
    }
    // The object's rect transform (every object Make creates has one).
    static engine::RectTransform* RT(engine::GameObject* go) {
        auto* rt = dynamic_cast<engine::RectTransform*>(go->transform());
        if (rt == nullptr) {
            std::abort();
        }
        return rt;
    }

    // A screen-space overlay root canvas with a raycaster; world units are screen pixels.
    engine::GameObject* MakeCanvas(std::string name = "Canvas", int sortingOrder = 0) {
        engine::GameObject* go = Make(std::move(name));
        auto* canvas = go->AddComponent<engine::Canvas>();
        canvas->SetSortingOrder(sortingOrder);
        go->AddComponent<engine::GraphicRaycaster>();
        return go;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            mRuntime.Step(kFrame);
        }
    }

    // Touches: each call queues one pointer event for the next frame.
    void Down(float x, float y, int finger = 0) { Feed(finger, engine::PointerAction::Down, x, y); }
    void Move(float x, float y, int finger = 0) { Feed(finger, engine::PointerAction::Move, x, y); }
    void Up(float x, float y, int finger = 0) { Feed(finger, engine::PointerAction::Up, x, y); }
    void Feed(int finger, engine::PointerAction action, float x, float y) {
        engine::PointerEvent e;
        e.fingerId = finger;
        e.action = action;
        e.x = x;
        e.y = y;
        engine::Input::Of(mRuntime).Feed(engine::PlatformEvent{e});
    }

    bool Logged(std::string_view part) const { return mLog.Contains(part); }

private:
    engine::Runtime mRuntime;
    testing_support::LogCapture mLog;
};

// The object behind a pointer the test has just created or found; stops the test program when it is
// missing (there is nothing left to check then).
template <class T>
T& Must(T* pointer) {
    if (pointer == nullptr) {
        ADD_FAILURE() << "a required object is missing";
        std::abort();
    }
    return *pointer;
}

// Two vectors within a small tolerance.
inline ::testing::AssertionResult Near(glm::vec2 actual, glm::vec2 expected, float tolerance = 1.0e-3f) {
    if (std::abs(actual.x - expected.x) <= tolerance && std::abs(actual.y - expected.y) <= tolerance) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "got (" << actual.x << ", " << actual.y << ") want ("
                                         << expected.x << ", " << expected.y << ")";
}

}  // namespace ui_testing
