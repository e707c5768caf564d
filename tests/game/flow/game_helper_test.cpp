/*
 * Checks the settings, contact and rating helpers without a running game. GameHelper reaches the
 * data manager, the sound manager and the native side through hooks, and keeps its sound flags in
 * the settings store. The fixture therefore clears the hooks, swaps in a store of its own and
 * marks the game as entered, and a case installs just the hooks it needs. Checks are made on what
 * arrives in the store, a hook or the log, including the calls made while a hook is still empty.
 */
#include "game/flow/game_helper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/storage/key_value_store.h"
#include "framework/settings/settings_store.h"
#include "game/data/enter_game_flag.h"
#include "game/flow/app_const.h"
#include "tests/engine/storage/temp_data_folder.h"
#include "tests/framework/support/debuger_capture.h"

namespace {

using testing_support::DebugerCapture;

// A store of its own in a temporary data folder, and hooks reset around every case.
class GameHelperTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Replace hands back the store that was in use, which is kept here so that TearDown can
        // put it back.
        previous = SettingsStore::Replace(engine::KeyValueStore::Open(folder.Path() / "prefs.db"));
        GameHelper::Hooks() = {};
        EnterGameFlag::Set(true);
    }
    void TearDown() override {
        EnterGameFlag::Set(false);
        GameHelper::Hooks() = {};
        // The test's own store comes back as the return value and is dropped at once, while the
        // folder holding its file still exists.
        SettingsStore::Replace(std::move(previous));
    }

    // The data manager's part, over plain fields.
    void InstallData() {
        // The functions are given by position: read the push flag, write it, read the postcard
        // flag. The writer only notes the value and leaves `pushMsg` alone, so a test can tell a
        // write from a changed answer.
        GameHelper::Hooks().data = {[this] { return pushMsg; }, [this](bool v) { pushSet.push_back(v); },
                                    [this] { return postcardOwned; }};
    }

    testing_support::TempDataFolder folder;
    std::unique_ptr<engine::KeyValueStore> previous;
    bool pushMsg = true;
    bool postcardOwned = true;
    std::vector<bool> pushSet;
};

TEST_F(GameHelperTest, SoundFlagsReadOnUntilStoredAndOnlyOneMeansOn) {
    EXPECT_TRUE(GameHelper::IsBGMEnable());
    EXPECT_TRUE(GameHelper::IsSoundEnable());
    GameHelper::SetBGMEnable(false);
    EXPECT_FALSE(GameHelper::IsBGMEnable());
    // The fallback of -1 tells a stored 0 apart from a key that was never written.
    EXPECT_EQ(SettingsStore::Get().GetInt("game_setting_bgm", -1), 0);
    EXPECT_TRUE(GameHelper::IsSoundEnable());
    GameHelper::SetBGMEnable(true);
    EXPECT_EQ(SettingsStore::Get().GetInt("game_setting_bgm", -1), 1);
    // A stored 2 reads as off: the flag is compared with 1, not tested for being nonzero.
    SettingsStore::Get().SetInt("setting_sound", 2);
    EXPECT_FALSE(GameHelper::IsSoundEnable());
}

TEST_F(GameHelperTest, RefreshSoundSettingReachesTheSoundManagerOnlyWhenThereIsOne) {
    GameHelper::SetSoundEnable(false);
    GameHelper::RefreshSoundSetting();  // no sound manager: nothing happens
    std::vector<std::pair<bool, bool>> applied;
    GameHelper::Hooks().applySoundSetting = [&](bool bgm, bool sound) { applied.emplace_back(bgm, sound); };
    GameHelper::RefreshSoundSetting();
    // Music was never stored and so counts as on, while sound was switched off. The single entry
    // also shows that the refresh made without a hook was not kept for later.
    EXPECT_EQ(applied, (std::vector<std::pair<bool, bool>>{{true, false}}));
}

