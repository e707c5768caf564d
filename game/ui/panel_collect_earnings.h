#pragma once
// Panel_CollectEarnings: "You received ...", the amount just collected (offline reward, letter,
// postcard, level-up reward). Its show data carries two items: "content", the game-text key of the
// line above the amount, and "earning", the amount as a digit text (shown shortened, "1.23M"). A tap
// on the body or on the background hides it.
//
// A pop-up (Popup, black background) with UITweenHelper's PopupOpen2 / PopupClose2 on "bg". Main
// thread only.

#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "framework/window/base_window.h"
#include "framework/window/window_interfaces.h"

class Panel_CollectEarnings : public BaseWindow, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_CollectEarnings";

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowData& showData) override;
    void OnClickBgMask() override;

private:
    engine::Handle<engine::Transform> bg;
    engine::Handle<engine::Text> lb_Content;
    engine::Handle<engine::Text> lb_Earning;
};
