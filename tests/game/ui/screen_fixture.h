#pragma once
// The game screen for window tests: the fireworks fixture's runtime with the game's real UI Root and
// window layouts, the game's prefab types, the main camera of the game's scene (orthographic, size 20,
// at (0, 15)), the game logic listener, touches fed through the input, and helpers to find a window's
// parts by path.

#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <string>
#include <string_view>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "framework/window/ui_manager.h"
#include "game/ui/game_logic_listener.h"
#include "game/ui/game_util.h"
#include "game/ui/game_windows.h"
#include "tests/engine/support/deref.h"
#include "tests/framework/support/debuger_capture.h"
#include "tests/game/fireworks/fireworks_fixture.h"
#include "tests/game/ui/ui_root.h"

namespace screen_test {

using testing_support::Deref;

class ScreenTest : public fireworks_test::FireworksTest {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        FireworksTest::SetUp();
        engine::Rendering::Of(*runtime).SetScreenSize({1080, 1920});
        engine::Input::Of(*runtime).SetScreenSize(1080, 1920);
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0.0f, 15.0f, -10.0f});
        auto* camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(20.0f);
        ASSERT_NE(game_ui_test::MakeUIRoot(*runtime), nullptr);
        GameLogicListener::Instance();
        windows = UIManager::InstanceNotAutoCreate();
        ASSERT_NE(windows, nullptr);
    }

    void Step(int frames = 1, double seconds = kFrame) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(seconds);
        }
    }

    // A touch at a screen point (pixels from the bottom-left), down in one frame and up in the next.
    void Tap(glm::vec2 at) {
        Feed(engine::PointerAction::Down, at);
        Step();
        Feed(engine::PointerAction::Up, at);
        Step();
    }
    void Feed(engine::PointerAction action, glm::vec2 at) {
        engine::PointerEvent e;
        e.action = action;
        e.x = at.x;
        e.y = at.y;
        engine::Input::Of(*runtime).Feed(engine::PlatformEvent{e});
    }

    // Where the centre of a UI rect is on the screen (pixels from the bottom-left).
    static glm::vec2 ScreenPointOf(const engine::Transform& rect) {
        const auto* ui = dynamic_cast<const engine::RectTransform*>(&rect);
        const std::array<glm::vec3, 4> corners = Deref(ui).GetWorldCorners();
        return glm::vec2(Deref(GameUtil::UICamera()).WorldToScreenPoint((corners[0] + corners[2]) * 0.5f));
    }

    // The component T on the object at `path` below the window.
    template <class T>
    static T& Part(const BaseWindow& window, std::string_view path) {
        engine::Transform* found = window.transform()->Find(path);
        return Deref(found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr);
    }

    testing_support::DebugerCapture log;
    UIManager* windows = nullptr;
};

}  // namespace screen_test
