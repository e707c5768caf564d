// The simulated ad overlay in the desktop game: what it shows of an ad and its countdown, its close
// button clicked through the event system while the game is paused (the game gets the cancelled
// video), touches kept off the game's windows, and the banner strips where the game puts them.

#include "game/sdk/desktop/simulated_ad_overlay.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/input.h"
#include "engine/ui/canvas.h"
#include "engine/ui/event_system.h"
#include "engine/ui/graphic_raycaster.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_system.h"
#include "engine/ui/widgets/button.h"
#include "tests/game/sdk/desktop/desktop_fixture.h"

namespace {

class OverlayGame : public sdk_test::DesktopGame {
protected:
    // The game with an overlay drawing its side; the ads play for 5 s.
    void StartWithOverlay() {
        SimulatedNativeConfig config;
        config.videoLoadSeconds = 1.0;
        config.videoPlaySeconds = 5.0;
        config.interstitialLoadSeconds = 0.5;
        config.interstitialPlaySeconds = 3.0;
        Start(config);
        overlay = SimulatedAdOverlay::Create(*runtime, native->SharedSide());
        native->Side().SetPresenter(overlay);
    }

    engine::GameObject& Part(std::string_view path) const {
        engine::Transform* found = overlay->Root()->transform()->Find(path);
        if (found == nullptr) {
            ADD_FAILURE() << "the overlay has no " << path;
            std::abort();
        }
        return *found->gameObject();
    }
    std::string TextOf(std::string_view path) const {
        return Part(path).GetComponent<engine::Text>()->text();
    }
    bool AdShown() const { return Part("ad").activeInHierarchy(); }

    // The part's rect on the screen (overlay canvas units are screen pixels here): x, y, width, height.
    glm::vec4 ScreenRect(std::string_view path) {
        engine::UISystem::Of(*runtime).PrepareForEvents();
        const auto corners = static_cast<engine::RectTransform*>(Part(path).transform())->GetWorldCorners();
        return {corners[0].x, corners[0].y, corners[2].x - corners[0].x, corners[2].y - corners[0].y};
    }
    glm::vec2 CentreOf(std::string_view path) {
        const glm::vec4 rect = ScreenRect(path);
        return {rect.x + rect.z / 2.0f, rect.y + rect.w / 2.0f};
    }

    // A press and a release at a screen point, one frame each.
    void Click(glm::vec2 point) {
        for (const engine::PointerAction action : {engine::PointerAction::Down, engine::PointerAction::Up}) {
            engine::PointerEvent event;
            event.action = action;
            event.x = point.x;
            event.y = point.y;
            engine::Input::Of(*runtime).Feed(engine::PlatformEvent{event});
            runtime->Step(0.1);
        }
    }

    void WatchVideo() {
        ASSERT_TRUE(RunUntil([] { return AdManager::CanWatchVideoAD("rewardvideo"); }));
        AdManager::WatchVideoAD("rewardvideo", [this](bool watched) { results.push_back(watched); });
        runtime->Step(0.1);
        ASSERT_TRUE(AdShown());
    }

