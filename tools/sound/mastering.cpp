#include "tools/sound/mastering.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "tools/sound/analysis.h"

namespace sound {
namespace {

constexpr double kKnee = 0.7 * kPeakCeiling;

double Mean(const Buffer& s) {
    return std::accumulate(s.begin(), s.end(), 0.0) / static_cast<double>(s.size());
}

// Sub-audio rumble and most of the DC go through a high-pass; a loop is periodic, so its mean is
// exactly its DC and subtracting it keeps the join intact.
void RemoveRumble(Buffer& s, bool loop) {
    if (loop) {
        const double mean = Mean(s);
        for (double& x : s) {
            x -= mean;
        }
        return;
    }
    DcBlocker blocker;
    for (double& x : s) {
        x = blocker.Process(x);
    }
}

// The DC that is left (the high-pass's own start-up, the limiter's asymmetry) is taken out under a
// raised-cosine window with a mean of 1: the mean becomes exactly 0 while the silent ends stay silent.
void RemoveResidualDc(Buffer& s, bool loop) {
    const double mean = Mean(s);
    const double n = static_cast<double>(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        s[i] -= loop ? mean : mean * (1.0 - std::cos(2.0 * kPi * static_cast<double>(i) / n));
    }
}

void Fade(Buffer& s, double fadeIn, double fadeOut) {
    const std::size_t n = s.size();
    const std::size_t in = std::min(n, Frames(fadeIn));
    const std::size_t out = std::min(n, Frames(fadeOut));
    for (std::size_t i = 0; i < in; ++i) {
        s[i] *= RiseCos(static_cast<double>(i), static_cast<double>(in));
    }
    for (std::size_t i = 0; i < out; ++i) {
        s[n - 1 - i] *= RiseCos(static_cast<double>(i), static_cast<double>(out));
    }
}

}  // namespace

double SoftLimit(double x) {
    const double magnitude = std::abs(x);
    if (magnitude <= kKnee) {
        return x;
    }
    const double room = kPeakCeiling - kKnee;
    const double bent = kKnee + room * std::tanh((magnitude - kKnee) / room);
    return std::copysign(bent, x);
}

std::vector<std::int16_t> Master(Buffer& s, const MasterSettings& settings) {
    if (s.empty()) {
        return {};
    }
    RemoveRumble(s, settings.loop);
    // Fades first, so the loudness is matched on the sound as it will be heard (it matters for sounds
    // shorter than the loudness window); the limiter leaves silence silent.
    if (!settings.loop) {
        Fade(s, settings.fadeIn, settings.fadeOut);
    }
    // The limiter takes a little loudness off the loudest parts, so match, limit and measure again;
    // three rounds settle within a fraction of a dB.
    Buffer limited(s.size());
    for (int round = 0; round < 3; ++round) {
        std::transform(s.begin(), s.end(), limited.begin(), SoftLimit);
        const double loudness = Analyze(limited, kSampleRate).shortTermRms;
        if (loudness <= 0.0) {
            break;
        }
        const double gain = settings.loudness / loudness;
        for (double& x : s) {
            x *= gain;
        }
    }
    std::transform(s.begin(), s.end(), s.begin(), SoftLimit);
    RemoveResidualDc(s, settings.loop);
    // Removing the DC can lift a limited peak by a hair; keep the ceiling a promise.
    const double peak = Analyze(s, kSampleRate).peak;
    if (peak > kPeakCeiling) {
        for (double& x : s) {
            x *= kPeakCeiling / peak;
        }
    }
    std::vector<std::int16_t> out(s.size());
    std::transform(s.begin(), s.end(), out.begin(), [](double x) {
        return static_cast<std::int16_t>(std::lround(std::clamp(x, -1.0, 1.0) * 32767.0));
    });
    return out;
}

}  // namespace sound
