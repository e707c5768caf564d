#pragma once
// ComboBubble and MultipleBubble: the small bubbles that pop in on the letter panels (the combo that
// won a letter, the multiplier a video pays), then idle.
//
// Contracts (both alike but for the idle state's name):
// - PlayAnim(): the animator is switched off, the bubble shown, a running pop-in killed; the bubble
//   scales from 0 to 1 in 0.5 s (OutBack) with its bg at scale 1; then the animator is switched on and
//   plays its idle state ("ComboBubble_idle" / "Bubble_idle") from the start.
// - Hide() hides the bubble; disabling it kills a running pop-in without completing it.
// - The labels are filled by the panels that own the bubbles.
// Main thread only.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/tween/tween.h"
#include "engine/ui/animation/animator.h"
#include "engine/ui/text.h"

class BubbleBase : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr double kPopDuration = 0.5;

    engine::Handle<engine::Transform> bg;
    engine::Handle<engine::Text> lb_multiple;
    engine::Handle<engine::Animator> anim;

    void PlayAnim();
    void Hide() { gameObject()->SetActive(false); }
    bool IsPopping() const { return m_ShowTween.IsPlaying(); }

protected:
    BubbleBase() = default;
    BubbleBase(const BubbleBase& other)
        : Component(other), bg(other.bg), lb_multiple(other.lb_multiple), anim(other.anim) {}
    virtual std::string_view IdleState() const = 0;
    void OnDisable() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    engine::Tween m_ShowTween;
};

class ComboBubble : public BubbleBase {
public:
    ComboBubble() = default;
    ComboBubble(const ComboBubble& other) : BubbleBase(other), lb_combo(other.lb_combo) {}

    engine::Handle<engine::Text> lb_combo;

protected:
    std::string_view IdleState() const override { return "ComboBubble_idle"; }
    void VisitReferences(engine::ReferenceVisitor& visit) override;
};

class MultipleBubble : public BubbleBase {
protected:
    std::string_view IdleState() const override { return "Bubble_idle"; }
};
