/*
 * Keeps one on/off flag and shows it through two graphics and a title colour. Code changes the
 * flag through SetTargetEnable, the user through OnClick; both end in Refresh, but only a click
 * raises the event. Start shows the stored state and attaches the click listener.
 */
#include "game/ui/ui_button_target_enable_ctrl.h"

#include "engine/core/game_object.h"
#include "framework/window/ui_event_listener.h"

// m_Started and m_ListenerAttached stay false, so a copy attaches a listener to its own object
// when it starts.
UIButtonTargetEnableCtrl::UIButtonTargetEnableCtrl(const UIButtonTargetEnableCtrl& other)
    : engine::Component(other),
      enableTarget(other.enableTarget),
      disableTarget(other.disableTarget),
      titleInfo(other.titleInfo),
      m_CheckClick(other.m_CheckClick),
      m_IsEnable(other.m_IsEnable) {}

void UIButtonTargetEnableCtrl::SetCheckClick(bool check) {
    m_CheckClick = check;
    // Before Start the value is only stored, and Start attaches the listener if it is still
    // wanted.
    if (m_Started) {
        AttachListener();
    }
}

void UIButtonTargetEnableCtrl::SetTargetEnable(bool enable) {
    if (enable == m_IsEnable) {
        return;
    }
    m_IsEnable = enable;
    Refresh();
}

void UIButtonTargetEnableCtrl::Start() {
    m_Started = true;
    // The layout may show either picture; the state decides from the first frame on.
    Refresh();
    AttachListener();
}

void UIButtonTargetEnableCtrl::VisitReferences(engine::ReferenceVisitor& visit) {
    visit(enableTarget);
    visit(disableTarget);
    visit(titleInfo.titleLabel);
}

void UIButtonTargetEnableCtrl::AttachListener() {
    if (!m_CheckClick || m_ListenerAttached || gameObject() == nullptr) {
        return;
    }
    if (UIEventListener* listener = UIEventListener::Get(gameObject())) {
        // Set only once a listener was obtained, so a later SetCheckClick(true) can try again.
        m_ListenerAttached = true;
        // The listener holds a handle instead of this, so a click arriving after the toggle is
        // destroyed does nothing.
        engine::Handle<UIButtonTargetEnableCtrl> self(this);
        listener->onClick = [self](engine::GameObject*, engine::PointerEventData&) {
            if (UIButtonTargetEnableCtrl* toggle = self.Get()) {
                toggle->OnClick();
            }
        };
    }
}

void UIButtonTargetEnableCtrl::OnClick() {
    // The listener stays once attached; the flag decides whether a click counts.
    if (!m_CheckClick) {
        return;
    }
    m_IsEnable = !m_IsEnable;
    Refresh();
    // Raised last, so subscribers that read IsTargetEnable or the graphics find the new state.
    onStateChanged.Raise(m_IsEnable);
}

void UIButtonTargetEnableCtrl::Refresh() {
    // Whole objects, so a state's picture may carry more parts (an icon beside the switch).
    if (engine::Graphic* on = enableTarget.Get()) {
        on->gameObject()->SetActive(m_IsEnable);
    }
    if (engine::Graphic* off = disableTarget.Get()) {
        off->gameObject()->SetActive(!m_IsEnable);
    }
    if (engine::Text* title = titleInfo.titleLabel.Get()) {
        title->SetColor(m_IsEnable ? titleInfo.enableTextColor : titleInfo.disableTextColor);
    }
}
