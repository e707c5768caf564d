#pragma once
// The game screen's sounds, unmastered (see mastering.h).

#include "tools/sound/dsp.h"

namespace sound {

Buffer RenderUiClick();        // a button press
Buffer RenderCoinCollect();    // money collected (a reward, the offline earnings)
Buffer RenderLevelUp();        // a firework or the player's role goes up a level
Buffer RenderLetterArrive();   // a letter or postcard arrives after a cleared wave
Buffer RenderPaperSwish();     // a postcard turns over or a letter flies to the mail box
Buffer RenderUnlockFanfare();  // a new kind of firework is unlocked

}  // namespace sound
