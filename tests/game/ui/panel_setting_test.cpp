// The settings pop-up through its real layout and touches: the switches show and change the sound and
// notification settings, the version is shown, and the background or the close button hides it.
#include <gtest/gtest.h>

#include <vector>

#include "engine/storage/key_value_store.h"
#include "framework/settings/settings_store.h"
#include "framework/sound/sound_manager.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/data_mgr.h"
#include "game/flow/app_const.h"
#include "game/flow/game_helper.h"
#include "tests/engine/storage/temp_data_folder.h"
#include "tests/game/ui/screen_fixture.h"

namespace {

using screen_test::Deref;

class SettingTest : public screen_test::ScreenTest {
protected:
    void SetUp() override {
        previous = SettingsStore::Replace(engine::KeyValueStore::Open(folder.Path() / "prefs.db"));
        ScreenTest::SetUp();
        // The data manager's part of the settings, over plain fields (a data manager without tables
        // stands behind the game text: the labels keep their own texts).
        ASSERT_NE(DataMgr::Instance(), nullptr);
        EnterGameFlag::Set(true);
        GameHelper::Hooks().data = {[this] { return pushMsg; }, [this](bool v) { pushSet.push_back(v); },
                                    [] { return false; }};
    }
    void TearDown() override {
        GameHelper::Hooks().data = {};
        GameHelper::Hooks().gameText = nullptr;
        EnterGameFlag::Set(false);
        AppConst::GameVerison = version;
        ScreenTest::TearDown();
        SettingsStore::Replace(std::move(previous));
    }

    // Shows the pop-up and waits for its opening animation and the buttons' wiring.
    Panel_Setting& Open() {
        Panel_Setting& window = Deref(windows->ShowWindow<Panel_Setting>());
        Step(40);
        EXPECT_FALSE(window.IsLock());
        return window;
    }
    static bool Shows(const engine::Graphic* graphic) {
        return Deref(graphic).gameObject()->activeInHierarchy();
    }

    testing_support::TempDataFolder folder;
    std::unique_ptr<engine::KeyValueStore> previous;
    const std::string version = AppConst::GameVerison;
    bool pushMsg = true;
    std::vector<bool> pushSet;
};

TEST_F(SettingTest, TheSwitchesShowTheSettingsAndATapChangesThem) {
    GameHelper::SetBGMEnable(false);
    GameHelper::SetSoundEnable(true);
    AppConst::GameVerison = "1.6.0";
    Panel_Setting& window = Open();
    UIButtonTargetEnableCtrl& sound = Deref(window.soundToggle());
    UIButtonTargetEnableCtrl& notification = Deref(window.notificationToggle());
    EXPECT_TRUE(sound.IsTargetEnable()) << "music off but effects on: sound shows on";
    EXPECT_TRUE(Shows(sound.enableTarget.Get()));
    EXPECT_FALSE(Shows(sound.disableTarget.Get()));
    EXPECT_TRUE(notification.IsTargetEnable());
    EXPECT_EQ(Part<engine::Text>(window, "bg/lb_version").text(), "1.6.0");
    const engine::Text& title = Deref(sound.titleInfo.titleLabel.Get());
    EXPECT_EQ(title.color(), sound.titleInfo.enableTextColor);

    std::vector<bool> soundChanges;
    engine::Subscription watch = sound.onStateChanged.Subscribe([&](bool on) { soundChanges.push_back(on); });
    Tap(ScreenPointOf(*sound.transform()));
    EXPECT_FALSE(sound.IsTargetEnable());
    EXPECT_FALSE(GameHelper::IsBGMEnable());
    EXPECT_FALSE(GameHelper::IsSoundEnable());
    const SoundManager& sounds = Deref(SoundManager::InstanceNotAutoCreate());
    EXPECT_FALSE(sounds.IsBGMOn());
    EXPECT_FALSE(sounds.IsSoundOn());
    EXPECT_FALSE(Shows(sound.enableTarget.Get()));
    EXPECT_TRUE(Shows(sound.disableTarget.Get()));
    EXPECT_EQ(title.color(), sound.titleInfo.disableTextColor);
    Tap(ScreenPointOf(*sound.transform()));
    EXPECT_TRUE(GameHelper::IsBGMEnable());
    EXPECT_TRUE(GameHelper::IsSoundEnable());
    EXPECT_TRUE(sounds.IsBGMOn());
    EXPECT_EQ(soundChanges, (std::vector<bool>{false, true}));

    Tap(ScreenPointOf(*notification.transform()));
    EXPECT_EQ(pushSet, (std::vector<bool>{false}));

    // Set by code, a switch changes its look but tells nobody.
    sound.SetTargetEnable(false);
    EXPECT_TRUE(Shows(sound.disableTarget.Get()));
    EXPECT_EQ(soundChanges.size(), 2u);
    // Without CheckClick a tap does nothing.
    sound.SetCheckClick(false);
    Tap(ScreenPointOf(*sound.transform()));
    EXPECT_FALSE(sound.IsTargetEnable());
    EXPECT_EQ(soundChanges.size(), 2u);
}

TEST_F(SettingTest, EachShowReadsTheSettingsAgainAndTheBackgroundOrCloseButtonHidesIt) {
    Panel_Setting& window = Open();
    EXPECT_TRUE(Deref(window.soundToggle()).IsTargetEnable());
    // The e-mail's texts come from the game text.
    ASSERT_TRUE(static_cast<bool>(GameHelper::Hooks().gameText));

    Tap({540.0f, 60.0f});  // the black background below the frame
    Step(40);
    EXPECT_FALSE(windows->IsWindowShown<Panel_Setting>());

    GameHelper::SetBGMEnable(false);
    GameHelper::SetSoundEnable(false);
    pushMsg = false;
    Open();
    EXPECT_FALSE(Deref(window.soundToggle()).IsTargetEnable());
    EXPECT_FALSE(Deref(window.notificationToggle()).IsTargetEnable());
    Tap(ScreenPointOf(*window.transform()->Find("bg/btn_close")));
    Step(40);
    EXPECT_FALSE(windows->IsWindowShown<Panel_Setting>());
    // A tap on the frame itself is not the background.
    Open();
    Tap(ScreenPointOf(*window.transform()->Find("bg/divider")));
    Step(40);
    EXPECT_TRUE(windows->IsWindowShown<Panel_Setting>());
}

}  // namespace
