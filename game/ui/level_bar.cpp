/*
 * Eases the experience bar towards a stored target and keeps the level-up button's look in step
 * with it. Gliding happens in Update, which compares the bar with m_TargetProgress. SetExpProgress
 * writes that target and picks the button's look from m_IsMax, so SetLevel has to run first when
 * both change, as Set does. Messages reach the same two methods, but only between OnEnable and
 * OnDisable.
 */
#include "game/ui/level_bar.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/time/game_time.h"
#include "engine/ui/ui_image.h"
#include "framework/resource/method_extensions.h"
#include "game/flow/data_response.h"

// The target, the top-level flag, the cached wiggle and the subscriptions are left at their
// defaults, so a copy needs its own SetLevel and SetExpProgress calls.
LevelBar::LevelBar(const LevelBar& other)
    : Component(other),
      btn_LevelUp(other.btn_LevelUp),
      lb_LevelUpBtn(other.lb_LevelUpBtn),
      slider_LevelProgress(other.slider_LevelProgress),
      lb_Level(other.lb_Level),
      smooth(other.smooth) {}

void LevelBar::Awake() {
    if (UIProgressMask* bar = slider_LevelProgress.Get(); bar != nullptr && bar->value() != 0.0f) {
        bar->SetValue(0.0f);
    }
}

// Looks the wiggle up on the button's object on first need and caches it. A failed lookup is not
// remembered, so the next call tries again; callers must accept null.
Tween_LevelUpBtn* LevelBar::levelUpTween() {
    if (m_TweenLevelUpBtn.Get() == nullptr && btn_LevelUp.Get() != nullptr) {
        m_TweenLevelUpBtn = btn_LevelUp.Get()->gameObject()->GetComponent<Tween_LevelUpBtn>();
    }
    return m_TweenLevelUpBtn.Get();
}

void LevelBar::OnEnable() {
    m_ExpChange = DataResponse::onExpChange.Subscribe(
        [this](const ExpChangeMsg& msg) { SetExpProgress(msg.ExpRate, true); });
    m_LvUp = DataResponse::onClickLvUp.Subscribe([this](const LvUpMsg& msg) {
        if (!msg.IsSuc) {
            return;
        }
        SetLevel(msg.Lv, msg.IsMax);
        if (UIProgressMask* bar = slider_LevelProgress.Get()) {
            bar->SetValue(0.0f);
        }
    });
}

void LevelBar::OnDisable() {
    m_ExpChange.Unsubscribe();
    m_LvUp.Unsubscribe();
}

void LevelBar::SetLevel(int curLevel, bool isMax) {
    m_IsMax = isMax;
    if (engine::Text* level = lb_Level.Get()) {
        level->SetText("Level." + std::to_string(curLevel));
    }
    // Only the top level touches the button here; below it, SetExpProgress decides whether the
    // button is enabled.
    if (isMax) {
        if (engine::Text* caption = lb_LevelUpBtn.Get()) {
            caption->SetText("Lv.Max");
        }
        if (engine::Button* button = btn_LevelUp.Get()) {
            button->SetEnabled(false);
        }
    }
}

void LevelBar::SetExpProgress(float progress, bool tween) {
    UIProgressMask* bar = slider_LevelProgress.Get();
    if (!tween && bar != nullptr) {
        bar->SetValue(progress);
    }
    // Stored before the early returns below, so the bar still glides at the top level.
    m_TargetProgress = progress;
    if (m_IsMax) {
        if (engine::Button* button = btn_LevelUp.Get()) {
            MethodExtensions::SetSprite(button->gameObject()->GetComponent<engine::UIImage>(), "btn-grey");
        }
        return;
    }
    if (progress >= 1.0f) {
        SetButtonLook(true, "等级btn黄");
        if (Tween_LevelUpBtn* wiggle = levelUpTween()) {
            wiggle->PlayTween(nullptr);
        }
        return;
    }
    SetButtonLook(false, "btn-grey");
    if (Tween_LevelUpBtn* wiggle = levelUpTween(); wiggle != nullptr && wiggle->IsPlaying()) {
        wiggle->CheckAndKillTween(true);
    }
}

void LevelBar::SetButtonLook(bool enabled, std::string_view sprite) {
    if (engine::Button* button = btn_LevelUp.Get()) {
        button->SetEnabled(enabled);
        MethodExtensions::SetSprite(button->gameObject()->GetComponent<engine::UIImage>(), sprite);
    }
}

void LevelBar::Update() {
    UIProgressMask* bar = slider_LevelProgress.Get();
    if (bar == nullptr || bar->value() == m_TargetProgress) {
        return;
    }
    // With smooth 5 and a 0.02 s frame the factor is 0.1: a bar at 0 with target 0.5 moves to
    // 0.05, then to 0.095.
    const float factor = std::min(1.0f, smooth * static_cast<float>(engine::Time::deltaTime()));
    float next = bar->value() + (m_TargetProgress - bar->value()) * factor;
    // Each step covers only a fraction of the gap, so the last 0.0001 is snapped; the equality
    // test above can then end the glide.
    if (std::abs(next - m_TargetProgress) < 1e-4f) {
        next = m_TargetProgress;
    }
    if (next != bar->value()) {
        bar->SetValue(next);
    }
}

void LevelBar::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(btn_LevelUp);
    visit(lb_LevelUpBtn);
    visit(slider_LevelProgress);
    visit(lb_Level);
    visit(m_TweenLevelUpBtn);
}
