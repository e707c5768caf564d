#pragma once
// The calm background loop: soft pad chords over a slow bass, a few distant bell notes and the
// wash of the sea, unmastered (master it as a loop).
//
// Everything is rendered onto a circle: a note that rings past the end continues at the start, and
// every filter and the reverb run around the loop until they settle, so the last sample leads into
// the first exactly as any sample leads into the next.

#include "tools/sound/dsp.h"

namespace sound {

struct MusicShape {
    int chords = 8;             // taken in order from the progression, repeating it if needed
    double chordSeconds = 5.0;  // the loop lasts chords × chordSeconds
};

Buffer RenderNightSeaLoop(const MusicShape& shape = {});

}  // namespace sound
