/*
 * Presents one firework card: its texts, pictures, lock state, buttons and level ring. Set loads a
 * whole record and passes it through the narrower setters, which can also be called alone when one
 * value changes. Costs and level thresholds are kept so that the refresh methods can judge them
 * against a new role level and score. Update animates the ring, and a level-up sweep holds the
 * level-up button off until it ends. Clicks go out through callbacks that the owner assigns.
 */
#include "game/ui/firework_item.h"

#include <algorithm>
#include <cmath>

#include "engine/core/reference_visitor.h"
#include "engine/render/sprite.h"
#include "engine/time/game_time.h"
#include "framework/log/debuger.h"
#include "framework/resource/method_extensions.h"
#include "framework/window/ui_event_listener.h"
#include "game/data/big_value_string_util.h"
#include "game/flow/data_response_msgs.h"
#include "game/ui/game_util.h"

namespace {

constexpr std::string_view kSpriteAffordable = "btn-nomal";
constexpr std::string_view kSpriteGrey = "btn-grey";

// Unset labels are skipped, so a card that lacks some fields still fills the others.
void SetLabel(engine::Text* label, std::string_view text) {
    if (label != nullptr) {
        label->SetText(text);
    }
}

void Show(engine::Component* component, bool shown) {
    if (component != nullptr) {
        component->gameObject()->SetActive(shown);
    }
}

void Show(engine::GameObject* object, bool shown) {
    if (object != nullptr) {
        object->SetActive(shown);
    }
}

// Looks for the image on the component's own object; a null component gives a null image.
engine::UIImage* ImageOf(engine::Component* component) {
    return component != nullptr ? component->gameObject()->GetComponent<engine::UIImage>() : nullptr;
}

}  // namespace

// Copies only the fields listed here. The click callbacks, m_IsInit, m_UnlockClick and the ring
// that Init finds are left out, because Init's lambdas capture this and a copy has to wire its
// own. A new prefab handle needs a line here as well as in VisitReferences.
FireworkItem::FireworkItem(const FireworkItem& other)
    : BaseItem(other),
      btnLevelUp(other.btnLevelUp),
      btnUnlock(other.btnUnlock),
      levelProgressBorder(other.levelProgressBorder),
      lb_Lv(other.lb_Lv),
      lb_NameID(other.lb_NameID),
      lb_Earning(other.lb_Earning),
      lb_LevelUpCost(other.lb_LevelUpCost),
      lb_UnlockBtn(other.lb_UnlockBtn),
      lb_UnlockContent1_enable(other.lb_UnlockContent1_enable),
      lb_UnlockContent2_enable(other.lb_UnlockContent2_enable),
      lb_UnlockContent1_disable(other.lb_UnlockContent1_disable),
      lb_UnlockContent2_disable(other.lb_UnlockContent2_disable),
      lb_lock_notget_getLv(other.lb_lock_notget_getLv),
      icon_LevelUpCost(other.icon_LevelUpCost),
      sp_firework(other.sp_firework),
      sp_firework_notget(other.sp_firework_notget),
      root_lock_get(other.root_lock_get),
      root_lock_notget(other.root_lock_notget),
      focusEff(other.focusEff),
      unlockRoot(other.unlockRoot),
      lockRoot(other.lockRoot),
      levelUpEff(other.levelUpEff),
      explosionEff(other.explosionEff),
      smoothLvProgress(other.smoothLvProgress) {}

void FireworkItem::Init() {
    // Set and SetLv both call Init, so the flag keeps the handlers from being subscribed again.
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    if (FireworkItemLevelUpButton* button = btnLevelUp.Get()) {
        // The owner's callback is read at click time, so it may be assigned after Init or left
        // empty.
        button->onClick = [this] {
            if (onClickLevelUp) {
                onClickLevelUp(this);
            }
        };
    }
    if (engine::Button* unlock = btnUnlock.Get()) {
        m_UnlockClick = unlock->onClick.Subscribe([this] {
            if (onUnlockClick) {
                onUnlockClick(this);
            }
        });
    }
    if (engine::Transform* root = unlockRoot.Get()) {
        // The focus area is found by its name, \"bg\"; an unlockRoot without such a child leaves
        // the card with no focus clicks.
        if (engine::Transform* bg = root->Find("bg")) {
            m_UnlockBg = bg->gameObject()->GetComponent<engine::UIImage>();
            UIClickListener::Get(bg->gameObject())->onClick = [this](engine::GameObject*,
                                                                     engine::PointerEventData&) {
                if (onFocusClick) {
                    onFocusClick(this);
                }
            };
        }
    }
    if (engine::UIImage* border = levelProgressBorder.Get()) {
        // The ring's shader widget is not copied with the card template, so each card adds its own.
        if (UIFillAmount* ring = border->gameObject()->GetOrAddComponent<UIFillAmount>()) {
            ring->SetAmount(0.0f, 0.0f);
            m_LevelProgressFillAmount = ring;
        }
    }
}

