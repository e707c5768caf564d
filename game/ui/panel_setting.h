#pragma once
// Panel_Setting: the settings pop-up ("UI/Prefabs/Panel_Setting"), opened by the main panel's
// "btn_setting": the sound switch (music and effects together), the notification switch, contact by
// e-mail and the game's version. A Popup over a black background.
//
// Contracts:
// - Before each show: the sound switch is on when music or effects are on (GameHelper), the
//   notification switch follows GameHelper::IsNotificationEnable, lb_version shows AppConst::GameVerison.
// - Switching sound to v turns music and effects to v and applies them to the sound manager
//   (GameHelper::RefreshSoundSetting). Switching notifications to v stores it (GameHelper).
// - "btn_Send" composes the contact e-mail (GameHelper::GotoEmail_ContactUs, its texts from the game
//   text). "btn_close", the black background and the back key hide the window.
// - Opens with UITweenHelper::PopupOpen2 on `bg` and the background, closes with PopupClose2.
// - Missing parts of the layout are logged once when the window is created; the rest works.
// Main thread only.

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/text.h"
#include "framework/window/base_window.h"
#include "framework/window/window_interfaces.h"
#include "game/ui/ui_button_target_enable_ctrl.h"

class Panel_Setting : public BaseWindow, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Setting";

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

    UIButtonTargetEnableCtrl* soundToggle() const { return toggle_Sound.Get(); }
    UIButtonTargetEnableCtrl* notificationToggle() const { return toggle_Notification.Get(); }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowData& showData) override;
    void OnClickButton(engine::GameObject* button) override;
    void OnClickBgMask() override { Hide(); }
    void OnAndroidBackDown() override { Hide(); }

private:
    void OnSoundToggle(bool enable);
    static void OnNotificationToggle(bool enable);

    engine::Handle<engine::Transform> bg;
    engine::Handle<UIButtonTargetEnableCtrl> toggle_Sound;
    engine::Handle<UIButtonTargetEnableCtrl> toggle_Notification;
    engine::Handle<engine::Text> lb_version;
    engine::Subscription m_SoundChanged;
    engine::Subscription m_NotificationChanged;
};
