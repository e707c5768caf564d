#pragma once
// A runtime with the game's real assets, the UI root and the real Panel_Game template; the real first-play
// guide; stand-in windows (no layout) for the others the panel opens; helpers that tap and hold UI objects
// through the event system at their place on screen, and a start record of four fireworks.

#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"
#include "engine/render/rendering.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "framework/window/ui_manager.h"
#include "game/data/enter_game_flag.h"
#include "game/flow/data_response_msgs.h"
#include "game/ui/game_windows.h"
#include "tests/engine/support/deref.h"
#include "tests/framework/support/debuger_capture.h"
#include "tests/game/ui/ui_root.h"

namespace panel_test {

using testing_support::Deref;

inline FireworkMsg Firework(const std::string& name, bool get, bool unlocked, int lv = 1) {
    FireworkMsg f;
    f.FireworkName = name;
    f.IsGet = get;
    f.IsUnLock = unlocked;
    f.FireworkLv = lv;
    f.FireLvUpCost = "50";
    f.FireUnLockCost = "100";
    f.UnLockLv = 2;
    f.FindLv = 3;
    return f;
}

// The cost of 50 matches the one in Firework, so both halves of the start record agree on the
// price of a level.
inline InformFire Inform(const std::string& name, float ratio = 0.25f) {
    InformFire info;
    info.FireName = name;
    info.IsSuc = true;
    info.ratio = ratio;
    info.Lv = 1;
    info.EarningsSingle = "1500";
    info.Cost = "50";
    return info;
}

// Ember obtained and unlocked at level 3, Peony obtained and locked, Willow and Comet not obtained.
inline GameStartMsg StartRecord() {
    GameStartMsg msg;
    // 75 lies between the level-up cost of 50 and the unlock cost of 100, so one button can be
    // afforded and the other cannot.
    msg.AllValue = "75";
    msg.AllFireworks = {Firework("Ember", true, true, 3), Firework("Peony", true, false),
                        Firework("Willow", false, false), Firework("Comet", false, false)};
    for (const auto& f : msg.AllFireworks) {
        msg.FireList.push_back(Inform(f.FireworkName));
    }
    msg.PlayerLv = 1;
    msg.ExpRate = 0.4f;
    return msg;
}

class PanelGameTest : public ::testing::Test {
protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        // The flag outlives a test, so it is cleared before anything is built.
        EnterGameFlag::Set(false);
        runtime = std::make_unique<engine::Runtime>();
        // Both sizes must agree: ScreenOf computes points through the camera, and the input
        // receives them as pixels of its own screen.
        engine::Rendering::Of(*runtime).SetScreenSize({1080, 1920});
        engine::Input::Of(*runtime).SetScreenSize(1080, 1920);
        root = game_ui_test::MakeUIRoot(*runtime);
        ASSERT_NE(root, nullptr);
        AddWindow<Panel_Mail>();
        AddWindow<Panel_MailCollection>();
        AddWindow<Panel_Setting>();
        AddWindow<Panel_Tips>();
        windows = UIManager::Instance();
        ASSERT_NE(windows, nullptr);
    }
    // Members are destroyed in reverse order, which would end the log capture before the runtime.
    // Resetting here keeps the capture alive while the scene is torn down.
    void TearDown() override { runtime.reset(); }

    template <class W>
    W* AddWindow() {
        engine::GameObject* object =
            engine::GameObject::Create(std::string(ShortTypeName<W>()), root->transform());
        object->SetActive(false);
        return object->AddComponent<W>();
    }

    // Shows the panel and steps two frames; with finishEntry it also runs 1.7 seconds, 102 frames,
    // so the row has stopped moving before a test taps it. Pass false to look at the panel during
    // its entry.
    Panel_Game& Open(const GameStartMsg& msg = StartRecord(), bool finishEntry = true) {
        Panel_Game* panel =
            windows->ShowWindow<Panel_Game>(std::make_shared<UIWindowContextData>("", std::any(msg)));
        // A reference is returned, and an ASSERT cannot leave a function that returns a value, so
        // a missing panel ends the process.
        if (panel == nullptr) {
            std::abort();
        }
        Step(2);
        if (finishEntry) {
            Run(1.7);
        }
        return *panel;
    }

    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            runtime->Step(kFrame);
        }
    }
    void Run(double seconds) {
        // The small margin absorbs rounding in the summed frame times: Run(0.5) gives 30 frames,
        // not a 31st when the sum lands just below 0.5.
        for (double t = 0; t < seconds - 1e-9; t += kFrame) {
            runtime->Step(kFrame);
        }
    }

    // The object's centre in screen pixels, through the UI camera.
    glm::vec2 ScreenOf(engine::GameObject& object) {
        engine::Camera& camera = Deref(Deref(windows->uiCamera()).currentCamera());
        auto* rect = dynamic_cast<engine::RectTransform*>(object.transform());
        glm::vec3 world = object.transform()->position();
        if (rect != nullptr) {
            const auto corners = rect->GetWorldCorners();
            // Opposite corners give the middle of the rectangle wherever its pivot is; position()
            // alone would give the pivot.
            world = (corners[0] + corners[2]) * 0.5f;
        }
        return glm::vec2(camera.WorldToScreenPoint(world));
    }
    void Feed(engine::PointerAction action, glm::vec2 at) {
        engine::PointerEvent e;
        e.fingerId = 0;
        e.action = action;
        e.x = at.x;
        e.y = at.y;
        engine::Input::Of(*runtime).Feed(engine::PlatformEvent{e});
    }
    void Tap(engine::GameObject& object) {
        // Measured once, so press and release hit the same point even if the object moves in
        // between.
        const glm::vec2 at = ScreenOf(object);
        Feed(engine::PointerAction::Down, at);
        Step();
        Feed(engine::PointerAction::Up, at);
        Step();
    }
    void Hold(engine::GameObject& object, double seconds) {
        const glm::vec2 at = ScreenOf(object);
        Feed(engine::PointerAction::Down, at);
        Step();
        // With the step above, the finger is down for one frame more than the given time: 61
        // frames for one second.
        Run(seconds);
        Feed(engine::PointerAction::Up, at);
        Step();
    }

    std::unique_ptr<engine::Runtime> runtime;
    testing_support::DebugerCapture log;
    engine::GameObject* root = nullptr;
    UIManager* windows = nullptr;
};

}  // namespace panel_test
