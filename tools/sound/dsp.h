#pragma once
// Building blocks of the sound generator: a seedable random source, filters, a small reverb and
// envelope shapes. Everything works on double samples at one rate and is deterministic: the same
// calls with the same seed give the same samples on every run.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace sound {

using Buffer = std::vector<double>;

// Every sound the generator makes is 22050 frames per second, mono.
constexpr double kSampleRate = 22050.0;
constexpr double kPi = 3.14159265358979323846;

inline std::size_t Frames(double seconds) {
    return static_cast<std::size_t>(std::lround(seconds * kSampleRate));
}
inline double TimeOf(std::size_t frame) {
    return static_cast<double>(frame) / kSampleRate;
}

// SplitMix64: small, fast and fully specified, so the output never depends on the standard
// library's generators.
class Rng {
public:
    explicit Rng(std::uint64_t seed) : mState(seed) {}
    std::uint64_t Next();
    double Uniform();                              // [0, 1)
    double Uniform(double low, double high);       // [low, high)
    double Noise() { return Uniform(-1.0, 1.0); }  // white noise sample

private:
    std::uint64_t mState;
};

// Topology-preserving state-variable filter: stays stable while its cutoff moves every sample, which
// sweeps need.
class Svf {
public:
    struct Out {
        double low;
        double band;
        double high;
    };
    Out Process(double x, double cutoffHz, double q);

private:
    double mIc1 = 0.0;
    double mIc2 = 0.0;
};

class OnePoleLowpass {
public:
    double Process(double x, double cutoffHz);

private:
    double mY = 0.0;
};

// Removes DC and sub-audio rumble (one-pole high-pass).
class DcBlocker {
public:
    explicit DcBlocker(double cutoffHz = 20.0);
    double Process(double x);

private:
    double mR;
    double mX1 = 0.0;
    double mY1 = 0.0;
};

// A mono Schroeder reverb (four damped combs into two all-passes) for the night-sky tails. `decay` is
// the time in seconds for the tail to fall by 60 dB; `damping` (0..1) darkens it over time.
class Reverb {
public:
    Reverb(double decaySeconds, double damping);
    double Process(double x);

private:
    struct Comb {
        Buffer line;
        std::size_t at = 0;
        double feedback = 0.0;
        double store = 0.0;
    };
    struct Allpass {
        Buffer line;
        std::size_t at = 0;
    };
    Comb mCombs[4];
    Allpass mAllpasses[2];
    double mDamping;
};

// Envelope shapes of time t in seconds.
// A raised-cosine rise from 0 to 1 over `seconds` (1 after it).
double RiseCos(double t, double seconds);
// Rises over `attack`, then falls exponentially with time constant `tau`.
double AttackDecay(double t, double attack, double tau);
// 1 until `start`, then a raised-cosine fall to 0 at `end`.
double FallCos(double t, double start, double end);

// Equal-tempered pitch of a MIDI note number (69 = A4 = 440 Hz).
double NoteHz(double midiNote);

// Adds `source` × `gain` into `target` starting at frame `offset`; samples past the end are dropped.
void MixInto(Buffer& target, const Buffer& source, std::size_t offset, double gain);
// The same, but wrapping past the end to the start: for loops, whose end must join their start.
void MixIntoLoop(Buffer& target, const Buffer& source, std::size_t offset, double gain);

}  // namespace sound
