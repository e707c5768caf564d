#pragma once
// GameHelper: the sound and notification settings, the rating page and the contact e-mail.
//
//   if (GameHelper::IsSoundEnable()) { ... }
//   GameHelper::SetBGMEnable(false);  GameHelper::RefreshSoundSetting();
//   GameHelper::GotoComment();
//
// The two sound flags live in the key-value settings (SettingsStore) as integers under
// "game_setting_bgm" and "setting_sound": a missing key reads as on, a flag is on exactly when the
// stored integer is 1, and setting one stores 1 or 0.
//
// Whether the game has been entered is the game manager's EnterGameFlag. What it needs from the
// subsystems above it (the data manager, the sound manager, the native bridge, the game text) goes
// through GameHelper::Hooks(); each subsystem fills in its part when it starts and clears it when it
// goes. Without a hook:
// - the data manager counts as absent: IsNotificationEnable() and IsGetPostcard() are false and
//   setting the notification flag does nothing (so too before the game is entered);
// - RefreshSoundSetting() does nothing (no sound manager);
// - GotoComment() and GotoEmail_ContactUs() log that nothing could be opened.
// Main thread only.

#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/platform/platform_info.h"

struct GameHelperHooks {
    // Set by the data manager while it exists; all three or none.
    struct Data {
        std::function<bool()> isPushMsg;           // the save record's PushMsg
        std::function<void(bool)> setPushValue;    // DataMgr.PushValue (switches native push)
        std::function<bool()> isAnyPostcardOwned;  // any postcard of the game text is owned
        bool Installed() const { return isPushMsg && setPushValue && isAnyPostcardOwned; }
    } data;

    // Set by the sound manager while it exists: switches background music and sound effects.
    std::function<void(bool bgmOn, bool soundOn)> applySoundSetting;

    // The native side: open the store's rating page (TurnToRate); send an e-mail (SendEMail).
    std::function<void()> turnToRate;
    std::function<void(const std::string& to, const std::string& subject, const std::string& body)> sendEmail;

    // The game text of a key ("mail_address", ...).
    std::function<std::string(std::string_view key)> gameText;
};

class GameHelper {
public:
    static constexpr std::string_view kBgmKey = "game_setting_bgm";
    static constexpr std::string_view kSoundKey = "setting_sound";

    static GameHelperHooks& Hooks();

    static bool IsBGMEnable();
    static void SetBGMEnable(bool enable);
    static bool IsSoundEnable();
    static void SetSoundEnable(bool enable);
    static bool IsNotificationEnable();
    static void SetNotificationEnable(bool enable);

    static void RefreshSoundSetting();
    static bool IsGetPostcard();
    static void GotoComment();
    static void GotoEmail_ContactUs();

    struct ContactEmail {
        std::string to, subject, body;
    };
    // The contact e-mail as it is sent from `platform`: the game texts "mail_address", "mail_title"
    // and "feedback_content" with {0} = the platform name ("Android", "IOS"), {1} = the version and
    // {2} = the package identifier. Nothing for other platforms or without the game text.
    static std::optional<ContactEmail> ComposeContactEmail(engine::RuntimePlatform platform);
};
