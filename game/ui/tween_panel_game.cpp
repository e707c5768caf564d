/*
 * Builds the entry as one sequence holding a slide for the bottom bar and a delayed fade for the
 * top bar, either of which is left out when its reference is empty. PlayTween first kills a
 * running entry, then puts both bars at their start values before the tweens take over.
 * m_ShowTween holds the running sequence and is emptied on completion or kill.
 */
#include "game/ui/tween_panel_game.h"

#include <algorithm>

#include "engine/core/reference_visitor.h"
#include "engine/tween/transform_tweens.h"

// The measured rest position and the running sequence are not copied; a copy measures its own bar
// at its first entry.
Tween_PanelGame::Tween_PanelGame(const Tween_PanelGame& other)
    : TweenPlayer(other),
      bottomRoot(other.bottomRoot),
      topbarGroup(other.topbarGroup),
      tweenDuration(other.tweenDuration),
      enterCurve(other.enterCurve),
      scoreBarDelay(other.scoreBarDelay) {}

void Tween_PanelGame::PlayTween(Action onComplete) {
    CheckAndKillTween(true);
    engine::RectTransform* bottom = bottomRoot.Get();
    engine::CanvasGroup* top = topbarGroup.Get();
    if (bottom != nullptr) {
        // Measured once only, because a later call may find the bar halfway. With a rest y of 100
        // the slide starts at -520; if it is interrupted at -200, the next one still runs from
        // -520 to 100.
        if (!m_BottomRestY) {
            m_BottomRestY = bottom->anchoredPosition().y;
        }
        bottom->SetAnchoredPosition({bottom->anchoredPosition().x, *m_BottomRestY + kBottomStartOffset});
    }
    if (top != nullptr) {
        top->SetAlpha(0.0f);
    }
    engine::Sequence sequence = engine::Sequence::Create();
    if (bottom != nullptr) {
        engine::Tween slide = engine::TweenFloat(
            *bottom, [bottom] { return bottom->anchoredPosition().y; },
            [bottom](float y) {
                bottom->SetAnchoredPosition({bottom->anchoredPosition().x, y});
            },
            *m_BottomRestY, tweenDuration);
        if (enterCurve.length() >= 2) {
            slide.SetEase(enterCurve);
        } else {
            slide.SetEase(engine::Ease::OutCubic);
        }
        sequence.Insert(0.0, slide);
    }
    if (top != nullptr) {
        // With the defaults the fade starts at 1.0 s and lasts 0.617 s, ending together with the
        // slide. A delay longer than tweenDuration gives a fade of zero length instead of a
        // negative one.
        sequence.Insert(scoreBarDelay,
                        engine::TweenFade(
                            *top, [top] { return top->alpha(); }, [top](float a) { top->SetAlpha(a); }, 1.0f,
                            std::max(0.0f, tweenDuration - scoreBarDelay))
                            .SetEase(engine::Ease::Linear));
    }
    // Keeps the sequence as long as the entry lasts even when the layout lacks one of the bars.
    sequence.AppendInterval(0.0);
    sequence.SetEase(engine::Ease::Linear)
        .SetTarget(this)
        .OnComplete([this, onComplete = std::move(onComplete)] {
            // Emptied before the callback, so that an entry started from within onComplete is not
            // wiped out afterwards.
            m_ShowTween = {};
            if (onComplete) {
                onComplete();
            }
        });
    m_ShowTween = sequence;
}

void Tween_PanelGame::CheckAndKillTween(bool killMainTween) {
    (void)killMainTween;
    if (m_ShowTween.IsActive()) {
        engine::Sequence running = m_ShowTween;
        m_ShowTween = {};
        running.Kill(false);
    }
}

void Tween_PanelGame::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(bottomRoot);
    visit(topbarGroup);
}
