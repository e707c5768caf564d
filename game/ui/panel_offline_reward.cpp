/*
 * Shows an offline offer and raises one event when the player collects it. OnBeforeShow and
 * OnResetWindow both go through SetData, which copies the offer into members and fills the texts.
 * The buttons pass through m_CollectGuard before RaiseCollect sends those same members, so the
 * event carries the offer last copied from the show data.
 */
#include "game/ui/panel_offline_reward.h"

#include "framework/log/debuger.h"
#include "framework/tween/ui_tween_helper.h"
#include "game/data/big_value_string_util.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response_msgs.h"
#include "game/flow/game_response.h"
#include "game/ui/game_util.h"
#include "game/ui/ui_find.h"

namespace {
constexpr std::string_view kName = "Panel_OfflineReward";
}

void Panel_OfflineReward::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Popup;
    property.bgMaskMode = UIWindowBgMaskMode::Black;
}

void Panel_OfflineReward::OnInit() {
    const engine::Transform& root = *transform();
    bg = FindInLayout<engine::Transform>(root, "bg", kName);
    lb_CollectMultiple = FindInLayout<engine::Text>(root, "bg/btn_collect_video/lb_CollectMultiple", kName);
    lb_reward = FindInLayout<engine::Text>(root, "bg/reward/lb_reward", kName);
    m_TestTime = FindInLayout<engine::Text>(root, "bg/temp_test_time", kName);
    const std::pair<std::string_view, std::string_view> labels[] = {
        {"bg/lb_title", "Offline Benefits"},
        {"bg/lb_desc", "You received from Offline Benefits"},
        {"bg/btn_collect/lb_collect", "Collect"}};
    for (const auto& [path, key] : labels) {
        if (auto* label = FindInLayout<engine::Text>(root, path, kName)) {
            label->SetText(GameUtil::GetText(key));
        }
    }
}

void Panel_OfflineReward::OnBeforeShow(const UIWindowData& showData) {
    BaseWindow::OnBeforeShow(showData);
    SetData(showData);
}

void Panel_OfflineReward::OnResetWindow(const UIWindowData& data) {
    BaseWindow::OnResetWindow(data);
    SetData(data);
}

// Both a first showing and a reset while open end up here, so whatever must start afresh with a
// new offer belongs in this method.
void Panel_OfflineReward::SetData(const UIWindowData& data) {
    // A new offer is a new showing: an answer to a video asked for the old one pays nothing.
    m_CollectGuard.Reset();
    const OffLineEarningsMsg* msg = data != nullptr ? data->DataAs<OffLineEarningsMsg>() : nullptr;
    if (msg == nullptr) {
        Debuger::LogWarning("Panel_OfflineReward : shown without an offline offer");
        return;
    }
    // The fields are copied because the collect comes later, when the message passed in may no
    // longer be at hand.
    m_OffLineEarnings = msg->OffLineEarnings;
    m_EarningMultiple = msg->Mutiple;
    m_OfflineTotalTime = msg->Seconds;
    // Formatting touches only the label. m_OffLineEarnings keeps the amount as it came, and that
    // string is what RaiseCollect sends.
    if (engine::Text* reward = lb_reward.Get()) {
        reward->SetText(BigValueStringUtil::ToBigValueString(m_OffLineEarnings));
    }
    if (engine::Text* multiple = lb_CollectMultiple.Get()) {
        // A multiple of 3 shows as "x3". The amount above is shown without it.
        multiple->SetText("x" + std::to_string(m_EarningMultiple));
    }
    if (engine::Text* time = m_TestTime.Get()) {
        time->SetText("time: " + std::to_string(m_OfflineTotalTime));
    }
}

// Sends the amount and the multiple separately and does no arithmetic. For an amount of "100" and
// a multiple of 3, both buttons send "100" and 3, and only isVideoCollect tells the subscriber
// which collect was made.
void Panel_OfflineReward::RaiseCollect(bool isVideoCollect) {
    OfflineEarningCollectArgs args;
    args.isVideoCollect = isVideoCollect;
    args.offLineEarnings = m_OffLineEarnings;
    args.multiple = m_EarningMultiple;
    args.offlineTotalTime = m_OfflineTotalTime;
    GameResponse::UI::onOfflineEarningsCollect.Raise(this, &args);
}

void Panel_OfflineReward::OnClickButton(engine::GameObject* button) {
    if (button == nullptr) {
        return;
    }
    if (button->name() == "btn_collect") {
        // The window pays and hides only if the guard accepts the tap; a refused tap changes
        // nothing here.
        if (m_CollectGuard.TryPlain(*this, AppConst::AdInterstitialOffLineKey)) {
            RaiseCollect(false);
            Hide();
        }
    } else if (button->name() == "btn_collect_video") {
        // Paying and hiding sit in the callback, not after the call, because the reward depends on
        // how the video ends. As long as the callback does not run, nothing is raised and the
        // window stays open.
        m_CollectGuard.TryVideo(*this, [this] {
            RaiseCollect(true);
            Hide();
        });
    }
}

void Panel_OfflineReward::EnterAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupOpen2(bg.Get(), bgMask(), WindowProperty().bgMaskAlpha, std::move(onComplete));
}

void Panel_OfflineReward::ExitAnimation(const UIWindowData&, std::function<void()> onComplete) {
    UITweenHelper::PopupClose2(bg.Get(), bgMask(), std::move(onComplete));
}
