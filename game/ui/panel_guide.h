#pragma once
// Panel_Guide: the first-play guide ("UI/Prefabs/Panel_Guide"), a Top2 window without a background.
// The main panel shows it at the first start while the first firework is locked and asks for the
// focus mask around the first item; the guide then runs to its end by itself:
//
//   Panel_Guide* guide = ui->ShowWindow<Panel_Guide>();
//   guide->ShowFocusMask(firstItemRect, nullptr);
//
// 1. Focus mask (UIMask, found among the children): a dark screen whose hole shrinks from the whole
//    screen onto the target over 0.8 s while every touch is blocked (the target too); then only
//    touches inside the hole reach the game. The hole follows the target's rectangle while it is
//    shown (the bottom bar may still be sliding in, and the screen may be resized). A label above the
//    hole asks for the unlock and a hand points at the target's unlock button ("btnUnlock" below the
//    target; its centre when there is none, logged once).
// 2. The first successful unlock (DataResponse::onLockComplete with IsSuc) ends the focus step: the
//    mask hides; with a hand launcher (ShooterManager::HasPlayerShooter) the hold-to-fire hint follows,
//    otherwise the guide hides. A failed unlock keeps the mask, so the player can try again.
// 3. ShowPlayerShootGuide(): 1.5 s of game time later the hint (Guide_PlayerShoot) shows over the first
//    cloud and follows it; once the player has held and released, the guide closes itself (Close(true)).
//    Without any cloud there is nothing to point at and the guide closes at once.
//
// Contracts: ShowFocusMask without a target does nothing. HideFocusMask and ShowPlayerShootGuide may be
// called again (by the main panel on the unlock click): a mask already hidden, a hint already pending
// or shown, or a guide no longer shown, changes nothing. Hiding the window hides the mask and the hint and
// stops the wait. Main thread only.

#include <array>
#include <functional>
#include <string_view>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/routine/routine.h"
#include "engine/routine/routine_scheduler.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"
#include "framework/uishader/ui_mask.h"
#include "framework/window/base_window.h"
#include "game/flow/data_response_msgs.h"
#include "game/ui/guide_player_shoot.h"

class Panel_Guide : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Guide";
    static constexpr float kFocusTime = 0.8f;
    static constexpr float kShootGuideDelay = 1.5f;

    void ShowFocusMask(engine::RectTransform* focusTarget, std::function<void()> onFinish);
    void HideFocusMask();
    void ShowPlayerShootGuide();

    UIMask* mask() const { return m_Mask.Get(); }
    Guide_PlayerShoot* shootGuide() const { return m_ShootGuide.Get(); }
    bool IsFocusMaskShown() const;

protected:
    void OnInitProperty(UIWindowProperty& property) override;
    void OnInit() override;
    void OnHide(const UIWindowData& hideData) override;
    void OnLateUpdate() override;
    void OnDestroyWindow() override;

private:
    struct ViewportRect {
        glm::vec2 bl{0.0f};
        glm::vec2 tr{1.0f};
    };

    // Waits, then shows the hint following the cloud.
    engine::Routine CheckCloud(engine::Handle<engine::Transform> cloud);
    // The target's bottom-left and top-right corners in viewport units of the UI camera.
    bool TargetViewportRect(ViewportRect& out);
    void ApplyHole(const ViewportRect& rect, float x);
    void PlaceFocusHints();
    void OnLockComplete(const UnLockMsg& msg);
    void EndFocusStep();
    void CloseGuide();

    engine::Handle<UIMask> m_Mask;
    engine::Handle<Guide_PlayerShoot> m_ShootGuide;
    engine::Handle<engine::RectTransform> m_FocusTarget;
    engine::Handle<engine::RectTransform> m_FocusButton;
    engine::Handle<engine::RectTransform> m_FocusLabel;
    engine::Handle<engine::RectTransform> m_FocusHand;
    std::array<glm::vec3, 4> m_FocusTargetWorldCorners{};
    ViewportRect m_Hole;
    float m_FocusProgress = 0.0f;
    engine::Tween m_FocusTween;
    engine::RoutineHandle m_CheckCloud;
    engine::Subscription m_LockComplete;
    bool m_ShootGuideRequested = false;
};
