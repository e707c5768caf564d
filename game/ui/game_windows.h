#pragma once
// The windows of the game screen that the game logic opens, as classes the window manager addresses
// (framework/window): each names the template of its layout. The behaviour of each window lives with
// its layout (the main panel, the letter and reward panels, the guide, the tips); until a template
// exists the window manager logs that it is missing and opens nothing, and the game plays on.
//
// The letter panels share BaseLetterPanel, so code can tell "any letter panel" apart.
//
// Main thread only, like every window.

#include <string>
#include <string_view>

#include "framework/window/base_window.h"

// The main game panel: the firework row, boosters, bars.
class Panel_Game : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Game";
};

// The floating score labels over the sky.
class Panel_NumEff : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_NumEff";
};

// The first-unlock and hold-to-fire guide.
class Panel_Guide : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Guide";
};

#include "game/ui/panel_comment_remind.h"

#include "game/ui/panel_offline_reward.h"

#include "game/ui/panel_collect_earnings.h"

#include "game/ui/panel_mail_collection.h"

#include "game/ui/base_letter_panel.h"
#include "game/ui/panel_mail.h"
#include "game/ui/panel_pick_letter.h"
#include "game/ui/panel_poll_letter.h"
#include "game/ui/panel_post_card.h"

// The one tip line.
class Panel_Tips : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Tips";

    // The line to show for `duration` seconds of unscaled time between a fade-in and a fade-out; a new
    // line replaces the one shown. Its layout shows it.
    void ShowTips(std::string tips, float duration, float fadeInTime, float fadeOutTime) {
        m_Tips = std::move(tips);
        m_Duration = duration;
        m_FadeInTime = fadeInTime;
        m_FadeOutTime = fadeOutTime;
        OnTipsChanged();
    }
    const std::string& tips() const { return m_Tips; }
    float duration() const { return m_Duration; }
    float fadeInTime() const { return m_FadeInTime; }
    float fadeOutTime() const { return m_FadeOutTime; }

protected:
    virtual void OnTipsChanged() {}

private:
    std::string m_Tips;
    float m_Duration = 0.0f;
    float m_FadeInTime = 0.0f;
    float m_FadeOutTime = 0.0f;
};
