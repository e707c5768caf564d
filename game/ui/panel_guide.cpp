/*
 * Runs the first-play guide as two steps in one window. ShowFocusMask starts a tween that shrinks
 * the mask's hole onto a target, and OnLateUpdate recomputes that hole and the hints from the
 * target's current place. A successful unlock reaches OnLockComplete, which ends the focus step
 * and either starts the delayed hold-to-fire hint or hides the window. m_FocusProgress and m_Hole
 * are shared by the tween and the frame update, and engine handles let the delayed callbacks
 * notice that an object has gone. OnHide undoes both steps, so the window can be shown again.
 */
#include "game/ui/panel_guide.h"

#include <algorithm>
#include <utility>

#include "engine/core/game_object.h"
#include "engine/render/camera.h"
#include "engine/tween/transform_tweens.h"
#include "framework/log/debuger.h"
#include "framework/window/ui_manager.h"
#include "game/clouds/cloud_sprite.h"
#include "game/fireworks/shooter_manager.h"
#include "game/flow/data_response.h"
#include "game/ui/game_util.h"

namespace {

// The unlock button of a firework card, which the pointing hand shows.
constexpr std::string_view kUnlockButtonName = "btnUnlock";
// Space between the hole's top edge and the label, in canvas units.
constexpr float kLabelGap = 36.0f;

// Shared by all instances and never reset, so the warning appears once per run of the program.
bool gNoUnlockButtonLogged = false;

float Lerp(float a, float b, float t) {
    return a + (b - a) * t;
}

// Gives null both for a null input and for a transform that is not a RectTransform, so the result
// of a lookup can be passed in unchecked.
engine::RectTransform* RectOf(engine::Transform* transform) {
    return dynamic_cast<engine::RectTransform*>(transform);
}

// The first descendant of that name, depth first in child order (inactive ones included).
engine::Transform* FindDescendant(const engine::Transform& root, std::string_view name) {
    for (std::size_t i = 0; i < root.childCount(); ++i) {
        engine::Transform* child = root.GetChild(i);
        if (child == nullptr) {
            continue;
        }
        // A child is compared before its own subtree is searched. The root's name is not compared,
        // so a target that itself has the searched name does not match.
        if (child->name() == name) {
            return child;
        }
        if (engine::Transform* found = FindDescendant(*child, name)) {
            return found;
        }
    }
    return nullptr;
}

}  // namespace

void Panel_Guide::OnInitProperty(UIWindowProperty& property) {
    property.windowType = UIWindowType::Top2;
    property.bgMaskMode = UIWindowBgMaskMode::None;
}

void Panel_Guide::OnInit() {
    m_Mask = GetComponentInChildren<UIMask>(true);
    if (UIMask* mask = m_Mask.Get()) {
        mask->gameObject()->SetActive(false);
        // Both hints are looked up below the mask, so hiding the mask object hides them too.
        m_FocusLabel = RectOf(mask->transform()->Find("lb_focus"));
        m_FocusHand = RectOf(mask->transform()->Find("hand_focus"));
    } else {
        Debuger::LogWarning("Panel_Guide : the layout has no UIMask");
    }
    m_ShootGuide = GetComponentInChildren<Guide_PlayerShoot>(true);
    if (Guide_PlayerShoot* hint = m_ShootGuide.Get()) {
        // The callback is stored in the hint, so it holds a handle instead of a raw this: once the
        // guide is gone, finishing the hint does nothing.
        engine::Handle<Panel_Guide> self(this);
        hint->onFinish = [self](Guide_PlayerShoot*) {
            if (Panel_Guide* guide = self.Get()) {
                guide->CloseGuide();
            }
        };
        hint->gameObject()->SetActive(false);
    } else {
        Debuger::LogWarning("Panel_Guide : the layout has no Guide_PlayerShoot");
    }
}

// The mask object's own active flag is the record of the focus step; OnLateUpdate and
// OnLockComplete both depend on it.
bool Panel_Guide::IsFocusMaskShown() const {
    const UIMask* mask = m_Mask.Get();
    return mask != nullptr && mask->gameObject()->activeSelf();
}

