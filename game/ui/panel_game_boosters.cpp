// Panel_Game: the speed-up boosters — their states from ad readiness and the running boost, their
// clicks, and their first appearance.
#include "engine/core/game_object.h"
#include "game/flow/app_const.h"
#include "game/flow/game_response.h"
#include "game/sdk/ad_manager.h"
#include "game/ui/panel_game.h"

// Keeps the speed boosters in step with two inputs: ad readiness and the running boost. Boosters
// of multiple 2 follow the interstitial ad and those of multiple 3 the reward video. A click on a
// ready booster raises onBoosterClick, and the answer comes back through OnSpeedState, which marks
// the started booster, and then OnSpeed, which feeds it the remaining time until the boost is
// over. m_BoostState is shared by these paths: while it is not None, readiness reports are
// dropped, so the end of a boost has to clear it before asking for the ad states again.
void Panel_Game::CheckAdStatesNow() {
    if (AdManager* ads = AdManager::Instance()) {
        ads->CheckInterstitialADStateNow(AppConst::AdInterstitialBoostKey);
        ads->CheckVideoStateNow(AppConst::AdRewardVideoKey);
    }
}

void Panel_Game::OnInterstitialState(bool available) {
    SetBoostersOfMultiple(2, available);
}

void Panel_Game::OnVideoState(bool available) {
    SetBoostersOfMultiple(3, available);
}

// Applies one readiness result to each booster of the given multiple. During a boost it changes
// nothing, because OnSpeedState has set the states by then and a late ad report would overwrite
// Boosting with Normal or Inactive.
void Panel_Game::SetBoostersOfMultiple(int multiple, bool available) {
    if (m_BoostState != BoostState::None) {
        return;
    }
    for (const auto& handle : m_BoosterItemList) {
        BoosterItem* booster = handle.Get();
        if (booster != nullptr && booster->boostMultiple == multiple) {
            booster->SetState(available ? BoosterItem::State::Normal : BoosterItem::State::Inactive);
        }
    }
}

void Panel_Game::OnBoosterClick(BoosterItem* booster) {
    if (booster == nullptr) {
        return;
    }
    // Each click also asks for a fresh check of the ad behind this booster, even when the click
    // itself ends in a tip below.
    if (AdManager* ads = AdManager::Instance()) {
        if (booster->boostMultiple == 2) {
            ads->CheckInterstitialADStateNow(AppConst::AdInterstitialBoostKey);
        } else if (booster->boostMultiple == 3) {
            ads->CheckVideoStateNow(AppConst::AdRewardVideoKey);
        }
    }
    // This test comes before the switch, so a 2x booster answers with the tip during a boost, even
    // when it is the one boosting. A 3x booster passes on to the switch: if OnSpeedState left it
    // Normal during a 2x boost, its click is still raised.
    if (m_BoostState != BoostState::None && booster->boostMultiple == 2) {
        ShowTip("Is Boosting Now！");
        return;
    }
    switch (booster->CurrentState()) {
        case BoosterItem::State::Boosting:
            return;
        case BoosterItem::State::Inactive:
            ShowTip("Ads are loading, please wait...");
            return;
        case BoosterItem::State::Normal:
            if (GameResponse::UI::onBoosterClick.HasSubscribers()) {
                // The arguments live on the stack and are passed by address, so a subscriber may
                // use the pointer during Raise but must copy what it needs later.
                BoosterClickArgs args;
                args.id = booster->id;
                args.multiple = booster->boostMultiple;
                args.duration = static_cast<float>(booster->boosterDuration);
                args.currentClickState = ClickState::Normal;
                GameResponse::UI::onBoosterClick.Raise(this, &args);
            }
            return;
    }
}