// The order of the steps matters. The thresholds and the unlock cost are stored first, then SetLv
// sets m_IsMaxLevel and SetLevelUpCost sets m_LvCost, because SetLock ends in RefreshButtonState,
// which reads all of these.
void FireworkItem::Set(const FireworkMsg& data, const InformFire* fireInfo, int curRoleLv,
                       const std::string& currentTotalScore) {
    Init();
    m_NameID = data.FireworkName;
    m_UnlockCost = data.FireUnLockCost;
    m_AllowUnlockRoleLv = data.UnLockLv;
    m_AllowGetRoleLv = data.FindLv;
    SetLabel(lb_NameID.Get(), GameUtil::GetText(m_NameID));
    // A name of \"rose\" gives the sprite \"emitter_rose\" and the teaser \"emitter_rose_locked\".
    const std::string sprite = "emitter_" + m_NameID;
    if (engine::UIImage* picture = sp_firework.Get()) {
        MethodExtensions::SetSprite(picture, sprite);
        picture->SetNativeSize();
    }
    if (engine::UIImage* teaser = sp_firework_notget.Get()) {
        MethodExtensions::SetSprite(teaser, sprite + "_locked");
        teaser->SetNativeSize();
    }
    if (fireInfo == nullptr) {
        // The start record has no level state for this firework: show an empty ring and no earnings
        // rather than reading a record that is not there.
        Debuger::LogWarning("FireworkItem : no level state for ", m_NameID);
    }
    SetLv(data.FireworkLv, fireInfo != nullptr ? fireInfo->ratio : 0.0f, false, false, data.IsMax);
    SetEarning(fireInfo != nullptr ? fireInfo->EarningsSingle : std::string("0"));
    SetLevelUpCost(data.FireLvUpCost, data.IsMax);
    SetLock(!data.IsUnLock, curRoleLv, currentTotalScore);
    if (engine::Text* teaser = lb_lock_notget_getLv.Get()) {
        teaser->SetText(
            GameUtil::FormatText(GameUtil::GetText("after level"), {std::to_string(m_AllowGetRoleLv)}));
    }
}

// Works in one of two ways. With smoothProgress it stores the clamped target and leaves the ring
// to Update; without it the ring jumps to the value at once and smoothing stops. The level text
// changes immediately in both cases.
void FireworkItem::SetLv(int lv, float lvProgress, bool smoothProgress, bool isProgressLevelUp, bool isMax) {
    Init();
    m_IsMaxLevel = isMax;
    m_CurrentLv = lv;
    SetLabel(lb_Lv.Get(), "Lv." + std::to_string(lv));
    if (isProgressLevelUp) {
        if (BaseUIEffect* effect = levelUpEff.Get()) {
            effect->Play();
        }
    }
    UIFillAmount* ring = m_LevelProgressFillAmount.Get();
    if (smoothProgress) {
        m_TargetLvProgress = std::clamp(lvProgress, 0.0f, 1.0f);
        m_UseSmoothLvProgress = true;
        m_IsProgressLevelUp = isProgressLevelUp;
        m_t_LevelUp = 0.0f;
        if (isProgressLevelUp) {
            // Off for the length of the sweep; Update turns it on again at the end unless the
            // level is the maximum.
            SetLevelUpButtonEnabled(false);
            if (ring != nullptr) {
                // The sweep starts from a full ring, which stands for the level just completed.
                ring->SetAmount(0.0f, 1.0f);
            }
        }
        return;
    }
    if (ring != nullptr) {
        ring->SetAmount(0.0f, std::clamp(lvProgress, 0.0f, 1.0f));
    }
    m_UseSmoothLvProgress = false;
}

