/*
 * Builds each pop-up animation as one sequence holding a panel tween and the fades of its canvas
 * group and mask. A public call checks the panel, gets an unscaled sequence from Begin, inserts
 * the panel's tween at 0 and lets AddFades insert the fades as a PopupTiming row says. Openings
 * write their start pose before the tweens are made; closings put the panel back to its resting
 * pose when the sequence completes. The overloads without a mask only forward to the full ones.
 */
#include "framework/tween/ui_tween_helper.h"

#include <utility>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/tween/transform_tweens.h"
#include "engine/ui/canvas_group.h"
#include "framework/log/debuger.h"

namespace {

// The durations and start times of one pop-up style.
struct PopupTiming {
    double fadeStart;
    double fadeDuration;
    engine::Ease fadeEase;
    bool namedEase;  // false: the fades keep the library's default ease
};

constexpr PopupTiming kOpen{0.0, 0.21, engine::Ease::OutCubic, true};
// The fade starts late but ends together with the shrink: 0.08 + 0.17 = 0.25 s.
constexpr PopupTiming kClose{0.08, 0.17, engine::Ease::InCubic, true};
constexpr PopupTiming kOpen2{0.0, 0.5, engine::Ease::OutQuad, false};
// 0.08 + 0.42 = 0.5 s, the length of the slide. With namedEase false the ease written here is not
// applied.
constexpr PopupTiming kClose2{0.08, 0.42, engine::Ease::OutQuad, false};

engine::Tween GroupFade(engine::CanvasGroup& group, float to, const PopupTiming& timing) {
    engine::Tween tween = engine::TweenFade(
        group, [&group] { return group.alpha(); }, [&group](float a) { group.SetAlpha(a); }, to,
        timing.fadeDuration);
    if (timing.namedEase) {
        tween.SetEase(timing.fadeEase);
    }
    return tween;
}

engine::Tween MaskFade(engine::Graphic& mask, float to, const PopupTiming& timing) {
    engine::Tween tween = engine::TweenFade(
        mask, [&mask] { return mask.color().a; }, [&mask](float a) { mask.SetAlpha(a); }, to,
        timing.fadeDuration);
    if (timing.namedEase) {
        tween.SetEase(timing.fadeEase);
    }
    return tween;
}

// Fades the panel's canvas group and the mask as the style says; `opening` starts both from 0.
void AddFades(engine::Sequence& sequence, engine::Transform& bg, engine::Graphic* mask, float maskAlpha,
              bool opening, const PopupTiming& timing) {
    // The canvas group is optional: without one the panel only scales or slides, and the mask
    // still fades.
    if (auto* group = bg.gameObject()->GetComponent<engine::CanvasGroup>()) {
        if (opening) {
            // Written at once, so the fade runs from 0 whatever alpha the panel had. A closing
            // leaves the alpha alone and fades from the current one.
            group->SetAlpha(0.0f);
        }
        sequence.Insert(timing.fadeStart, GroupFade(*group, opening ? 1.0f : 0.0f, timing));
    }
    if (mask != nullptr) {
        if (opening) {
            mask->SetAlpha(0.0f);
        }
        sequence.Insert(timing.fadeStart, MaskFade(*mask, opening ? maskAlpha : 0.0f, timing));
    }
}

// A sequence that does nothing but call back, for a missing panel.
engine::Sequence CompleteAtOnce(const char* what, const UITweenHelper::Action& onComplete) {
    // The callback runs before the caller has received the returned sequence, so it must not count
    // on that sequence being stored yet.
    Debuger::LogWarning("UITweenHelper : ", what, "() has no panel to animate");
    if (onComplete) {
        onComplete();
    }
    return {};
}

engine::Sequence Begin(engine::Transform& bg) {
    engine::Sequence sequence = engine::Sequence::Create(bg.gameObject()->scene().runtime());
    sequence.SetUnscaled(true);
    return sequence;
}

}  // namespace

engine::Sequence UITweenHelper::PopupOpen(engine::Transform* bg, Action onComplete) {
    // The alpha has no effect here, because AddFades skips a null mask.
    return PopupOpen(bg, nullptr, kDefaultMaskAlpha, std::move(onComplete));
}