void Panel_Game::OnSpeedState(const SpeedStateMsg& msg) {
    if (!msg.IsSuc) {
        return;
    }
    // A 2x boost leaves the other boosters as they are when a reward video can be watched, so a
    // ready 3x booster can still be clicked on top of it. With no video ready, or when a 3x boost
    // starts, the others turn Inactive.
    const bool keepVideoBooster = msg.Multiple == 2 && AdManager::CanWatchVideoAD(AppConst::AdRewardVideoKey);
    for (const auto& handle : m_BoosterItemList) {
        BoosterItem* booster = handle.Get();
        if (booster == nullptr) {
            continue;
        }
        if (booster->id == msg.ID) {
            booster->SetState(BoosterItem::State::Boosting);
            booster->ResetRemainTime();
        } else if (!keepVideoBooster) {
            booster->SetState(BoosterItem::State::Inactive);
        }
    }
    // Any multiple other than 2 is recorded as _3. From here on SetBoostersOfMultiple ignores
    // readiness reports until OnSpeed clears the state.
    m_BoostState = msg.Multiple == 2 ? BoostState::_2 : BoostState::_3;
}

// While the boost runs, the remaining time goes to the booster with the message's ID. The final
// message resets all boosters, whichever one was running.
void Panel_Game::OnSpeed(const SpeedMsg& msg) {
    if (!msg.IsSpeedOver) {
        for (const auto& handle : m_BoosterItemList) {
            if (BoosterItem* booster = handle.Get(); booster != nullptr && booster->id == msg.ID) {
                booster->OnBoostUpdate(msg.RemainTime);
            }
        }
        return;
    }
    for (const auto& handle : m_BoosterItemList) {
        if (BoosterItem* booster = handle.Get()) {
            booster->SetState(BoosterItem::State::Normal);
            booster->ResetData();
        }
    }
    // Must be cleared before the check below: SetBoostersOfMultiple drops a report that arrives
    // while a boost is still recorded.
    m_BoostState = BoostState::None;
    // Readiness reports were ignored during the boost and the ad manager reports only changes, so
    // ask for the current states now rather than showing every booster as ready.
    CheckAdStatesNow();
}

void Panel_Game::OnUnLockSpeed() {
    const std::size_t n = m_BoosterItemList.size();
    engine::Transform* appear = boosterItemAppearPos.Get();
    BoosterItem* first = n > 0 ? m_BoosterItemList.front().Get() : nullptr;
    const float w = first != nullptr ? first->GetSize().x : 0.0f;
    // Row width: n items plus the gaps between them. The test for zero keeps the unsigned n - 1
    // from wrapping to a huge number when the list is empty. The first booster's width stands for
    // all of them.
    const float total = static_cast<float>(n) * w + static_cast<float>(n > 0 ? n - 1 : 0) * kBoosterGap;
    for (std::size_t i = 0; i < n; ++i) {
        BoosterItem* booster = m_BoosterItemList[i].Get();
        if (booster == nullptr) {
            continue;
        }
        booster->gameObject()->SetActive(true);
        engine::Transform* parent = booster->transform()->parent();
        if (appear != nullptr && parent != nullptr) {
            // Start positions are spread around the appear point. With two boosters 100 wide and a
            // gap of 20, total is 220 and x becomes -110 and 10.
            const float x = static_cast<float>(i) * (w + kBoosterGap) - total / 2.0f;
            const glm::vec3 world = appear->TransformPoint(glm::vec3(x, 0.0f, 0.0f));
            // The offset is measured in the appear point's space but the booster is placed in its
            // parent's, so it goes through world space; z is then flattened to stay in the
            // parent's plane.
            glm::vec3 local = parent->InverseTransformPoint(world);
            local.z = 0.0f;
            booster->transform()->SetLocalPosition(local);
        }
    }
    for (const auto& handle : m_BoosterItemList) {
        if (BoosterItem* booster = handle.Get()) {
            booster->SetAlpha(0.0f);
        }
    }
    if (ItemLayoutProcessor* row = layout.Get()) {
        row->DoLayoutTweenMove(kBoosterMoveDelay);
    }
}
