/*
 * Ties a button's look and clicks to the availability reports for one video placement. Awake
 * caches the components and the original sprite, OnEnable subscribes and asks for a check, and the
 * reports end in SetVideoAvailable. Awake has to come before the first report, or there is no
 * normal sprite to restore. m_ListenerId tells OnDisable whether there is a subscription to drop.
 */
#include "game/ui/collect_btn_state.h"

#include "framework/log/debuger.h"
#include "framework/resource/method_extensions.h"
#include "game/flow/app_const.h"
#include "game/sdk/ad_manager.h"
#include "game/ui/collect_button_color_modifier.h"

std::optional<std::string_view> CollectBtnState::AdKeyOf(AdKeyType type) {
    switch (type) {
        case AdKeyType::Offline:
            return AppConst::AdRewardVideoKey;
        case AdKeyType::PollLetter:
            return AppConst::AdPollLetterVideoKey;
        case AdKeyType::PostCard:
            return AppConst::AdPostCardVideoKey;
    }
    Debuger::LogError("CollectBtnState : can't get AdKey, videoADKey = ", static_cast<int>(type));
    return std::nullopt;
}

void CollectBtnState::Awake() {
    m_Btn = GetComponent<engine::Button>();
    m_Image = GetComponent<engine::UIImage>();
    m_ButonColorModifier = GetComponent<CollectButonColorModifier>();
    if (engine::UIImage* image = m_Image.Get()) {
        // Taken before a report can swap in the grey sprite, since this is the only copy
        // SetVideoAvailable restores from.
        m_NormalSprite = image->sprite();
    }
}

void CollectBtnState::OnEnable() {
    const std::optional<std::string_view> key = AdKeyOf(videoADKey);
    if (!key) {
        return;
    }
    // The listener holds a handle instead of this, so a report that arrives after the component is
    // gone does nothing.
    engine::Handle<CollectBtnState> self(this);
    m_ListenerId = AdManager::AddVideoStateChangedListener(*key, [self](bool available) {
        if (CollectBtnState* state = self.Get()) {
            state->SetVideoAvailable(available);
        }
    });
    // With no manager present the listener stays registered and the button keeps its look until a
    // report comes.
    if (AdManager* ads = AdManager::InstanceNotAutoCreate()) {
        ads->CheckVideoStateNow(*key);
    }
}

void CollectBtnState::OnDisable() {
    // 0 means nothing was registered, as after an unknown key in OnEnable; returning here also
    // avoids logging that key again.
    if (m_ListenerId == 0) {
        return;
    }
    if (const std::optional<std::string_view> key = AdKeyOf(videoADKey)) {
        AdManager::RemoveVideoStateChangedListener(*key, m_ListenerId);
    }
    m_ListenerId = 0;
}

void CollectBtnState::SetVideoAvailable(bool available) {
    engine::UIImage* image = m_Image.Get();
    if (available) {
        if (image != nullptr) {
            image->SetSprite(m_NormalSprite);
        }
        if (engine::Button* button = m_Btn.Get()) {
            button->SetEnabled(true);
        }
        if (CollectButonColorModifier* modifier = m_ButonColorModifier.Get()) {
            modifier->ApplyColor();
        }
        return;
    }
    if (image != nullptr) {
        MethodExtensions::SetSprite(image, "btn-grey");
        // White is the neutral tint, so the grey sprite does not carry over the colour the
        // modifier gave the image.
        image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
    }
    if (engine::Button* button = m_Btn.Get()) {
        button->SetEnabled(false);
    }
}
