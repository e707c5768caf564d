#pragma once
// The small icons of the UI atlas.
//
// Glyphs (72 x 72, cream-gold with a dark outline, made to sit on btn-round or a button):
//   icon_mail, icon_setting, icon_sound_on, icon_sound_off, icon_notify_on, icon_notify_off,
//   icon_close, icon_send, icon_collection, icon_video, icon_speed2, icon_speed3
// Pictures in their own colours:
//   icon_coin (money, 64 x 64), icon_lock (72 x 72), icon_offline (a sleeping moon, 96 x 96),
//   guide_hand (the guide's pointing hand, 100 x 120, the fingertip at the top),
//   shoot_arrow (the hold-to-shoot arrow, pointing up, 72 x 112)

#include <vector>

#include "tools/art/ui_sprite.h"

namespace art {

std::vector<UiSprite> MakeIconSprites();

// The padlock of icon_lock (72 x 72), also laid over the locked firework pictures.
Image MakeLockPicture();

}  // namespace art
