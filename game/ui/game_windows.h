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

// The main game panel (the firework row, boosters, bars): panel_game.h.
#include "game/ui/panel_game.h"

// The floating score labels over the sky.
#include "game/ui/panel_num_eff.h"

// The first-unlock and hold-to-fire guide.
#include "game/ui/panel_guide.h"

// The rating prompt.
class Panel_CommentRemind : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_CommentRemind";
};

// The offline earnings offer.
class Panel_OfflineReward : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_OfflineReward";
};

// "You received ...": the amount just collected.
class Panel_CollectEarnings : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_CollectEarnings";
};

// The collection of letters and postcards.
class Panel_MailCollection : public BaseWindow {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_MailCollection";
};

class BaseLetterPanel : public BaseWindow {};

// The drawn letter before it is opened; it hands over to the panel of its letter type.
class Panel_PickLetter : public BaseLetterPanel {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_PickLetter";
};

class Panel_PollLetter : public BaseLetterPanel {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_PollLetter";
};

class Panel_PostCard : public BaseLetterPanel {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_PostCard";
};

class Panel_Mail : public BaseLetterPanel {
public:
    static constexpr std::string_view kUIResPath = "UI/Prefabs/Panel_Mail";
};

// The one tip line.
#include "game/ui/panel_tips.h"

// The settings pop-up (opened by the main panel's "btn_setting").
#include "game/ui/panel_setting.h"
