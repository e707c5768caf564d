#include "engine/audio/pcm_convert.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Rounds to the nearest integer sample without a call into the maths library (this runs for every
// output sample): shifted to positive, truncation is floor.
std::int16_t ToSample(double value) {
    const double clamped = std::clamp(value, -32768.0, 32767.0);
    return static_cast<std::int16_t>(static_cast<int>(clamped + 32768.5) - 32768);
}

}  // namespace

std::vector<std::int16_t> ConvertPcm(std::span<const std::int16_t> samples, int channels, int rate,
                                     int outChannels, int outRate) {
    if (channels < 1 || rate <= 0 || outRate <= 0 || outChannels <= 0) {
        return {};
    }
    const auto frames = samples.size() / static_cast<std::size_t>(channels);
    if (frames == 0) {
        return {};
    }
    // The distinct signals the output needs: one for a mono output or a mono clip, left and right
    // otherwise. Each is padded with one copy of its first value before and two of its last after, so
    // the four-point interpolation needs no bounds checks.
    const int signals = (outChannels == 1 || channels == 1) ? 1 : 2;
    const std::size_t stride = frames + 3;
    std::vector<float> padded(stride * static_cast<std::size_t>(signals));
    for (int s = 0; s < signals; ++s) {
        float* signal = padded.data() + stride * static_cast<std::size_t>(s);
        for (std::size_t f = 0; f < frames; ++f) {
            const std::int16_t* frame = samples.data() + f * static_cast<std::size_t>(channels);
            const bool mixDown = signals == 1 && channels == 2;
            signal[f + 1] = mixDown ? 0.5f * (static_cast<float>(frame[0]) + static_cast<float>(frame[1]))
                                    : static_cast<float>(frame[s]);
        }
        signal[0] = signal[1];
        signal[frames + 1] = signal[frames];
        signal[frames + 2] = signal[frames];
    }

    const auto outFrames = static_cast<std::size_t>(
        std::llround(static_cast<double>(frames) * outRate / static_cast<double>(rate)));
    const auto outStride = static_cast<std::size_t>(outChannels);
    std::vector<std::int16_t> out(outFrames * outStride, 0);  // outputs past the second stay silent
    const double step = static_cast<double>(rate) / outRate;
    for (std::size_t i = 0; i < outFrames; ++i) {
        const double position = static_cast<double>(i) * step;
        const auto base = std::min(static_cast<std::size_t>(position), frames - 1);
        const double t = position - static_cast<double>(base);
        for (int s = 0; s < signals; ++s) {
            // Catmull-Rom through the source frames base - 1 .. base + 2.
            const float* p = padded.data() + stride * static_cast<std::size_t>(s) + base;
            const double p0 = p[0];
            const double p1 = p[1];
            const double p2 = p[2];
            const double p3 = p[3];
            const double value =
                p1 +
                0.5 * t *
                    (p2 - p0 + t * (2.0 * p0 - 5.0 * p1 + 4.0 * p2 - p3 + t * (3.0 * (p1 - p2) + p3 - p0)));
            out[i * outStride + static_cast<std::size_t>(s)] = ToSample(value);
        }
        if (outChannels >= 2 && signals == 1) {
            out[i * outStride + 1] = out[i * outStride];
        }
    }
    return out;
}

}  // namespace engine