    std::shared_ptr<SimulatedAdOverlay> overlay;
    std::vector<bool> results;
};

TEST_F(OverlayGame, AnAdShowsItsKindPlacementAndCountdownUntilItEnds) {
    StartWithOverlay();
    EXPECT_FALSE(AdShown());
    WatchVideo();
    EXPECT_EQ(TextOf("ad/panel/lb_title"), "simulated ad");
    EXPECT_EQ(TextOf("ad/panel/lb_kind"), "rewarded video");
    EXPECT_EQ(TextOf("ad/panel/lb_placement"), "placement: rewardvideo");
    EXPECT_EQ(TextOf("ad/panel/ring/lb_countdown"), "5");
    EXPECT_EQ(TextOf("ad/panel/lb_seconds"), "seconds left");
    EXPECT_FLOAT_EQ(Part("ad/panel/ring/fill").GetComponent<engine::UIImage>()->fillAmount(), 1.0f);

    // The countdown goes on in real time while the game's time stands still.
    std::vector<std::string> seen{TextOf("ad/panel/ring/lb_countdown")};
    while (AdShown() && seen.size() < 10) {
        runtime->Step(0.5);
        if (AdShown() && TextOf("ad/panel/ring/lb_countdown") != seen.back()) {
            seen.push_back(TextOf("ad/panel/ring/lb_countdown"));
            // The ring empties with the seconds.
            EXPECT_FLOAT_EQ(Part("ad/panel/ring/fill").GetComponent<engine::UIImage>()->fillAmount(),
                            std::stof(seen.back()) / 5.0f);
            if (seen.back() == "1") {
                EXPECT_EQ(TextOf("ad/panel/lb_seconds"), "second left");
            }
        }
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"5", "4", "3", "2", "1"}));
    EXPECT_FALSE(AdShown());
    ASSERT_TRUE(RunUntil([&] { return !results.empty(); }, 1.0));
    EXPECT_EQ(results, std::vector<bool>{true});
    EXPECT_TRUE(log.Contains("SIM: simulated ad (rewarded video \"rewardvideo\") ended"));

    // An interstitial names its own kind.
    ASSERT_TRUE(RunUntil([] { return AdManager::CanShowInterstitialAD("interstitial_speedup"); }));
    AdManager::ShowInterstitialAD("interstitial_speedup", 0, 0, [](bool) {});
    runtime->Step(0.1);
    ASSERT_TRUE(AdShown());
    EXPECT_EQ(TextOf("ad/panel/lb_kind"), "interstitial");
    EXPECT_EQ(TextOf("ad/panel/lb_placement"), "placement: interstitial_speedup");
    EXPECT_EQ(TextOf("ad/panel/ring/lb_countdown"), "3");
}

TEST_F(OverlayGame, TheCloseButtonEndsTheAdWhileTheGameIsPausedAndTheVideoFails) {
    StartWithOverlay();
    // A window of the game's top layer under the overlay: it must see none of the clicks.
    engine::GameObject* window = runtime->scene().CreateGameObjectWith<engine::RectTransform>("window");
    window->AddComponent<engine::Canvas>()->SetSortingOrder(900);
    window->AddComponent<engine::GraphicRaycaster>();
    engine::GameObject* under =
        runtime->scene().CreateGameObjectWith<engine::RectTransform>("btn_game", window->transform());
    static_cast<engine::RectTransform*>(under->transform())->Stretch();
    under->AddComponent<engine::UIImage>();
    int gameClicks = 0;
    engine::Subscription clicked =
        under->AddComponent<engine::Button>()->onClick.Subscribe([&] { ++gameClicks; });

    WatchVideo();
    ASSERT_TRUE(runtime->applicationPaused());
    EXPECT_EQ(runtime->time().timeScale(), 0.0);
    // The backdrop takes a touch anywhere, also over a game window.
    Click({540.0f, 300.0f});
    EXPECT_TRUE(AdShown());
    EXPECT_TRUE(engine::UISystem::Of(*runtime).eventSystem().IsPointerOverGameObject(0));

    // The close button sits in the top-right corner of the screen.
    const glm::vec4 close = ScreenRect("ad/btn_close");
    EXPECT_NEAR(close.x + close.z, 1080.0f - 48.0f, 0.5f);
    EXPECT_NEAR(close.y + close.w, 1920.0f - 48.0f, 0.5f);
    Click(CentreOf("ad/btn_close"));
    EXPECT_FALSE(AdShown());
    EXPECT_FALSE(native->Side().AdOnScreen());
    ASSERT_TRUE(RunUntil([&] { return !results.empty() && !runtime->applicationPaused(); }, 1.0));
    EXPECT_EQ(results, std::vector<bool>{false});
    EXPECT_EQ(gameClicks, 0);
    EXPECT_TRUE(log.Contains("SIM: simulated ad (rewarded video \"rewardvideo\") cancelled"));

    // With the ad gone the game's window gets its clicks again.
    Click({540.0f, 300.0f});
    EXPECT_EQ(gameClicks, 1);
}