TEST_F(GameHelperTest, NotificationAndPostcardNeedTheEnteredGameAndTheDataManager) {
    EXPECT_FALSE(GameHelper::IsNotificationEnable());
    EXPECT_FALSE(GameHelper::IsGetPostcard());
    // Without a data manager the request is dropped. It would otherwise appear as an extra entry
    // in `pushSet` after the next call.
    GameHelper::SetNotificationEnable(false);
    InstallData();
    EXPECT_TRUE(GameHelper::IsNotificationEnable());
    EXPECT_TRUE(GameHelper::IsGetPostcard());
    GameHelper::SetNotificationEnable(false);
    EXPECT_EQ(pushSet, (std::vector<bool>{false}));
    postcardOwned = false;
    pushMsg = false;
    EXPECT_FALSE(GameHelper::IsGetPostcard());
    EXPECT_FALSE(GameHelper::IsNotificationEnable());
    // The hooks are in place and would answer true, yet leaving the game turns both answers to
    // false and keeps the setter from being called.
    EnterGameFlag::Set(false);
    pushMsg = true;
    postcardOwned = true;
    EXPECT_FALSE(GameHelper::IsNotificationEnable());
    EXPECT_FALSE(GameHelper::IsGetPostcard());
    GameHelper::SetNotificationEnable(true);
    EXPECT_EQ(pushSet.size(), 1u);
}

TEST_F(GameHelperTest, GotoCommentAsksTheNativeSideAndLogs) {
    DebugerCapture log;
    GameHelper::GotoComment();
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "no native bridge"));
    int opened = 0;
    GameHelper::Hooks().turnToRate = [&] { ++opened; };
    // Drops the first call's warning, so the last check speaks only about the call made with the
    // hook set.
    log.Clear();
    GameHelper::GotoComment();
    EXPECT_EQ(opened, 1);
    EXPECT_TRUE(log.Contains("go to comment!"));
    EXPECT_FALSE(log.Contains("no native bridge"));
}

TEST_F(GameHelperTest, ContactEmailPerPlatform) {
    GameHelper::Hooks().gameText = [](std::string_view key) -> std::string {
        if (key == "mail_address") {
            return "help@example.com";
        }
        if (key == "mail_title") {
            return "Feedback";
        }
        // {0}, {1} and {2} are filled with the platform name, the version and the app identifier.
        // {3} has no value and {x} is no number, so both must come through unchanged.
        return key == "feedback_content" ? "Device {0}, version {1}, app {2}, {3} {x}" : "";
    };
    // The version is static and outlives the case, which is why it is set again at the end.
    AppConst::GameVerison = "1.2.3";
    struct Case {
        engine::RuntimePlatform platform;
        bool sent;
        std::string body;
    };
    const Case cases[] = {
        {engine::RuntimePlatform::Android, true,
         "Device Android, version 1.2.3, app " + std::string(engine::kAppIdentifier) + ", {3} {x}"},
        {engine::RuntimePlatform::IPhone, true,
         "Device IOS, version 1.2.3, app " + std::string(engine::kAppIdentifier) + ", {3} {x}"},
        {engine::RuntimePlatform::Desktop, false, ""},
    };
    for (const Case& c : cases) {
        const auto mail = GameHelper::ComposeContactEmail(c.platform);
        // An empty result means that no mail is composed for the platform, as on the desktop.
        ASSERT_EQ(mail.has_value(), c.sent);
        if (mail) {
            EXPECT_EQ(mail->to, "help@example.com");
            EXPECT_EQ(mail->subject, "Feedback");
            EXPECT_EQ(mail->body, c.body);
        }
    }
    AppConst::GameVerison = "alpha";
}

TEST_F(GameHelperTest, OnTheDesktopTheContactEmailIsOnlyLogged) {
    DebugerCapture log;
    int sent = 0;
    GameHelper::Hooks().sendEmail = [&](const std::string&, const std::string&, const std::string&) {
        ++sent;
    };
    // Answers every key, so a missing text cannot be the reason why no mail goes out.
    GameHelper::Hooks().gameText = [](std::string_view) { return std::string("x"); };
    GameHelper::GotoEmail_ContactUs();
    EXPECT_EQ(sent, 0);
    EXPECT_TRUE(log.Contains("go to email!"));
}

TEST(AppConst, DataPathIsTheDataFolderWithTheSaveFolder) {
    testing_support::TempDataFolder folder;
    // The path ends with a slash, so a file name can be appended directly.
    EXPECT_EQ(AppConst::DataPath(), folder.Path().string() + "/lund/");
}

}  // namespace
