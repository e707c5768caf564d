#pragma once
// Converts 16-bit PCM between sample rates and channel counts, for handing clips to the mixer in its
// own output format.
//
// Pure functions: any thread.

#include <cstdint>
#include <span>
#include <vector>

namespace engine {

// Resamples interleaved `samples` (`channels` per frame at `rate`) to `outRate` with 4-point cubic
// (Catmull-Rom) interpolation, and maps the channels: to one output channel the clip's channels are
// averaged; otherwise a mono clip goes to the first two outputs, a stereo clip to left and right, and
// any further outputs stay silent. The result has round(frames × outRate / rate) frames.
// Meant for raising a clip to the output's rate (the game's clips are 22050 Hz): going down, nothing
// filters out what the lower rate cannot hold.
std::vector<std::int16_t> ConvertPcm(std::span<const std::int16_t> samples, int channels, int rate,
                                     int outChannels, int outRate);

}  // namespace engine