TEST_F(OverlayGame, BannersShowWhereTheGameAsksAndHide) {
    StartWithOverlay();
    ASSERT_TRUE(RunUntil([this] { return bridge->IsCanShowBanner(); }, 1.0));
    constexpr float H = SimulatedAdOverlay::kBannerHeight;
    constexpr float W = SimulatedAdOverlay::kBannerWidth;
    struct Case {
        SDKTargetLayout position;
        glm::vec4 rect;
    };
    const Case cases[] = {
        {SDKTargetLayout::ADPOS_BOTTOM, {0, 0, 1080, H}},
        {SDKTargetLayout::ADPOS_BOTTOM_LEFT, {0, 0, W, H}},
        {SDKTargetLayout::ADPOS_BOTTOM_RIGHT, {1080 - W, 0, W, H}},
        {SDKTargetLayout::ADPOS_TOP, {0, 1920 - H, 1080, H}},
        {SDKTargetLayout::ADPOS_TOP_LEFT, {0, 1920 - H, W, H}},
        {SDKTargetLayout::ADPOS_TOP_RIGHT, {1080 - W, 1920 - H, W, H}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.position));
        ASSERT_TRUE(bridge->ShowOrHideBNativeBannerAD(true, c.position));
        EXPECT_TRUE(Part("banner_native").activeInHierarchy());
        const glm::vec4 rect = ScreenRect("banner_native");
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(rect[i], c.rect[i], 0.5f) << "component " << i;
        }
        // The gold rim faces the game.
        const glm::vec4 rim = ScreenRect("banner_native/edge");
        const bool atTop = c.rect.y > 0;
        EXPECT_NEAR(atTop ? rim.y : rim.y + rim.w, atTop ? c.rect.y : c.rect.y + H, 0.5f);
    }
    EXPECT_EQ(TextOf("banner_native/lb_banner"), "simulated native banner");
    EXPECT_FALSE(Part("banner_bottom").activeInHierarchy());

    // The game's own banner, at the bottom, beside the native one; both hide on their own calls.
    AdManager::ShowOrHideBannerAD(true);
    EXPECT_TRUE(Part("banner_bottom").activeInHierarchy());
    EXPECT_EQ(TextOf("banner_bottom/lb_banner"), "simulated banner");
    const glm::vec4 bottom = ScreenRect("banner_bottom");
    EXPECT_NEAR(bottom.y, 0.0f, 0.5f);
    EXPECT_NEAR(bottom.z, 1080.0f, 0.5f);
    // A banner takes the touches on it, as a banner view over the game does.
    runtime->Step(0.1);
    EXPECT_EQ(engine::UISystem::Of(*runtime).eventSystem().Raycast({540.0f, 40.0f}).gameObject,
              &Part("banner_bottom"));
    bridge->ShowOrHideBNativeBannerAD(false, SDKTargetLayout::ADPOS_BOTTOM);
    EXPECT_FALSE(Part("banner_native").activeInHierarchy());
    EXPECT_TRUE(Part("banner_bottom").activeInHierarchy());
    bridge->HiddenAllAds();
    EXPECT_FALSE(Part("banner_bottom").activeInHierarchy());
}

TEST_F(OverlayGame, AnUnknownBannerPositionIsLoggedAndShowsAtTheBottom) {
    StartWithOverlay();
    for (const char* position : {"middle", ""}) {
        ASSERT_TRUE(native->Side().CallVoid("ShowNativeADBannar", {position}).Ok());
        const glm::vec4 rect = ScreenRect("banner_native");
        EXPECT_NEAR(rect.y, 0.0f, 0.5f) << position;
        EXPECT_NEAR(rect.z, 1080.0f, 0.5f) << position;
        EXPECT_TRUE(log.Contains("SIM: unknown banner position \"" + std::string(position) +
                                 "\"; the banner shows at the bottom"));
    }
}

TEST_F(OverlayGame, ThePresenterOutlivesItsObjects) {
    StartWithOverlay();
    runtime->scene().DestroyNonPersistentRoots();
    EXPECT_NE(overlay->Root(), nullptr);  // it survives scene loads
    runtime->scene().DestroyImmediate(overlay->Root());
    EXPECT_EQ(overlay->Root(), nullptr);
    // A side that still reports to it does no harm; the facts still reach the log.
    overlay->OnBannerChanged(SimulatedBanner::Bottom, true, "bottom");
    overlay->OnAdShown({SimulatedAdKind::Interstitial, "interstitial_speedup", 3});
    overlay->OnAdHidden({SimulatedAdKind::Interstitial, "interstitial_speedup", 0}, true);
    EXPECT_TRUE(log.Contains("SIM: bottom banner shown at bottom"));
    EXPECT_TRUE(log.Contains("SIM: simulated ad (interstitial \"interstitial_speedup\") cancelled"));
}

}  // namespace
