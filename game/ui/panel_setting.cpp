/*
 * Connects the switches, version label and buttons of a pop-up to GameHelper. OnInit finds the
 * parts and subscribes to the switches, so a change of state is written straight to GameHelper.
 * OnBeforeShow goes the other way and sets the switches from GameHelper. A single sound switch
 * stands for two settings, music and effects.
 */
#include "game/ui/panel_setting.h"

#include <string>

#include "framework/log/debuger.h"
#include "framework/tween/ui_tween_helper.h"
#include "game/flow/app_const.h"
#include "game/flow/game_helper.h"
#include "game/ui/game_util.h"

namespace {

// A wrong path and an object without the component both give null and the same warning, so callers
// can store the result in a handle and test it once.
template <class T>
T* FindPart(engine::Transform& root, std::string_view path) {
    engine::Transform* found = root.Find(path);
    T* component = found != nullptr ? found->gameObject()->GetComponent<T>() : nullptr;
    if (component == nullptr) {
        Debuger::LogWarning("Panel_Setting : '", path, "' is missing from the layout");
    }
    return component;
}

}  // namespace

void Panel_Setting::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_Setting::OnInit() {
    engine::Transform& root = *transform();
    bg = root.Find("bg");
    if (bg.Get() == nullptr) {
        Debuger::LogWarning("Panel_Setting : 'bg' is missing from the layout");
    }
    toggle_Sound = FindPart<UIButtonTargetEnableCtrl>(root, "bg/toggle_Sound");
    toggle_Notification = FindPart<UIButtonTargetEnableCtrl>(root, "bg/toggle_Notification");
    lb_version = FindPart<engine::Text>(root, "bg/lb_version");
    if (UIButtonTargetEnableCtrl* sound = toggle_Sound.Get()) {
        m_SoundChanged = sound->onStateChanged.Subscribe(this, &Panel_Setting::OnSoundToggle);
    }
    if (UIButtonTargetEnableCtrl* notification = toggle_Notification.Get()) {
        m_NotificationChanged = notification->onStateChanged.Subscribe(&Panel_Setting::OnNotificationToggle);
    }
    // The contact e-mail takes its address, title and body from the game text; the game helper sits
    // below the UI and cannot reach it on its own.
    GameHelperHooks& hooks = GameHelper::Hooks();
    // Filled only while empty, so a source set earlier stays in place when this window is created.
    if (!hooks.gameText) {
        hooks.gameText = &GameUtil::GetText;
    }
}

void Panel_Setting::OnBeforeShow(const UIWindowData&) {
    if (UIButtonTargetEnableCtrl* sound = toggle_Sound.Get()) {
        // With music off and effects on the switch shows on; turning it off then switches both
        // off, and the mixed setting cannot be restored from here.
        sound->SetTargetEnable(GameHelper::IsBGMEnable() || GameHelper::IsSoundEnable());
    }
    if (UIButtonTargetEnableCtrl* notification = toggle_Notification.Get()) {
        notification->SetTargetEnable(GameHelper::IsNotificationEnable());
    }
    if (engine::Text* version = lb_version.Get()) {
        version->SetText(AppConst::GameVerison);
    }
}

// Buttons are told apart by object name. A button renamed in the layout does nothing when clicked,
// and nothing is logged.
void Panel_Setting::OnClickButton(engine::GameObject* button) {
    if (button == nullptr) {
        return;
    }
    if (button->name() == "btn_Send") {
        GameHelper::GotoEmail_ContactUs();
    } else if (button->name() == "btn_close") {
        Hide();
    }
}

void Panel_Setting::OnSoundToggle(bool enable) {
    GameHelper::SetBGMEnable(enable);
    GameHelper::SetSoundEnable(enable);
    // Comes last so that one refresh sees both new values.
    GameHelper::RefreshSoundSetting();
}

void Panel_Setting::OnNotificationToggle(bool enable) {
    GameHelper::SetNotificationEnable(enable);
}

void Panel_Setting::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupOpen2(bg.Get(), bgMask(), WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void Panel_Setting::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupClose2(bg.Get(), bgMask(), std::move(onComplete));
}
