#pragma once
// Shared set-up of the letter and reward window tests: the game's real window templates over a UI
// root, a recording native side (videos and interstitials answer as the test scripts), the game logic
// listener, a stand-in main panel (a Panel_Game window with a scroll view holding a collection entry,
// installed in MailPanelHooks), and recorders of the collect events.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/input/input.h"
#include "engine/native/testing/recording_native_channel.h"
#include "engine/platform/platform_events.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/widgets/button.h"
#include "engine/ui/widgets/scroll_rect.h"
#include "framework/window/ui_manager.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_response.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/native_side.h"
#include "game/sdk/sdk_manager.h"
#include "game/ui/game_logic_listener.h"
#include "game/ui/game_windows.h"
#include "game/ui/mail_panel_hooks.h"
#include "tests/engine/support/deref.h"
#include "tests/framework/support/debuger_capture.h"
#include "tests/game/fireworks/fireworks_fixture.h"
#include "tests/game/ui/ui_root.h"

namespace letter_test {

using testing_support::Deref;

class LetterTest : public fireworks_test::FireworksTest {
protected:
    static constexpr double kFrame = 1.0 / 45.0;

    void SetUp() override {
        FireworksTest::SetUp();
        NativeSide::Install(native);
        engine::GameObject* root = game_ui_test::MakeUIRoot(*runtime);
        ASSERT_NE(root, nullptr);
        MakeMainPanel(*root);
        MakeTips(*root);
        ASSERT_TRUE(SDKManager::Instance()->InitSDKManager());
        ASSERT_NE(ShooterManager::Instance(), nullptr);
        listener = GameLogicListener::Instance();
        ASSERT_NE(listener, nullptr);
        windows = UIManager::InstanceNotAutoCreate();
        ASSERT_NE(windows, nullptr);
        MailPanelHooks& hooks = MailPanelHooks::Get();
        hooks.collectionItem = [this] { return entry.Get(); };
        hooks.enableCollectItem = [this] {
            ++collectItemEnabled;
            if (engine::RectTransform* shown = entry.Get()) {
                shown->gameObject()->SetActive(true);
            }
        };
        hooks.enableNewFirework = [this](const std::string& name) { newFireworks.push_back(name); };
        collects = GameResponse::UI::onLetterCollect.Subscribe(
            [this](engine::Object*, const LetterCollectArgs* args) { collected.push_back(Deref(args)); });
        SetVideoReady(true);
        native->Answer("IsInterstitialADSuc", false);
    }

    void TearDown() override {
        collects.Unsubscribe();
        MailPanelHooks::Get() = {};
        runtime->Shutdown();
        NativeSide::Install(nullptr);
        FireworksTest::TearDown();
    }

    void SetVideoReady(bool ready) { native->Answer("IsRewardVideoSuc", ready); }
    void AnswerVideo(bool watched) {
        native->Post(std::string(SDKManager::kObjectName), watched ? "onVideoComplete" : "onVideoFailed",
                     std::string(AppConst::AdRewardVideoKey));
        Frames(1);
    }

    void Frames(int count) {
        for (int i = 0; i < count; ++i) {
            runtime->Step(kFrame);
        }
    }
    void Seconds(double seconds) { Frames(static_cast<int>(seconds / kFrame) + 1); }

    static LetterAwardStruct Letter(LetterType type, std::string earnings = "1200") {
        LetterAwardStruct letter;
        letter.AwardLetter = type;
        letter.LetterEarnings = std::move(earnings);
        letter.AdAwardMul = 3;
        letter.Combo = 12;
        letter.Times = 1.426f;
        letter.LetterResNumber = 2;
        letter.FireworkName = type == LetterType::SpecialLetter ? "Comet" : "";
        auto mail = std::make_shared<MailInfo>();
        mail->Title = "Lanternbay";
        mail->Content = "Dear Grandma";
        mail->Inscriber = "Yu";
        mail->Id = 4;
        letter.Content = mail;
        return letter;
    }

    // Draws a letter (as the game manager does when a wave is cleared), taps the mail box and waits
    // for the reading window to be in.
    void DrawAndPick(const LetterAwardStruct& letter) {
        DataResponse::onLotteryLetter.Raise(LetterMsg{letter});
        Seconds(0.6);  // the mail box's entrance
        ClickButton<Panel_PickLetter>("btn_PickLetter");
        Seconds(Panel_PickLetter::kPickDelay + 1.5);  // the pick, the hand-over and the buttons' entrance
    }

