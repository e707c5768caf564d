#pragma once
// Tween_PanelGame: the main panel's entry: the bottom bar slides up from 620 units below its place
// over tweenDuration along enterCurve (OutCubic when the layout gives no curve), and from
// scoreBarDelay on the top bar fades in, linearly, for the rest of that time.
//
// Contracts:
// - The bar's place is its anchored y when the first entry starts (the layout's, which keeps the
//   bottom banner's strip free). PlayTween kills a running entry first (without completing it), puts
//   the bar 620 below its place and the top bar at alpha 0, and calls onComplete once the entry has ended.
//   IsPlaying() is true while it runs. CheckAndKillTween kills it without completing (so onComplete is not
//   called).
// - Hiding the panel has no animation (PlayTweenBackwards completes at once).
// Main thread only.

#include <optional>

#include "engine/core/handle.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/tween.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/rect_transform.h"
#include "game/ui/tween_player.h"

class Tween_PanelGame : public TweenPlayer {
public:
    static constexpr float kBottomStartOffset = -620.0f;

    Tween_PanelGame() = default;
    Tween_PanelGame(const Tween_PanelGame& other);

    engine::Handle<engine::RectTransform> bottomRoot;
    engine::Handle<engine::CanvasGroup> topbarGroup;
    float tweenDuration = 1.617f;
    engine::AnimationCurve enterCurve;
    float scoreBarDelay = 1.0f;

    void PlayTween(Action onComplete) override;
    bool IsPlaying() const override { return m_ShowTween.IsPlaying(); }
    void CheckAndKillTween(bool killMainTween) override;

protected:
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    std::optional<float> m_BottomRestY;  // the bar's place, taken at the first entry
    engine::Sequence m_ShowTween;
};
