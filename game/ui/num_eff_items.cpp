/*
 * Runs floating labels through one animation and back to their pool. A derived Play fills in the
 * content, clamps the position and calls PlayAnim; from then on Update reads the animator's
 * progress each frame and passes it to OnAnimProcess until Finish ends the run. Derived classes
 * change only the hooks, while the base class owns the playing flag and the return to the pool.
 */
#include "game/ui/num_eff_items.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <system_error>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "framework/log/debuger.h"
#include "framework/resource/method_extensions.h"
#include "game/ui/game_util.h"

namespace {

// Shared by all labels, so only the first one that cannot play is named in the log.
bool gCannotPlayLogged = false;

// The whole text as a plain decimal number ("120", "1.25"); false for "", signs or anything else.
bool ParseAmount(const std::string& text, double& out) {
    // from_chars would also accept a leading minus, "inf" or "nan"; asking for a digit first rules
    // these out.
    if (text.empty() || text.front() < '0' || text.front() > '9') {
        return false;
    }
    const char* end = text.data() + text.size();
    const auto [ptr, error] = std::from_chars(text.data(), end, out, std::chars_format::fixed);
    // The whole text must be used up: "1.25" passes, while "1,250" stops at the comma and fails.
    return error == std::errc() && ptr == end && std::isfinite(out);
}

}  // namespace

// ---- BaseNumEffItem ----

void BaseNumEffItem::Awake() {
    if (m_Animator.Get() == nullptr) {
        m_Animator = GetComponentInChildren<engine::Animator>(true);
    }
}

void BaseNumEffItem::PlayAnim() {
    engine::Animator* animator = m_Animator.Get();
    if (animator != nullptr) {
        if (!animator->enabled()) {
            animator->SetEnabled(true);
        }
        OnAnimPlay(*animator);
    }
    // Checked after OnAnimPlay, because only then does the current state tell whether something
    // plays. Finish then runs inside this call, so the label may be back in its pool before
    // PlayAnim returns.
    if (animator == nullptr || animator->GetCurrentAnimatorStateInfo(0).name.empty()) {
        if (!gCannotPlayLogged) {
            gCannotPlayLogged = true;
            Debuger::LogWarning("BaseNumEffItem : '", name(),
                                "' has no animator state to play; it finishes at once");
        }
        Finish();
        return;
    }
    m_IsAnimPlaying = true;
}

void BaseNumEffItem::OnAnimPlay(engine::Animator& animator) {
    animator.Play(kShowState, 0, 0.0f);
}

void BaseNumEffItem::Update() {
    if (!m_IsAnimPlaying) {
        return;
    }
    const engine::Animator* animator = m_Animator.Get();
    // An animator lost during play counts as 1, which is past kFinishTime, so the label still ends
    // and is returned.
    const float t = animator != nullptr ? animator->GetCurrentAnimatorStateInfo(0).normalizedTime : 1.0f;
    if (t > kFinishTime) {
        Finish();
    } else {
        OnAnimProcess(t);
    }
}

// The order matters: derived classes first get their end value and clean up, and only then does
// the label go back to the pool, where it may be reused.
void BaseNumEffItem::Finish() {
    m_IsAnimPlaying = false;
    OnAnimProcess(1.0f);
    OnAnimFinish();
    PutbackToPool();
}

void BaseNumEffItem::PutbackToPool() {
    m_IsAnimPlaying = false;
    if (!ReturnToPool() && gameObject() != nullptr) {
        // Not handed out by a pool (or its pool is gone): at least it stops showing.
        gameObject()->SetActive(false);
    }
}

void BaseNumEffItem::ClampInScreen() {
    const float w = GetItemWidth();
    if (w <= 0.0f) {
        return;
    }
    const float halfCanvas = GameUtil::GetUICanvasSize().x / 2.0f;
    // Canvas-local x is 0 in the middle, and p.x is taken as the label's centre. With a canvas
    // 1080 wide and w = 200, a label at x = 500 would reach 600, past the edge at 540, so it moves
    // to 440.
    glm::vec3 p = GameUtil::UIWorldPos_To_UICanvasLocalPos(transform()->position());
    if (p.x - w / 2.0f < -halfCanvas) {
        p.x = -halfCanvas + w / 2.0f;
    } else if (p.x + w / 2.0f > halfCanvas) {
        p.x = halfCanvas - w / 2.0f;
    } else {
        return;
    }
    transform()->SetPosition(GameUtil::UICanvasLocalPos_To_UIWorldPos(p));
}

