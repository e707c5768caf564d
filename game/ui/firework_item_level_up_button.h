#pragma once
// FireworkItemLevelUpButton: the level-up button of a firework card, which repeats while held.
//
// Contracts:
// - A click (release over the button) calls onClick once; while the button is held down, onClick is
//   also called every 0.2 s of game time after the press (about five times a second).
// - onClick is called only while the Button component on the same object is enabled (a card at its
//   top level, or sweeping its level ring, disables it), for clicks and repeats alike.
// - Set-up (finding the button, listening to click and press) runs once, when the component is
//   created or on first use. Copies start without a callback.
// Main thread only.

#include <functional>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/subscription.h"
#include "engine/ui/widgets/button.h"

class FireworkItemLevelUpButton : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr double kRepeatInterval = 0.2;

    FireworkItemLevelUpButton() = default;
    FireworkItemLevelUpButton(const FireworkItemLevelUpButton& other) : Component(other) {}

    std::function<void()> onClick;

    engine::Button* button();
    bool IsPress() const { return m_IsPress; }

protected:
    void Awake() override { Init(); }
    void Update() override;
    void OnDisable() override { m_IsPress = false; }

private:
    void Init();
    void OnButtonClick();

    engine::Handle<engine::Button> m_Button;
    engine::Subscription m_ClickSubscription;
    bool m_IsPress = false;
    double m_LastPressClickTime = 0.0;
    bool m_IsInit = false;
};
