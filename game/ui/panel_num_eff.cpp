/*
 * Turns two data events into floating score labels. OnInit finds the two controllers and
 * subscribes, and each handler passes its message to its own controller, or drops it if there is
 * none. The subscriptions last until OnDestroyWindow, independent of the window being shown or
 * hidden.
 */
#include "game/ui/panel_num_eff.h"

#include "framework/log/debuger.h"
#include "game/data/big_value_string_util.h"
#include "game/flow/data_response.h"

void Panel_NumEff::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Normal;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_NumEff::OnInit() {
    m_EarningScoreController = GetComponentInChildren<EarningScoreController>(true);
    m_ShootScoreController = GetComponentInChildren<ShootScoreController>(true);
    // A missing controller does not stop the subscriptions below. Each handler tests its own
    // controller, so one kind of label still works without the other.
    if (m_EarningScoreController.Get() == nullptr || m_ShootScoreController.Get() == nullptr) {
        Debuger::LogWarning(
            "Panel_NumEff : the layout lacks an EarningScoreController or a ShootScoreController");
    }
    m_BoomGain = DataResponse::onBoomGain.Subscribe(this, &Panel_NumEff::OnBoomGain);
    m_Combo = DataResponse::onCombo.Subscribe(this, &Panel_NumEff::OnCombo);
}

void Panel_NumEff::OnDestroyWindow() {
    m_BoomGain.Unsubscribe();
    m_Combo.Unsubscribe();
}

void Panel_NumEff::OnBoomGain(const FireworksBoomMsg& msg) {
    if (EarningScoreController* controller = m_EarningScoreController.Get()) {
        controller->PlayScore(BigValueStringUtil::Convert(msg.Gain, true), msg.BoomPos);
    }
}

void Panel_NumEff::OnCombo(const ComboMsg& msg) {
    if (ShootScoreController* controller = m_ShootScoreController.Get()) {
        controller->PlayScore(msg.HitType, msg.position);
    }
}