// Starts the focus step. Without a target or a mask it returns before changing anything, and
// onFinish is not called in that case.
void Panel_Guide::ShowFocusMask(engine::RectTransform* focusTarget, std::function<void()> onFinish) {
    UIMask* mask = m_Mask.Get();
    if (focusTarget == nullptr || mask == nullptr) {
        return;
    }
    m_FocusTarget = focusTarget;
    m_FocusButton = RectOf(FindDescendant(*focusTarget, kUnlockButtonName));
    if (m_FocusButton.Get() == nullptr && !gNoUnlockButtonLogged) {
        gNoUnlockButtonLogged = true;
        Debuger::LogWarning("Panel_Guide : no '", kUnlockButtonName, "' under '", focusTarget->name(),
                            "'; the hand points at its centre");
    }
    mask->gameObject()->SetActive(true);
    // The default rectangle is the whole viewport. If no UI camera is found, TargetViewportRect
    // leaves it untouched and the hole stays fully open until a later frame can measure the
    // target.
    m_Hole = {};
    TargetViewportRect(m_Hole);
    mask->SetFullRaycastLocationValid(true);
    // Progress 0 makes the hole cover the whole screen whatever the target is, so the shrink
    // starts from there and not from the hole of an earlier show.
    m_FocusProgress = 0.0f;
    ApplyHole(m_Hole, 0.0f);
    m_LockComplete = DataResponse::onLockComplete.Subscribe(this, &Panel_Guide::OnLockComplete);

    m_FocusTween.Kill();
    engine::Handle<Panel_Guide> self(this);
    m_FocusTween = engine::TweenFloat(
                       *mask, [self] { return self.Get() != nullptr ? self.Get()->m_FocusProgress : 1.0f; },
                       [self](float x) {
                           if (Panel_Guide* guide = self.Get()) {
                               // The progress is stored as well as applied, because OnLateUpdate
                               // applies the hole again at the same progress when the target has
                               // moved.
                               guide->m_FocusProgress = x;
                               guide->ApplyHole(guide->m_Hole, x);
                           }
                       },
                       1.0f, kFocusTime)
                       .OnComplete([self, done = std::move(onFinish)] {
                           Panel_Guide* guide = self.Get();
                           UIMask* m = guide != nullptr ? guide->m_Mask.Get() : nullptr;
                           if (m != nullptr) {
                               m->SetFullRaycastLocationValid(false);
                           }
                           // The caller's callback runs even if the guide or its mask has gone by
                           // then, so it must not assume that either still exists.
                           if (done) {
                               done();
                           }
                       });
    PlaceFocusHints();
}

// Ends the focus step from any point, also halfway through the shrink. Killing the tween stops it
// from changing the hole further, and the inactive mask stops the work in OnLateUpdate.
void Panel_Guide::HideFocusMask() {
    m_FocusTween.Kill();
    m_LockComplete.Unsubscribe();
    if (UIMask* mask = m_Mask.Get()) {
        mask->gameObject()->SetActive(false);
    }
}

void Panel_Guide::ShowPlayerShootGuide() {
    // A hidden guide (ended at the unlock without a hand launcher) has nothing more to show.
    if (m_ShootGuideRequested || !IsShown()) {
        return;
    }
    const std::vector<CloudSprite*>& clouds = CloudSprite::AllClouds();
    if (clouds.empty() || clouds.front() == nullptr) {
        // Nothing to point at: an open but empty guide would only hold up the clouds' automatic clear.
        Debuger::Log("Panel_Guide : no cloud for the hold-to-fire hint; the guide ends");
        CloseGuide();
        return;
    }
    // Stays set until OnHide, so a second call during the wait or while the hint is up does not
    // start a second routine.
    m_ShootGuideRequested = true;
    m_CheckCloud = engine::StartRoutine(*this, CheckCloud(clouds.front()->transform()));
}

// Takes a handle, not a pointer, because the cloud can be destroyed while the routine is
// suspended.
engine::Routine Panel_Guide::CheckCloud(engine::Handle<engine::Transform> cloud) {
    co_await engine::WaitForSeconds{kShootGuideDelay};
    Guide_PlayerShoot* hint = m_ShootGuide.Get();
    // With no hint in the layout nothing could ever report onFinish, so the guide is closed here
    // instead of staying open.
    if (hint == nullptr) {
        CloseGuide();
        co_return;
    }
    // The cloud may have burnt away meanwhile: then the first one still there.
    engine::Transform* target = cloud.Get();
    if (target == nullptr && !CloudSprite::AllClouds().empty()) {
        target = CloudSprite::AllClouds().front()->transform();
    }
    hint->gameObject()->SetActive(true);
    hint->SetTarget(target);
}

void Panel_Guide::OnHide(const UIWindowData&) {
    HideFocusMask();
    // Without this stop the routine could still switch the hint on after the window was hidden.
    // Clearing the flag lets the next show request the hint again.
    m_CheckCloud.Stop();
    m_ShootGuideRequested = false;
    if (Guide_PlayerShoot* hint = m_ShootGuide.Get()) {
        hint->gameObject()->SetActive(false);
    }
}

void Panel_Guide::OnDestroyWindow() {
    m_FocusTween.Kill();
    m_LockComplete.Unsubscribe();
}

