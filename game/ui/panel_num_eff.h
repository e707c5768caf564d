#pragma once
// Panel_NumEff: the floating score labels over the sky ("UI/Prefabs/Panel_NumEff"). Shown by the game
// logic right after the main panel and kept open for the whole game (Normal layer, no background, no
// raycast targets, so it never takes a touch).
//
// - DataResponse::onBoomGain: the money of a burst floats up from it (EarningScoreController, the gain
//   shortened with BigValueStringUtil::Convert; a negative gain is reported and shows "----").
// - DataResponse::onCombo: the rating word of a hand-launched shell pops up where it burst
//   (ShootScoreController).
// Both are subscribed when the window is created and removed when it is destroyed. The controllers are
// found among the window's children (inactive ones included); a layout without one logs once and that
// kind of label is not shown. Main thread only.

#include <string_view>

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "framework/window/base_window.h"
#include "game/flow/data_response_msgs.h"
#include "game/ui/score_controllers.h"

class Panel_NumEff : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_NumEff";

    EarningScoreController* earningScoreController() const { return m_EarningScoreController.Get(); }
    ShootScoreController* shootScoreController() const { return m_ShootScoreController.Get(); }

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnDestroyWindow() override;

private:
    void OnBoomGain(const FireworksBoomMsg& msg);
    void OnCombo(const ComboMsg& msg);

    engine::Handle<EarningScoreController> m_EarningScoreController;
    engine::Handle<ShootScoreController> m_ShootScoreController;
    engine::Subscription m_BoomGain;
    engine::Subscription m_Combo;
};
