#pragma once
// Panel_OfflineReward: what the fireworks earned while the game was closed. Its data is an
// OffLineEarningsMsg (the amount, the seconds away, the video multiple on offer); the window can be
// reset while shown with a newer offer (the data side has then paid the older one).
//
// "btn_collect" collects the amount (an interstitial "interstitialtime_offline" may be requested on the
// way, with the offline cool-downs, never waited for); "btn_collect_video" collects it times the
// multiple after a rewarded video. Either raises GameResponse::UI::onOfflineEarningsCollect, which the
// data manager pays, and hides the window. One collect per showing (CollectGuard); a reset starts a
// new one. Without a video the loading tip shows and the window stays.
//
// A pop-up (Popup, black background) that enters and leaves with UITweenHelper's PopupOpen2 /
// PopupClose2 on "bg". "bg/temp_test_time" (a hidden debug line) gets "time: {seconds}". Main thread
// only.

#include <string>
#include <string_view>

#include "engine/core/handle.h"
#include "engine/ui/text.h"
#include "framework/window/base_window.h"
#include "framework/window/window_interfaces.h"
#include "game/ui/collect_guard.h"

class Panel_OfflineReward : public BaseWindow, public IWindowAnimation {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_OfflineReward";

    const std::string& offLineEarnings() const { return m_OffLineEarnings; }
    int earningMultiple() const { return m_EarningMultiple; }
    int offlineTotalTime() const { return m_OfflineTotalTime; }

    void EnterAnimation(const UIWindowData& showData, std::function<void()> onComplete) override;
    void ExitAnimation(const UIWindowData& hideData, std::function<void()> onComplete) override;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnBeforeShow(const UIWindowData& showData) override;
    void OnResetWindow(const UIWindowData& data) override;
    void OnClickButton(engine::GameObject* button) override;

private:
    void SetData(const UIWindowData& data);
    void RaiseCollect(bool isVideoCollect);

    engine::Handle<engine::Transform> bg;
    engine::Handle<engine::Text> lb_CollectMultiple;
    engine::Handle<engine::Text> lb_reward;
    engine::Handle<engine::Text> m_TestTime;
    std::string m_OffLineEarnings = "0";
    int m_EarningMultiple = 0;
    int m_OfflineTotalTime = 0;
    CollectGuard m_CollectGuard;
};
