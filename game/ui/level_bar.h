#pragma once
// LevelBar: the role level, the experience bar and the role level-up button of the main panel.
//
// Contracts:
// - SetLevel(level, isMax): "Level." + level; at the top level the button reads "Lv.Max" and its
//   Button component is disabled.
// - SetExpProgress(progress, tween): without tween the bar jumps to progress; the bar then glides
//   towards it every frame (factor smooth * frame time, at most 1, so a long frame never overshoots).
//   At the top level the button only turns grey. Otherwise progress >= 1 enables the button, shows
//   "等级btn黄" and starts the wiggle; below 1 it is disabled, grey, and the wiggle stops.
// - While enabled it listens to DataResponse::onExpChange (glide to the new rate) and onClickLvUp (a
//   successful level-up sets the level and drops the bar to 0; the target stays, so it glides up
//   again).
// - The button's object is named "btn_levelup_role" so the panel's button dispatch handles its click.
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/text.h"
#include "engine/ui/widgets/button.h"
#include "framework/uishader/ui_progress_mask.h"
#include "game/ui/tween_level_up_btn.h"

class LevelBar : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    LevelBar() = default;
    LevelBar(const LevelBar& other);

    engine::Handle<engine::Button> btn_LevelUp;
    engine::Handle<engine::Text> lb_LevelUpBtn;
    engine::Handle<UIProgressMask> slider_LevelProgress;
    engine::Handle<engine::Text> lb_Level;
    float smooth = 5.0f;

    void Set(int level, bool isMax, float progress, bool tween) {
        SetLevel(level, isMax);
        SetExpProgress(progress, tween);
    }
    void SetLevel(int curLevel, bool isMax);
    void SetExpProgress(float progress, bool tween);

    float TargetProgress() const { return m_TargetProgress; }
    bool IsMax() const { return m_IsMax; }
    Tween_LevelUpBtn* levelUpTween();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void VisitReferences(engine::ReferenceVisitor& visit) override;

private:
    void SetButtonLook(bool enabled, std::string_view sprite);

    engine::Handle<Tween_LevelUpBtn> m_TweenLevelUpBtn;
    engine::Subscription m_ExpChange, m_LvUp;
    float m_TargetProgress = 0.0f;
    bool m_IsMax = false;
};
