#pragma once
// The floating score labels of Panel_NumEff: pooled labels that play their animator's "show" state once
// and go back to their pool.
//
// BaseNumEffItem (a pool object: 2 made in advance, 1 more whenever the pool runs dry, no bound):
// - PlayAnim(): enables the animator if needed and plays "show" from its start on layer 0 (at once, so
//   a reused label never finishes in its first frame). Every frame while playing, t = the normalised
//   time of the animator's current state: past 0.998 the label stops playing, gets OnAnimProcess(1)
//   then OnAnimFinish() and goes back to its pool; before that OnAnimProcess(t).
// - A label that cannot play (no animator, or no state plays) finishes at once and goes back to its
//   pool, so it never stays out for good (logged once).
// - ClampInScreen(): a label of width w > 0 (GetItemWidth) is moved horizontally so that it lies
//   inside the UI canvas (width W, centred on the root canvas's origin); a width of 0 never moves.
// - m_Animator: set in the layout, else the first animator among the label's children.
//
// EarningScoreItem (the money earned): Play(amount) shows number + unit suffix. With useNumTween the
// amount counts down to 0 in the second half of the animation (decimals kept to floatCount, whole
// numbers rounded down), with the label's horizontal layout switched off meanwhile so its parts do not
// move; an amount that is not a plain decimal number ("" for a negative or overlong amount) does not
// count down. Its width is 0: a money label is never moved.
//
// ShootScoreItem (the rating word of a hand-launched shell): Play(spriteName) shows that sprite of the
// UI atlas at its native size; its width is the image's.
//
// Copies (the pool's) take the settings and the references inside the label. Main thread only.

#include <string_view>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/animation/animator.h"
#include "engine/ui/layout/horizontal_vertical_layout_group.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "framework/pool/i_pool_object.h"
#include "game/data/big_value_string.h"

class BaseNumEffItem : public engine::Component, public IPoolObject {
public:
    static constexpr bool kCopyable = true;
    static constexpr std::string_view kShowState = "show";
    static constexpr float kFinishTime = 0.998f;

    BaseNumEffItem() = default;
    BaseNumEffItem(const BaseNumEffItem& other)
        : engine::Component(other), IPoolObject(other), m_Animator(other.m_Animator) {}

    void OnSpawn() override {}
    void OnUnspawn() override {}
    int PreInitCountInPool() const override { return 2; }
    int IncreaseCountInPool() const override { return 1; }
    int MaxCountInPool() const override { return -1; }

    void PlayAnim();
    void PutbackToPool();
    void ClampInScreen();
    bool IsAnimPlaying() const { return m_IsAnimPlaying; }

    engine::Handle<engine::Animator> m_Animator;

protected:
    void Awake() override;
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override { visit(m_Animator); }

    virtual void OnAnimPlay(engine::Animator& animator);
    virtual void OnAnimProcess(float normalizedTime) { (void)normalizedTime; }
    virtual void OnAnimFinish() {}
    virtual float GetItemWidth() const { return 0.0f; }

private:
    void Finish();

    bool m_IsAnimPlaying = false;
};

class EarningScoreItem final : public BaseNumEffItem {
public:
    static constexpr bool kCopyable = true;

    EarningScoreItem() = default;
    EarningScoreItem(const EarningScoreItem& other);

    engine::Handle<engine::Text> lb_score;
    bool useNumTween = false;

    void Play(const BigValueString& amount);
    const BigValueString& scoreValue() const { return m_ScoreValue; }

protected:
    void Awake() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;
    void OnAnimProcess(float normalizedTime) override;
    void OnAnimFinish() override;

private:
    engine::Handle<engine::HorizontalLayoutGroup> m_LayoutGroup;
    BigValueString m_ScoreValue;
    double m_Number = 0.0;  // m_ScoreValue.number as a value
    bool m_CanCountDown = false;
};

class ShootScoreItem final : public BaseNumEffItem {
public:
    static constexpr bool kCopyable = true;

    ShootScoreItem() = default;
    ShootScoreItem(const ShootScoreItem& other) : BaseNumEffItem(other), sp_score(other.sp_score) {}

    engine::Handle<engine::UIImage> sp_score;

    void Play(std::string_view spriteName);

protected:
    void VisitReferences(engine::ReferenceVisitor& visit) override;
    float GetItemWidth() const override;
};
