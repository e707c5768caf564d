#pragma once
// The last stage of every sound: DC removal, loudness matching, a peak ceiling, the fades of a
// one-shot, and conversion to 16 bits.

#include <cstdint>
#include <vector>

#include "tools/sound/dsp.h"

namespace sound {

// Peaks stay at or below -1 dBFS, so conversion and playback never clip.
constexpr double kPeakCeiling = 0.8913;  // 10^(-1/20)

struct MasterSettings {
    double loudness;         // target loudest-300-ms RMS, linear full scale
    bool loop = false;       // a loop keeps its ends (they join each other) instead of fading them
    double fadeIn = 0.0015;  // seconds, one-shots only
    double fadeOut = 0.030;  // seconds, one-shots only
};

// Effects share one loudness so no sound jumps out of the mix; the music sits lower, behind them.
constexpr double kEffectLoudness = 0.126;  // -18 dBFS
constexpr double kMusicLoudness = 0.063;   // -24 dBFS

// Masters `raw` in place and returns the 16-bit samples.
std::vector<std::int16_t> Master(Buffer& raw, const MasterSettings& settings);

// The ceiling as a smooth limiter: transparent up to 0.7 × ceiling, then bending towards the ceiling
// without ever reaching it.
double SoftLimit(double x);

}  // namespace sound