void Panel_Guide::OnLateUpdate() {
    if (!IsFocusMaskShown()) {
        return;
    }
    // The target may still move (the bottom bar slides in) and the screen may change size: the hole
    // is taken from where the target is now, every frame.
    ViewportRect now;
    // When the target or the camera cannot be found, the last measured hole stays in place.
    if (TargetViewportRect(now)) {
        m_Hole = now;
        ApplyHole(m_Hole, m_FocusProgress);
    }
    PlaceFocusHints();
}

// Corner 0 is the bottom left and corner 2 the top right. On false, out keeps its old value, which
// ShowFocusMask and OnLateUpdate both rely on.
bool Panel_Guide::TargetViewportRect(ViewportRect& out) {
    const engine::RectTransform* target = m_FocusTarget.Get();
    const engine::Camera* camera = GameUtil::UICamera();
    if (target == nullptr || camera == nullptr) {
        return false;
    }
    m_FocusTargetWorldCorners = target->GetWorldCorners();
    const glm::vec3 bl = camera->WorldToViewportPoint(m_FocusTargetWorldCorners[0]);
    const glm::vec3 tr = camera->WorldToViewportPoint(m_FocusTargetWorldCorners[2]);
    out.bl = glm::vec2(bl);
    out.tr = glm::vec2(tr);
    return true;
}

void Panel_Guide::ApplyHole(const ViewportRect& rect, float x) {
    UIMask* mask = m_Mask.Get();
    if (mask == nullptr) {
        return;
    }
    const RectMaskInfo hole{Lerp(0.0f, rect.bl.x, x), Lerp(1.0f, rect.tr.x, x), Lerp(1.0f, rect.tr.y, x),
                            Lerp(0.0f, rect.bl.y, x)};
    const RectMaskInfo& shown = mask->rectMask();
    // An exact comparison is enough: a resting target gives the same numbers each frame, and the
    // mask is then not set again.
    if (hole.left != shown.left || hole.right != shown.right || hole.up != shown.up ||
        hole.down != shown.down) {
        mask->SetRectMask(hole.left, hole.right, hole.up, hole.down);
    }
}

void Panel_Guide::PlaceFocusHints() {
    const engine::RectTransform* target = m_FocusTarget.Get();
    if (target == nullptr) {
        return;
    }
    // Canvas units from here on: the label sits centred above the target, inside the canvas.
    const std::array<glm::vec3, 4> corners = target->GetWorldCorners();
    // Corners 1 and 2 are the ends of the top edge, so their mean is its middle.
    const glm::vec3 top = GameUtil::UIWorldPos_To_UICanvasLocalPos((corners[1] + corners[2]) * 0.5f);
    if (engine::RectTransform* label = m_FocusLabel.Get()) {
        const engine::Rect size = label->rect();
        const float halfCanvas = GameUtil::GetUICanvasSize().x / 2.0f;
        // Capping at half the canvas keeps the clamp's lower bound from passing its upper one,
        // which std::clamp requires. On a canvas 1080 wide, a label of 400 is held within -340 to
        // 340, so a target at 450 puts it at 340. A label wider than the canvas ends up at 0.
        const float halfLabel = std::min(size.width / 2.0f, halfCanvas);
        glm::vec3 at = top + glm::vec3(0.0f, kLabelGap + size.height / 2.0f, 0.0f);
        at.x = std::clamp(at.x, -halfCanvas + halfLabel, halfCanvas - halfLabel);
        label->SetPosition(GameUtil::UICanvasLocalPos_To_UIWorldPos(at));
    }
    if (engine::RectTransform* hand = m_FocusHand.Get()) {
        const engine::RectTransform* button = m_FocusButton.Get();
        const std::array<glm::vec3, 4> pointAt = button != nullptr ? button->GetWorldCorners() : corners;
        // The mean of two opposite corners is the centre of the rectangle.
        hand->SetPosition((pointAt[0] + pointAt[2]) * 0.5f);
    }
}

void Panel_Guide::OnLockComplete(const UnLockMsg& msg) {
    if (msg.IsSuc && IsFocusMaskShown()) {
        EndFocusStep();
    }
}

// The mask goes first in both cases. A shooter manager that does not exist yet is not created for
// this question and counts as having no hand launcher.
void Panel_Guide::EndFocusStep() {
    HideFocusMask();
    const ShooterManager* shooters = ShooterManager::InstanceNotAutoCreate();
    if (shooters != nullptr && shooters->HasPlayerShooter()) {
        ShowPlayerShootGuide();
    } else {
        Hide();
    }
}

void Panel_Guide::CloseGuide() {
    Close(true);
}
