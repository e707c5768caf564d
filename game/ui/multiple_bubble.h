#pragma once
// MultipleBubble: the small bubble on the letter panels that shows the multiplier a video pays; it pops
// in, then idles.
//
// Contracts:
// - PlayAnim(): the animator is switched off, the bubble shown, a running pop-in killed; the bubble
//   scales from 0 to 1 in 0.5 s (OutBack) with its bg at scale 1; then the animator is switched on and
//   plays "Bubble_idle" from the start.
// - Hide() hides the bubble; disabling it kills a running pop-in without completing it.
// - lb_multiple is filled by the panel that owns the bubble.
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/animation/animator.h"
#include "engine/ui/text.h"

class MultipleBubble : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr double kPopDuration = 0.5;
    static constexpr const char* kIdleState = "Bubble_idle";

    MultipleBubble() = default;
    MultipleBubble(const MultipleBubble& other)
        : Component(other), bg(other.bg), lb_multiple(other.lb_multiple), anim(other.anim) {}

    engine::Handle<engine::Transform> bg;
    engine::Handle<engine::Text> lb_multiple;
    engine::Handle<engine::Animator> anim;

    void PlayAnim();
    void Hide() { gameObject()->SetActive(false); }
    bool IsPopping() const { return m_ShowTween.IsPlaying(); }

protected:
    void OnDisable() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    void KillShowTween();

    engine::Tween m_ShowTween;
};