void FireworkItem::Update() {
    if (!m_UseSmoothLvProgress) {
        return;
    }
    const float dt = static_cast<float>(engine::Time::deltaTime());
    UIFillAmount* ring = m_LevelProgressFillAmount.Get();
    if (m_IsProgressLevelUp) {
        // Grows by kLevelUpSweepRate per second, so the sweep lasts 1 / kLevelUpSweepRate seconds.
        m_t_LevelUp += kLevelUpSweepRate * dt;
        if (m_t_LevelUp < 1.0f) {
            if (ring != nullptr) {
                // The start moves towards the fixed end: at 0.25 the ring covers 0.25 to 1, and it
                // shrinks to nothing as the value nears 1.
                ring->SetAmount(m_t_LevelUp, 1.0f);
            }
            return;
        }
        if (ring != nullptr) {
            ring->SetAmount(0.0f, 0.0f);
        }
        // Only the sweep ends here. m_UseSmoothLvProgress stays true, so from the next frame the
        // code below eases the emptied ring up to the new level's progress.
        m_IsProgressLevelUp = false;
        if (!m_IsMaxLevel) {
            SetLevelUpButtonEnabled(true);
        }
        return;
    }
    // Without a ring the current value is taken as the target, so the smoothing ends in this same
    // frame.
    const float current = ring != nullptr ? ring->fillAmount : m_TargetLvProgress;
    // A long frame must not carry the ring past its target.
    const float factor = std::min(1.0f, smoothLvProgress * dt);
    // Covers a share of the remaining gap: from 0.2 towards 0.6 with a rate of 5 and a frame of
    // 0.1 s, the factor is 0.5 and next is 0.4. A frame of 0.5 s would give 2.5, which is capped
    // at 1 and lands on 0.6.
    float next = current + (m_TargetLvProgress - current) * factor;
    // Each step covers only part of the gap, so the ring would creep on without this snap, which
    // also lets Update go idle.
    if (std::abs(next - m_TargetLvProgress) <= 0.001f) {
        next = m_TargetLvProgress;
        m_UseSmoothLvProgress = false;
    }
    if (ring != nullptr) {
        ring->SetAmount(0.0f, next);
    }
}

void FireworkItem::SetEarning(const std::string& earnings) {
    SetLabel(lb_Earning.Get(), BigValueStringUtil::ToBigValueString(earnings) + "/s");
}

// isMax shapes only the label, sprite, icon and button here. m_IsMaxLevel, which
// RefreshButtonState tests, is set by SetLv, so both calls need the same value, as Set gives them.
void FireworkItem::SetLevelUpCost(const std::string& cost, bool isMax) {
    m_LvCost = cost;
    engine::UIImage* buttonImage = ImageOf(btnLevelUp.Get());
    if (isMax) {
        SetLabel(lb_LevelUpCost.Get(), "Lv.Max");
        MethodExtensions::SetSprite(buttonImage, kSpriteGrey);
        SetLevelUpButtonEnabled(false);
        Show(icon_LevelUpCost.Get(), false);
        return;
    }
    SetLabel(lb_LevelUpCost.Get(), BigValueStringUtil::ToBigValueString(cost));
    // Set without looking at the score. RefreshButtonState, which Set reaches through SetLock,
    // turns it grey when the score is too low.
    MethodExtensions::SetSprite(buttonImage, kSpriteAffordable);
    // While the ring sweeps a completed block the button stays off; the sweep turns it back on.
    if (!m_IsProgressLevelUp) {
        SetLevelUpButtonEnabled(true);
    }
    Show(icon_LevelUpCost.Get(), true);
}

void FireworkItem::SetLock(bool isLock, int curRoleLv, const std::string& currentTotalScore) {
    m_IsLock = isLock;
    // Runs for unlocked cards too, since it also refreshes the level-up button's sprite.
    RefreshUnlockState(curRoleLv, currentTotalScore);
    Show(lockRoot.Get(), isLock);
    Show(unlockRoot.Get(), !isLock);
}

void FireworkItem::RefreshUnlockState(int curRoleLv, const std::string& currentTotalScore) {
    // The texts depend on the role level alone. With a threshold of 10, a player at level 9 sees
    // \"Lv.10\" and one at level 10 sees the cost, even if the score cannot pay it yet.
    const bool allowed = curRoleLv >= m_AllowUnlockRoleLv;
    if (!allowed) {
        SetLabel(lb_UnlockBtn.Get(), "Lv." + std::to_string(m_AllowUnlockRoleLv));
    } else {
        SetLabel(lb_UnlockBtn.Get(), BigValueStringUtil::ToBigValueString(m_UnlockCost));
    }
    Show(lb_UnlockContent1_enable.Get(), allowed);
    Show(lb_UnlockContent2_enable.Get(), allowed);
    Show(lb_UnlockContent1_disable.Get(), !allowed);
    Show(lb_UnlockContent2_disable.Get(), !allowed);
    RefreshButtonState(curRoleLv, currentTotalScore);
}