// ---- EarningScoreItem ----

EarningScoreItem::EarningScoreItem(const EarningScoreItem& other)
    : BaseNumEffItem(other), lb_score(other.lb_score), useNumTween(other.useNumTween) {}

void EarningScoreItem::Awake() {
    BaseNumEffItem::Awake();
    // Neither copied nor visited as a reference, so each copy looks up its own layout group here.
    m_LayoutGroup = GetComponentInChildren<engine::HorizontalLayoutGroup>(true);
}

void EarningScoreItem::VisitReferences(engine::ReferenceVisitor& visit) {
    BaseNumEffItem::VisitReferences(visit);
    visit(lb_score);
}

void EarningScoreItem::Play(const BigValueString& amount) {
    m_ScoreValue = amount;
    m_CanCountDown = ParseAmount(amount.number, m_Number);
    if (engine::Text* label = lb_score.Get()) {
        label->SetText(amount.ToString());
    }
    // PlayAnim comes last because it may finish at once and call OnAnimProcess(1), which already
    // needs the amount stored above.
    ClampInScreen();
    PlayAnim();
}

void EarningScoreItem::OnAnimProcess(float normalizedTime) {
    if (normalizedTime < 0.5f || !useNumTween || !m_CanCountDown) {
        return;
    }
    // Maps the second half of the animation to 0..1. At 0.75, u is 0.5, so "1.20" with two
    // decimals shows 0.60, and a whole 125 gives 62.5 and shows 62.
    const double u = std::min(1.0, (static_cast<double>(normalizedTime) - 0.5) / 0.5);
    if (engine::HorizontalLayoutGroup* layout = m_LayoutGroup.Get()) {
        layout->SetEnabled(false);
    }
    engine::Text* label = lb_score.Get();
    if (label == nullptr) {
        return;
    }
    // Written into a fixed buffer: a counting label costs no allocation per frame.
    char buffer[64];
    const double value = m_Number * (1.0 - u);
    std::to_chars_result written{};
    if (m_ScoreValue.isFloat) {
        // The number may use only the first 32 bytes, which leaves at least 32 for the unit. If it
        // does not fit, the label keeps its last text.
        written =
            std::to_chars(buffer, buffer + 32, value, std::chars_format::fixed, m_ScoreValue.floatCount);
    } else {
        written = std::to_chars(buffer, buffer + 32, static_cast<long long>(std::floor(value)));
    }
    if (written.ec != std::errc()) {
        return;
    }
    const std::string& unit = m_ScoreValue.identifier;
    const std::size_t room = static_cast<std::size_t>(buffer + sizeof buffer - written.ptr);
    const std::size_t unitLength = std::min(unit.size(), room);
    unit.copy(written.ptr, unitLength);
    // copy adds no terminating zero, so the length is passed along explicitly.
    label->SetText(std::string_view(buffer, static_cast<std::size_t>(written.ptr - buffer) + unitLength));
}

void EarningScoreItem::OnAnimFinish() {
    if (engine::HorizontalLayoutGroup* layout = m_LayoutGroup.Get()) {
        layout->SetEnabled(true);
    }
}

// ---- ShootScoreItem ----

void ShootScoreItem::VisitReferences(engine::ReferenceVisitor& visit) {
    BaseNumEffItem::VisitReferences(visit);
    visit(sp_score);
}

void ShootScoreItem::Play(std::string_view spriteName) {
    if (engine::UIImage* image = sp_score.Get()) {
        // The sprite and its native size must be set before ClampInScreen, which reads the width
        // from the image's rect.
        MethodExtensions::SetSprite(image, spriteName);
        image->SetNativeSize();
    }
    ClampInScreen();
    PlayAnim();
}

float ShootScoreItem::GetItemWidth() const {
    const engine::UIImage* image = sp_score.Get();
    const engine::RectTransform* rect = image != nullptr ? image->rectTransform() : nullptr;
    return rect != nullptr ? rect->rect().width : 0.0f;
}
