#pragma once
// MailButton: the mail button of the main panel ("btn_mail"), which slides in from the screen's edge
// and out again. The main panel places it and drives it (Panel_Game::SetMailButtonShow); a tap on it
// opens Panel_Mail through the panel's button dispatch.
//
//   mailButton->Show();   // if hidden: active, anchored x from 88 to where the layout put it, 0.3 s
//   mailButton->Hide();   // if shown: anchored x to 88 over 0.3 s, then inactive
//
// Its resting place is its anchored position when it is first used. Show on a shown button and Hide
// on a hidden one do nothing; a new slide stops a running one. While active it hides itself when
// GameResponse::UI::onMailVideoCollect is raised. Slides run on scaled time. Main thread only.

#include <glm/vec2.hpp>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/tween/tween.h"
#include "engine/ui/rect_transform.h"

class MailButton : public engine::Component {
public:
    static constexpr float kHiddenX = 88.0f;
    static constexpr float kSlideSeconds = 0.3f;

    void Show();
    void Hide();
    bool IsShow();
    bool IsSliding() const { return m_Tween.IsActive(); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    engine::RectTransform* Rect();
    void SlideTo(float x, bool deactivateAtEnd);

    glm::vec2 m_InitPos{0.0f};
    engine::Tween m_Tween;
    bool m_IsInit = false;
    bool m_IsShow = false;
    engine::Handle<engine::RectTransform> m_RectTransform;
    engine::Subscription m_VideoCollect;
};
