/*
 * Implements the sample-by-sample signal blocks that the sound renderers combine. The filters and
 * the reverb carry state from one call to the next, so each needs its own object per signal and
 * samples fed in time order. The envelope and mixing functions keep no state.
 */
#include "tools/sound/dsp.h"

#include <algorithm>
#include <cmath>

namespace sound {

std::uint64_t Rng::Next() {
    std::uint64_t z = (mState += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double Rng::Uniform() {
    // Keeps the top 53 bits, as many as a double holds exactly, so the largest result is 1 - 2^-53
    // and never 1.
    return static_cast<double>(Next() >> 11) * 0x1.0p-53;
}

double Rng::Uniform(double low, double high) {
    return low + (high - low) * Uniform();
}

Svf::Out Svf::Process(double x, double cutoffHz, double q) {
    // The tangent below grows without bound towards half the sample rate, so the cutoff is held to
    // at most 9922.5 Hz.
    const double fc = std::clamp(cutoffHz, 10.0, 0.45 * kSampleRate);
    const double g = std::tan(kPi * fc / kSampleRate);
    const double k = 1.0 / std::max(q, 0.05);
    const double a1 = 1.0 / (1.0 + g * (g + k));
    const double a2 = g * a1;
    const double a3 = g * a2;
    const double v3 = x - mIc2;
    const double v1 = a1 * mIc1 + a2 * v3;
    const double v2 = mIc2 + a2 * mIc1 + a3 * v3;
    // Both integrator states move on only after the outputs are solved from the old ones.
    mIc1 = 2.0 * v1 - mIc1;
    mIc2 = 2.0 * v2 - mIc2;
    return {v2, v1, x - k * v1 - v2};
}

double OnePoleLowpass::Process(double x, double cutoffHz) {
    // The coefficient follows the cutoff on each call: 900 Hz gives about 0.226, the share of the
    // remaining distance covered per sample.
    const double a = 1.0 - std::exp(-2.0 * kPi * cutoffHz / kSampleRate);
    mY += a * (x - mY);
    return mY;
}

DcBlocker::DcBlocker(double cutoffHz) : mR(std::exp(-2.0 * kPi * cutoffHz / kSampleRate)) {}

double DcBlocker::Process(double x) {
    // A constant input cancels in x - mX1, leaving only the old output, which shrinks by mR each
    // sample.
    const double y = x - mX1 + mR * mY1;
    mX1 = x;
    mY1 = y;
    return y;
}

Reverb::Reverb(double decaySeconds, double damping) : mDamping(std::clamp(damping, 0.0, 0.95)) {
    // Mutually prime delays (the classic set, halved for 22.05 kHz) keep the echoes from lining up.
    const std::size_t combDelays[4] = {557, 593, 641, 677};
    const std::size_t allpassDelays[2] = {277, 173};
    for (int i = 0; i < 4; ++i) {
        mCombs[i].line.assign(combDelays[i], 0.0);
        const double loopSeconds = static_cast<double>(combDelays[i]) / kSampleRate;
        // Chosen so that the passes within decaySeconds multiply to 0.001, which is -60 dB. A
        // delay of 557 with a decay of 1.2 s gives about 0.865 per pass. The decay must be above
        // zero.
        mCombs[i].feedback = std::pow(10.0, -3.0 * loopSeconds / decaySeconds);
    }
    for (int i = 0; i < 2; ++i) {
        mAllpasses[i].line.assign(allpassDelays[i], 0.0);
    }
}

double Reverb::Process(double x) {
    double sum = 0.0;
    for (Comb& c : mCombs) {
        // Read before it is overwritten, so the delay equals the line length. The result is the
        // reverb alone, without the dry input.
        const double out = c.line[c.at];
        c.store = out * (1.0 - mDamping) + c.store * mDamping;
        c.line[c.at] = x + c.store * c.feedback;
        c.at = (c.at + 1) % c.line.size();
        sum += out;
    }
    double y = sum * 0.25;
    for (Allpass& a : mAllpasses) {
        const double delayed = a.line[a.at];
        a.line[a.at] = y + delayed * 0.5;
        a.at = (a.at + 1) % a.line.size();
        y = delayed - y;
    }
    return y;
}

double RiseCos(double t, double seconds) {
    if (t <= 0.0) {
        return 0.0;
    }
    // Also covers a length of zero, which would otherwise divide by zero.
    if (t >= seconds) {
        return 1.0;
    }
    return 0.5 - 0.5 * std::cos(kPi * t / seconds);
}

double AttackDecay(double t, double attack, double tau) {
    if (t <= 0.0) {
        return 0.0;
    }
    if (t < attack) {
        return RiseCos(t, attack);
    }
    // Starts at 1 where the rise ends, so the two parts meet without a jump.
    return std::exp(-(t - attack) / tau);
}

double FallCos(double t, double start, double end) {
    if (t <= start) {
        return 1.0;
    }
    if (t >= end) {
        return 0.0;
    }
    return 0.5 + 0.5 * std::cos(kPi * (t - start) / (end - start));
}

double NoteHz(double midiNote) {
    // Twelve notes double the frequency: 81 gives 880 Hz.
    return 440.0 * std::pow(2.0, (midiNote - 69.0) / 12.0);
}

void MixInto(Buffer& target, const Buffer& source, std::size_t offset, double gain) {
    for (std::size_t i = 0; i < source.size() && offset + i < target.size(); ++i) {
        target[offset + i] += source[i] * gain;
    }
}

void MixIntoLoop(Buffer& target, const Buffer& source, std::size_t offset, double gain) {
    // The modulo below needs a non-empty target. With 10 frames, a source of 4 at offset 8 lands
    // on 8, 9, 0 and 1; a source longer than the target wraps repeatedly and adds up.
    if (target.empty()) {
        return;
    }
    for (std::size_t i = 0; i < source.size(); ++i) {
        target[(offset + i) % target.size()] += source[i] * gain;
    }
}

}  // namespace sound