engine::Sequence UITweenHelper::PopupOpen(engine::Transform* bg, engine::Graphic* bgMask, float bgMaskAlpha,
                                          Action onComplete) {
    if (bg == nullptr) {
        return CompleteAtOnce("PopupOpen", onComplete);
    }
    engine::Sequence sequence = Begin(*bg);
    // Set before the tween is created, so the panel grows from 0.7. OutBack carries it a little
    // past 1 before it settles.
    bg->SetLocalScale(glm::vec3(0.7f));
    sequence.Insert(0.0, engine::TweenScale(*bg, 1.0f, 0.25).SetEase(engine::Ease::OutBack));
    AddFades(sequence, *bg, bgMask, bgMaskAlpha, true, kOpen);
    if (onComplete) {
        sequence.OnComplete(std::move(onComplete));
    }
    return sequence;
}

engine::Sequence UITweenHelper::PopupClose(engine::Transform* bg, Action onComplete) {
    return PopupClose(bg, nullptr, std::move(onComplete));
}

engine::Sequence UITweenHelper::PopupClose(engine::Transform* bg, engine::Graphic* bgMask,
                                           Action onComplete) {
    if (bg == nullptr) {
        return CompleteAtOnce("PopupClose", onComplete);
    }
    engine::Sequence sequence = Begin(*bg);
    sequence.Insert(0.0, engine::TweenScale(*bg, 0.85f, 0.25).SetEase(engine::Ease::InBack));
    AddFades(sequence, *bg, bgMask, 0.0f, false, kClose);
    // The panel may be destroyed before the sequence completes, so the callback holds a handle and
    // checks it instead of keeping bg.
    engine::Handle<engine::Transform> panel(bg);
    sequence.OnComplete([panel, onComplete = std::move(onComplete)] {
        // The reset comes before onComplete, so a callback that opens the panel again does not get
        // its start scale overwritten.
        if (engine::Transform* t = panel.Get()) {
            t->SetLocalScale(glm::vec3(1.0f));
        }
        if (onComplete) {
            onComplete();
        }
    });
    return sequence;
}

engine::Sequence UITweenHelper::PopupOpen2(engine::Transform* bg, Action onComplete) {
    return PopupOpen2(bg, nullptr, kDefaultMaskAlpha, std::move(onComplete));
}

engine::Sequence UITweenHelper::PopupOpen2(engine::Transform* bg, engine::Graphic* bgMask, float bgMaskAlpha,
                                           Action onComplete) {
    if (bg == nullptr) {
        return CompleteAtOnce("PopupOpen2", onComplete);
    }
    engine::Sequence sequence = Begin(*bg);
    glm::vec3 position = bg->localPosition();
    // The current y is taken as the resting height, so the panel has to be at rest when this is
    // called. With y = 40 it jumps to -60 and slides back to 40.
    const float y = position.y;
    position.y = y - 100.0f;
    bg->SetLocalPosition(position);
    sequence.Insert(0.0, engine::TweenLocalMoveY(*bg, y, 0.5));
    AddFades(sequence, *bg, bgMask, bgMaskAlpha, true, kOpen2);
    if (onComplete) {
        sequence.OnComplete(std::move(onComplete));
    }
    return sequence;
}

engine::Sequence UITweenHelper::PopupClose2(engine::Transform* bg, Action onComplete) {
    return PopupClose2(bg, nullptr, std::move(onComplete));
}

engine::Sequence UITweenHelper::PopupClose2(engine::Transform* bg, engine::Graphic* bgMask,
                                            Action onComplete) {
    if (bg == nullptr) {
        return CompleteAtOnce("PopupClose2", onComplete);
    }
    engine::Sequence sequence = Begin(*bg);
    const float y = bg->localPosition().y;
    sequence.Insert(0.0, engine::TweenLocalMoveY(*bg, y - 100.0f, 0.5));
    AddFades(sequence, *bg, bgMask, 0.0f, false, kClose2);
    engine::Handle<engine::Transform> panel(bg);
    // With y = 40 the panel slides to -60 and is then put back to 40. Only y is restored: x and z
    // are read afresh, so changes made to them meanwhile survive.
    sequence.OnComplete([panel, y, onComplete = std::move(onComplete)] {
        if (engine::Transform* t = panel.Get()) {
            glm::vec3 position = t->localPosition();
            position.y = y;
            t->SetLocalPosition(position);
        }
        if (onComplete) {
            onComplete();
        }
    });
    return sequence;
}
