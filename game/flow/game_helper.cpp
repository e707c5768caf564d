/*
 * Stores the sound flags directly in the key-value settings and reaches other subsystems through
 * one shared hook record, tested at each use. Notification and postcard calls pass a common gate
 * first. Changing a sound flag only stores it, so RefreshSoundSetting has to follow before the
 * sound hook learns of the change.
 */
#include "game/flow/game_helper.h"

#include <string>

#include "framework/log/debuger.h"
#include "framework/settings/settings_store.h"
#include "game/data/enter_game_flag.h"
#include "game/flow/app_const.h"

namespace {

bool ReadFlag(std::string_view key) {
    return SettingsStore::Get().GetInt(key, 1) == 1;
}

void WriteFlag(std::string_view key, bool on) {
    SettingsStore::Get().SetInt(key, on ? 1 : 0);
}

// The game is entered and the data manager is there to ask.
bool DataReady() {
    return EnterGameFlag::IsSet() && GameHelper::Hooks().data.Installed();
}

// Replaces every "{n}" of `format` with args[n]; anything else is copied as it is.
std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size());
    for (std::size_t i = 0; i < format.size(); ++i) {
        // Only a single digit between braces counts, and its index must be below the argument
        // count: with three arguments "{2}" is replaced, while "{3}", "{10}" and a cut-off "{1" at
        // the end are copied unchanged.
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            static_cast<std::size_t>(format[i + 1] - '0') < args.size()) {
            out += *(args.begin() + (format[i + 1] - '0'));
            // Together with the loop's own increment this passes all three characters. Inserted
            // text is not scanned again, so braces inside an argument survive.
            i += 2;
        } else {
            out += format[i];
        }
    }
    return out;
}

}  // namespace

GameHelperHooks& GameHelper::Hooks() {
    // Created on the first call, so a subsystem can fill in its hooks whatever the start order.
    static GameHelperHooks hooks;
    return hooks;
}

bool GameHelper::IsBGMEnable() {
    return ReadFlag(kBgmKey);
}

void GameHelper::SetBGMEnable(bool enable) {
    WriteFlag(kBgmKey, enable);
}

bool GameHelper::IsSoundEnable() {
    return ReadFlag(kSoundKey);
}

void GameHelper::SetSoundEnable(bool enable) {
    WriteFlag(kSoundKey, enable);
}

bool GameHelper::IsNotificationEnable() {
    return DataReady() && Hooks().data.isPushMsg();
}

void GameHelper::SetNotificationEnable(bool enable) {
    if (DataReady()) {
        Hooks().data.setPushValue(enable);
    }
}

void GameHelper::RefreshSoundSetting() {
    if (const auto& apply = Hooks().applySoundSetting) {
        apply(IsBGMEnable(), IsSoundEnable());
    }
}

bool GameHelper::IsGetPostcard() {
    return DataReady() && Hooks().data.isAnyPostcardOwned();
}

void GameHelper::GotoComment() {
    if (const auto& turnToRate = Hooks().turnToRate) {
        turnToRate();
    } else {
        Debuger::LogWarning("GameHelper: no native bridge to open the rating page");
    }
    Debuger::Log("go to comment!");
}

std::optional<GameHelper::ContactEmail> GameHelper::ComposeContactEmail(engine::RuntimePlatform platform) {
    std::string_view platformName;
    switch (platform) {
        case engine::RuntimePlatform::Android:
            platformName = "Android";
            break;
        case engine::RuntimePlatform::IPhone:
            platformName = "IOS";
            break;
        case engine::RuntimePlatform::Desktop:
            // Leaves before the game text is asked for, so desktop gets no mail and no warning.
            return std::nullopt;
    }
    const auto& text = Hooks().gameText;
    if (!text) {
        Debuger::LogWarning("GameHelper: no game text for the contact e-mail");
        return std::nullopt;
    }
    ContactEmail mail;
    mail.to = text("mail_address");
    mail.subject = text("mail_title");
    // The temporary format string and the viewed arguments last until this statement ends, and
    // FormatText copies them into its own result.
    mail.body =
        FormatText(text("feedback_content"), {platformName, AppConst::GameVerison, engine::kAppIdentifier});
    return mail;
}

void GameHelper::GotoEmail_ContactUs() {
    // No mail, on desktop or without game text, means the bridge is not tried.
    if (auto mail = ComposeContactEmail(engine::CurrentPlatform())) {
        if (const auto& send = Hooks().sendEmail) {
            send(mail->to, mail->subject, mail->body);
        } else {
            Debuger::LogWarning("GameHelper: no native bridge to send the e-mail");
        }
    }
    Debuger::Log("go to email!");
}
