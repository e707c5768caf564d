#pragma once
// BaseLetterPanel: the base of the letter windows (the mail box, the reward letter, the postcard, the
// written letter). It provides the flight of a collected card into the main panel's collection entry
// and the collect guard every reward window uses.
//
// Flight (TweenToCollectionItem): the card (tweenBg) rises to hover above the collection entry while it
// shrinks to the entry's width (and turns a quarter when `rotate`), the background image fades out, then
// the card drops into the entry and vanishes through a clip mask ("mask", made under the window on first
// use) whose lower edge is the top of the scroll view holding the entry. At the end the card is
// deactivated and put back where it was, then onComplete runs. Hiding or destroying the window stops a
// running flight (the card is put back, onComplete does not run). Timings: hover 0.5 s, fade 0.17 s
// (InCubic), drop 0.5 s from 0.6 s; on unscaled time, like the pop-ups.
//
// Collect guard (collect_guard.h): one collect per showing, plain or by video; a late video answer
// after a plain collect, or after the window closed, pays nothing.
//
// Main thread only.

#include <functional>
#include <string_view>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "framework/window/base_window.h"
#include "game/data/letter_struct.h"
#include "game/ui/collect_guard.h"

class BaseLetterPanel : public BaseWindow {
public:
    static constexpr float kHoverSeconds = 0.5f;
    static constexpr float kFadeSeconds = 0.17f;
    static constexpr float kDropStart = 0.6f;
    static constexpr float kDropSeconds = 0.5f;

    // Panel_Game is shown and its collection entry is active.
    static bool CanTweenToCollectionItem();
    // The collection entry's rectangle (MailPanelHooks), or null.
    static engine::RectTransform* CollectionItemRect();

    void TweenToCollectionItem(engine::Transform* tweenBg, engine::RectTransform* startRect,
                               engine::Graphic* bgMask, bool rotate, Action onComplete);
    void TweenToCollectionItem(engine::RectTransform* target, engine::Transform* tweenBg,
                               engine::RectTransform* startRect, engine::Graphic* bgMask, bool rotate,
                               Action onComplete);
    bool IsFlying() const { return m_MoveToCollectionItemTween.IsActive(); }
    // The clip mask of the flight, or null before the first.
    engine::RectTransform* flightMask() const { return m_MaskForTween.Get(); }

    // The collect guard's state for this showing.
    bool IsCollected() const { return m_CollectGuard.IsCollected(); }
    bool IsVideoPending() const { return m_CollectGuard.IsVideoPending(); }

protected:
    // Subclasses call these from their hooks.
    // A new showing: nothing collected, no video pending, and the background image back at the
    // window's alpha (a flight faded it out).
    void ResetCollectState();
    // CollectGuard::TryPlain and TryVideo for this window.
    bool TryPlainCollect(std::string_view interstitialKey);
    void TryVideoCollect(std::function<void()> onWatched);
    // Raises GameResponse::UI::onLetterCollect.
    void RaiseLetterCollect(bool isVideoCollect, const LetterAwardStruct& srcData);
    // The reward letters' two buttons: "btn_collect" collects plainly (an interstitial of
    // `interstitialKey` may play first), "btn_collect_video" after a watched video; either raises the
    // collect with `srcData` and hides the window. Other buttons are left to the caller.
    void OnCollectButton(const engine::GameObject& button, std::string_view interstitialKey,
                         const LetterAwardStruct& srcData);

    void OnHide(const UIWindowData& hideData) override;
    void OnDestroyWindow() override;

private:
    engine::RectTransform* PrepareMask(engine::RectTransform& target);
    void StopFlight();
    void FinishFlight();

    engine::Handle<engine::RectTransform> m_MaskForTween;
    engine::Sequence m_MoveToCollectionItemTween;
    Action m_FlightComplete;
    engine::Handle<engine::Transform> m_FlightCard;
    engine::Handle<engine::Transform> m_FlightParent;
    glm::vec3 m_FlightStartPosition{0.0f};
    glm::quat m_FlightStartRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 m_FlightStartScale{1.0f};

    CollectGuard m_CollectGuard;
};
