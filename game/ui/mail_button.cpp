/*
 * Slides the button between its resting x and kHiddenX, with m_IsShow recording the requested
 * state rather than the visible one. Show and Hide first call Rect, which captures the starting
 * state once, then stop the old tween and hand over to SlideTo. The flag flips when a slide
 * starts, so IsShow is already false while the button is still moving out.
 */
#include "game/ui/mail_button.h"

#include "engine/core/game_object.h"
#include "engine/tween/transform_tweens.h"
#include "game/flow/game_response.h"

// Must run before anything moves or activates the object: a later first call would record a
// shifted resting place, or take a hidden button for a shown one.
engine::RectTransform* MailButton::Rect() {
    if (!m_IsInit) {
        m_IsInit = true;
        m_RectTransform = dynamic_cast<engine::RectTransform*>(transform());
        if (engine::RectTransform* rect = m_RectTransform.Get()) {
            m_InitPos = rect->anchoredPosition();
        }
        m_IsShow = gameObject()->activeSelf();
    }
    return m_RectTransform.Get();
}

bool MailButton::IsShow() {
    Rect();
    return m_IsShow;
}

void MailButton::Show() {
    engine::RectTransform* rect = Rect();
    if (m_IsShow) {
        return;
    }
    m_IsShow = true;
    gameObject()->SetActive(true);
    m_Tween.Kill();
    if (rect != nullptr) {
        // Entry starts from the hidden x even if a slide out was interrupted halfway; y is kept.
        rect->SetAnchoredPosition({kHiddenX, rect->anchoredPosition().y});
    }
    SlideTo(m_InitPos.x, false);
}

void MailButton::Hide() {
    Rect();
    if (!m_IsShow) {
        return;
    }
    m_IsShow = false;
    m_Tween.Kill();
    SlideTo(kHiddenX, true);
}

void MailButton::SlideTo(float x, bool deactivateAtEnd) {
    engine::RectTransform* rect = m_RectTransform.Get();
    // Without a rectangle there is nothing to slide, so a hide takes effect at once.
    if (rect == nullptr) {
        if (deactivateAtEnd) {
            gameObject()->SetActive(false);
        }
        return;
    }
    // The tween's callbacks hold handles instead of raw pointers, so they can notice that the
    // rectangle or button has gone.
    engine::Handle<engine::RectTransform> moving(rect);
    m_Tween = engine::TweenFloat(
        *rect, [moving] { return moving ? moving->anchoredPosition().x : 0.0f; },
        [moving](float value) {
            if (engine::RectTransform* r = moving.Get()) {
                r->SetAnchoredPosition({value, r->anchoredPosition().y});
            }
        },
        x, kSlideSeconds);
    if (deactivateAtEnd) {
        engine::Handle<MailButton> self(this);
        m_Tween.OnComplete([self] {
            if (MailButton* button = self.Get()) {
                button->gameObject()->SetActive(false);
            }
        });
    }
}

void MailButton::OnEnable() {
    m_VideoCollect = GameResponse::UI::onMailVideoCollect.Subscribe(
        [this](engine::Object*, const MailVideoCollectArgs*) { Hide(); });
}

void MailButton::OnDisable() {
    m_VideoCollect.Unsubscribe();
}
