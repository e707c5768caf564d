/*
 * Turns a press on the button into onClick calls by two routes: the engine's click, and repeats
 * that Update times from the moment the press listener recorded. Both end in OnButtonClick, which
 * tests the enabled state anew for each call.
 */
#include "game/ui/firework_item_level_up_button.h"

#include "engine/core/game_object.h"
#include "engine/time/game_time.h"
#include "framework/window/ui_event_listener.h"

engine::Button* FireworkItemLevelUpButton::button() {
    Init();
    return m_Button.Get();
}

void FireworkItemLevelUpButton::Init() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_Button = gameObject()->GetComponent<engine::Button>();
    if (engine::Button* b = m_Button.Get()) {
        m_ClickSubscription = b->onClick.Subscribe([this] { OnButtonClick(); });
    }
    UIPressListener::Get(gameObject())->onPress = [this](engine::GameObject*, bool down,
                                                         engine::PointerEventData&) {
        m_IsPress = down;
        if (down) {
            m_LastPressClickTime = engine::Time::time();
        }
    };
}

void FireworkItemLevelUpButton::Update() {
    if (!m_IsPress) {
        return;
    }
    const double now = engine::Time::time();
    // The timer restarts from the current frame, so a slow frame gives one repeat and not a burst:
    // pressed at 10.0 with the next frame at 10.5, one call is made and the next is due at 10.7.
    if (now - m_LastPressClickTime >= kRepeatInterval) {
        m_LastPressClickTime = now;
        OnButtonClick();
    }
}

void FireworkItemLevelUpButton::OnButtonClick() {
    engine::Button* b = m_Button.Get();
    if (b != nullptr && b->enabled() && onClick) {
        onClick();
    }
}
