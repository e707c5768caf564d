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
#include "game/ui/panel_tips.h"

// The settings pop-up (opened by the main panel's "btn_setting").
#include "game/ui/panel_setting.h"