// Changes sprites only; whether a button is enabled stays as it was. It can be called on its own
// whenever the score changes, as it uses the costs already stored.
void FireworkItem::RefreshButtonState(int curRoleLv, const std::string& currentTotalScore) {
    // Returning here keeps the grey sprite that SetLevelUpCost gave a maximum-level card from
    // being replaced.
    if (m_IsMaxLevel) {
        return;
    }
    // An empty cost counts as not payable, and testing for it first keeps an empty string out of
    // the big-value comparison.
    const bool canUnlock = curRoleLv >= m_AllowUnlockRoleLv && !m_UnlockCost.empty() &&
                           BigValueStringUtil::IsBiggerAndEqual(currentTotalScore, m_UnlockCost);
    SetSpriteIfChanged(ImageOf(btnUnlock.Get()), canUnlock ? kSpriteAffordable : kSpriteGrey);
    const bool canLevelUp =
        !m_LvCost.empty() && BigValueStringUtil::IsBiggerAndEqual(currentTotalScore, m_LvCost);
    SetSpriteIfChanged(ImageOf(btnLevelUp.Get()), canLevelUp ? kSpriteAffordable : kSpriteGrey);
}

void FireworkItem::SetFocus(bool isFocus) {
    m_IsFocus = isFocus;
    Show(focusEff.Get(), isFocus);
}

// preShowIfNotGet decides what happens when isGet is false: the card either stays visible with its
// root_lock_notget part or is hidden altogether.
void FireworkItem::SetIsGet(bool isGet, bool preShowIfNotGet) {
    m_IsGet = isGet;
    if (preShowIfNotGet) {
        gameObject()->SetActive(true);
        Show(root_lock_get.Get(), isGet);
        Show(root_lock_notget.Get(), !isGet);
        return;
    }
    gameObject()->SetActive(isGet);
    // The roots are reset even when the card is hidden, so a teaser shown earlier does not remain
    // when the card next appears.
    Show(root_lock_get.Get(), true);
    Show(root_lock_notget.Get(), false);
}

void FireworkItem::PlayFireworkExplosionEff() {
    if (BaseUIEffect* effect = explosionEff.Get()) {
        effect->Play();
    }
}

void FireworkItem::SetLevelUpButtonEnabled(bool enabled) {
    if (FireworkItemLevelUpButton* button = btnLevelUp.Get()) {
        if (engine::Button* b = button->button()) {
            b->SetEnabled(enabled);
        }
    }
}

void FireworkItem::SetSpriteIfChanged(engine::UIImage* image, std::string_view sprite) {
    if (image == nullptr) {
        return;
    }
    const auto& current = image->sprite();
    // Compared by name, so repeated refreshes with an unchanged result do not set the sprite
    // again; an image without a sprite goes on to get one.
    if (current != nullptr && current->name == sprite) {
        return;
    }
    MethodExtensions::SetSprite(image, sprite);
}

void FireworkItem::VisitReferences(engine::ReferenceVisitor& visit) {
    BaseItem::VisitReferences(visit);
    visit(btnLevelUp);
    visit(btnUnlock);
    visit(levelProgressBorder);
    // These handles share one type, so a loop over their addresses visits them; a new label has to
    // be added to this list.
    for (auto* label : {&lb_Lv, &lb_NameID, &lb_Earning, &lb_LevelUpCost, &lb_UnlockBtn,
                        &lb_UnlockContent1_enable, &lb_UnlockContent2_enable, &lb_UnlockContent1_disable,
                        &lb_UnlockContent2_disable, &lb_lock_notget_getLv}) {
        visit(*label);
    }
    visit(icon_LevelUpCost);
    visit(sp_firework);
    visit(sp_firework_notget);
    visit(root_lock_get);
    visit(root_lock_notget);
    visit(focusEff);
    visit(unlockRoot);
    visit(lockRoot);
    visit(levelUpEff);
    visit(explosionEff);
    // This handle and the next are filled by Init instead of being copied from the template, but
    // they are visited like the prefab fields.
    visit(m_LevelProgressFillAmount);
    visit(m_UnlockBg);
}