    template <class W>
    W* Window() {
        return static_cast<W*>(windows->FindWindow(WindowClass::Of<W>()));
    }
    template <class W>
    engine::GameObject* Part(std::string_view path) {
        W* window = Window<W>();
        engine::Transform* found = window != nullptr ? window->transform()->Find(path) : nullptr;
        return found != nullptr ? found->gameObject() : nullptr;
    }
    // A tap on a button of a window, through the button's own click check and the window's dispatch.
    template <class W>
    void ClickButton(std::string_view name) {
        W* window = Window<W>();
        ASSERT_NE(window, nullptr) << name;
        for (engine::Button* button :
             window->gameObject()->template GetComponentsInChildren<engine::Button>(true)) {
            if (button->gameObject()->name() == name) {
                button->Press();
                return;
            }
        }
        FAIL() << "no button " << name;
    }
    // A finger tap at the centre of an object, through the input and the event system: down in one
    // frame, up in the next.
    void Tap(engine::GameObject* target) {
        ASSERT_NE(target, nullptr);
        const auto corners = static_cast<engine::RectTransform*>(target->transform())->GetWorldCorners();
        const glm::vec3 centre = (corners[0] + corners[2]) * 0.5f;
        engine::Camera& camera = Deref(Deref(windows->uiCamera()).currentCamera());
        const glm::vec3 screen = camera.WorldToScreenPoint(centre);
        Feed(engine::PointerAction::Down, screen.x, screen.y);
        Frames(1);
        Feed(engine::PointerAction::Up, screen.x, screen.y);
        Frames(1);
    }
    // A tap on the window's background, away from its body (near the top of the screen).
    void TapBackground() {
        Feed(engine::PointerAction::Down, 540.0f, 1880.0f);
        Frames(1);
        Feed(engine::PointerAction::Up, 540.0f, 1880.0f);
        Frames(1);
    }
    void Feed(engine::PointerAction action, float x, float y) {
        engine::PointerEvent e;
        e.fingerId = 0;
        e.action = action;
        e.x = x;
        e.y = y;
        engine::Input::Of(*runtime).Feed(engine::PlatformEvent{e});
    }

    ShooterManager& Shooters() { return Deref(ShooterManager::Instance()); }
    bool ShootersPaused() {
        for (const char* name : {"Panel_PickLetter", "Panel_PollLetter", "Panel_PostCard", "Panel_Mail"}) {
            if (Shooters().IsPausedBy(name)) {
                return true;
            }
        }
        return false;
    }

    testing_support::DebugerCapture log;
    std::shared_ptr<engine::RecordingNativeChannel> native =
        std::make_shared<engine::RecordingNativeChannel>();
    GameLogicListener* listener = nullptr;
    UIManager* windows = nullptr;
    engine::Handle<engine::RectTransform> entry;
    engine::Handle<engine::ScrollRect> row;
    std::vector<LetterCollectArgs> collected;
    std::vector<std::string> newFireworks;
    int collectItemEnabled = 0;
    engine::Subscription collects;

private:
    // A main panel with a bottom row (a scroll view) whose collection entry starts hidden.
    void MakeMainPanel(engine::GameObject& root) {
        engine::GameObject* panel = engine::GameObject::Create("Panel_Game", root.transform());
        panel->SetActive(false);
        panel->AddComponent<engine::RectTransform>()->Stretch();
        panel->AddComponent<Panel_Game>();
        engine::GameObject* scroll = engine::GameObject::Create("scroll", panel->transform());
        auto* scrollRect = scroll->AddComponent<engine::RectTransform>();
        scrollRect->SetAnchors({0.0f, 0.0f}, {1.0f, 0.0f});
        scrollRect->SetPivot({0.5f, 0.0f});
        scrollRect->SetSizeDelta({0.0f, 300.0f});
        engine::GameObject* viewport = engine::GameObject::Create("Viewport", scroll->transform());
        viewport->AddComponent<engine::RectTransform>()->Stretch();
        engine::GameObject* item = engine::GameObject::Create("CollectionItem", viewport->transform());
        auto* itemRect = item->AddComponent<engine::RectTransform>();
        itemRect->SetAnchors({0.0f, 0.0f}, {0.0f, 0.0f});
        itemRect->SetPivot({0.0f, 0.5f});
        itemRect->SetSizeDelta({200.0f, 240.0f});
        itemRect->SetAnchoredPosition({800.0f, 150.0f});
        item->SetActive(false);
        auto* view = scroll->AddComponent<engine::ScrollRect>();
        view->SetViewport(viewport->GetComponent<engine::RectTransform>());
        entry = itemRect;
        row = view;
    }
    void MakeTips(engine::GameObject& root) {
        engine::GameObject* tips = engine::GameObject::Create("Panel_Tips", root.transform());
        tips->SetActive(false);
        tips->AddComponent<Panel_Tips>();
    }
};

}  // namespace letter_test
