#pragma once
// The widget sprites of the UI atlas: panels, buttons, bars, rings, switches, stars and small parts.
//
// Sprites (native size in pixels; nine-slice ones can be drawn at any larger size):
//   panel, panel_popup, panel_inner, panel_title, panel_tip, panel_bar, panel_top, panel_score
//       glass panels with gold rims (sliced); panel_bar docks at the bottom of the screen (no bottom
//       rim), panel_top at the top
//   item_card, item_card_locked, item_focus
//       the firework card, its locked look and the gold frame shown while it is focused (sliced)
//   btn-nomal, btn-g, btn-grey, 等级btn黄, btn-blue, btn-white (+ "_pressed" of all but btn-grey)
//       raised buttons (sliced): amber (affordable), jade (booster ready), grey (not affordable, not
//       available), yellow (role level-up ready), blue (secondary), white (for tinting)
//   btn-round, btn-round_pressed    the round glass button under the small icons
//   bar_frame, bar_fill_level, bar_fill_shoot   bar trough and fills (sliced)
//   ring_frame, ring_fill           the track and the bright ring of the fill-amount rings
//   switch_on, switch_off           the two states of a toggle
//   星星1, 星星2                     full and empty rating stars
//   bubble, combo_bg, level_badge, badge_new, mark_new, divider, white, glow, sparkle

#include <vector>

#include "tools/art/ui_sprite.h"

namespace art {

std::vector<UiSprite> MakeWidgetSprites();

}  // namespace art
