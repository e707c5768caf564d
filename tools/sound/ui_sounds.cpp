#include "tools/sound/ui_sounds.h"

#include <cmath>
#include <vector>

namespace sound {
namespace {

struct Partial {
    double ratio;  // frequency relative to the note
    double gain;
    double decay;  // time constant in seconds
};

// A struck note made of decaying partials: bells, chimes and coins differ only in their partials.
void AddStruck(Buffer& out, double start, double hz, double gain, const std::vector<Partial>& partials) {
    const std::size_t first = Frames(start);
    for (const Partial& p : partials) {
        const double w = 2.0 * kPi * hz * p.ratio / kSampleRate;
        if (hz * p.ratio >= 0.45 * kSampleRate) {
            continue;  // above what the file can hold
        }
        for (std::size_t i = first; i < out.size(); ++i) {
            const double t = TimeOf(i - first);
            if (t > 8.0 * p.decay) {
                break;
            }
            out[i] +=
                gain * p.gain * AttackDecay(t, 0.002, p.decay) * std::sin(w * static_cast<double>(i - first));
        }
    }
}

// Glockenspiel-like partials (the bar's inharmonic modes).
std::vector<Partial> Chime(double decay) {
    return {{1.0, 1.0, decay}, {2.756, 0.32, decay * 0.45}, {5.404, 0.1, decay * 0.2}};
}

// A coin's bright, nearly harmonic ring.
std::vector<Partial> Coin(double decay) {
    return {{1.0, 1.0, decay}, {2.0, 0.45, decay * 0.7}, {3.0, 0.2, decay * 0.5}, {4.2, 0.1, decay * 0.3}};
}

void FadeTail(Buffer& out, double fadeStart) {
    const double length = TimeOf(out.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] *= FallCos(TimeOf(i), fadeStart, length);
    }
}

}  // namespace

Buffer RenderUiClick() {
    Rng rng(0xC11C0001u);
    Buffer out(Frames(0.07));
    AddStruck(out, 0.001, 1750.0, 0.8, {{1.0, 1.0, 0.006}, {0.52, 0.6, 0.012}});
    Svf filter;
    for (std::size_t i = Frames(0.001); i < out.size(); ++i) {
        const double t = TimeOf(i) - 0.001;
        out[i] += 0.5 * AttackDecay(t, 0.0003, 0.0018) * filter.Process(rng.Noise(), 3000.0, 0.7).high;
    }
    return out;
}

Buffer RenderCoinCollect() {
    Buffer out(Frames(0.75));
    AddStruck(out, 0.002, NoteHz(83), 0.7, Coin(0.09));  // B5
    AddStruck(out, 0.075, NoteHz(88), 0.8, Coin(0.22));  // E6
    FadeTail(out, 0.5);
    return out;
}

Buffer RenderLevelUp() {
    Rng rng(0x1E7E1001u);
    Buffer out(Frames(1.4));
    const double notes[] = {72, 76, 79, 84};  // C5 E5 G5 C6
    for (int k = 0; k < 4; ++k) {
        const double decay = k == 3 ? 0.45 : 0.16;
        AddStruck(out, 0.002 + 0.085 * k, NoteHz(notes[k]), 0.6, Chime(decay));
        AddStruck(out, 0.002 + 0.085 * k, NoteHz(notes[k]) * 1.004, 0.25, Chime(decay));  // shimmer
    }
    // A soft rising glitter under the arpeggio.
    Svf filter;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double hz = 2000.0 * std::pow(3.0, std::min(1.0, t / 0.6));
        out[i] += 0.08 * RiseCos(t, 0.25) * FallCos(t, 0.35, 0.9) * filter.Process(rng.Noise(), hz, 4.0).band;
    }
    FadeTail(out, 1.0);
    return out;
}

Buffer RenderLetterArrive() {
    Buffer out(Frames(1.5));
    AddStruck(out, 0.002, NoteHz(88), 0.6, Chime(0.35));  // E6
    AddStruck(out, 0.19, NoteHz(81), 0.7, Chime(0.5));    // A5
    AddStruck(out, 0.19, NoteHz(93), 0.12, Chime(0.3));   // A6, a faint sparkle above
    FadeTail(out, 1.1);
    return out;
}

Buffer RenderPaperSwish() {
    Rng rng(0x5A15C001u);
    const double length = 0.42;
    Buffer out(Frames(length));
    Svf filter;
    OnePoleLowpass crinkle;
    Rng crinkleNoise(rng.Next());
    for (std::size_t i = 0; i < out.size(); ++i) {
        const double t = TimeOf(i);
        const double u = t / length;
        // The sweep of air rises then settles as the paper passes.
        const double hz = 900.0 + 3000.0 * std::sin(kPi * std::min(1.0, u * 1.2));
        const double texture = 1.0 + 3.0 * crinkle.Process(crinkleNoise.Noise(), 60.0);
        const double env = RiseCos(t, 0.13) * FallCos(t, 0.16, length);
        out[i] = env * texture * filter.Process(rng.Noise(), hz, 1.3).band;
    }
    return out;
}

Buffer RenderUnlockFanfare() {
    const double length = 1.7;
    Buffer out(Frames(length));
    const double notes[] = {67, 72, 76, 79};  // G4 C5 E5 G5
    const double starts[] = {0.002, 0.12, 0.24, 0.36};
    for (int k = 0; k < 4; ++k) {
        const bool last = k == 3;
        const double end = last ? length - 0.05 : starts[k] + 0.16;
        const double hz = NoteHz(notes[k]);
        double phase = 0.0;
        for (std::size_t i = Frames(starts[k]); i < Frames(end); ++i) {
            const double t = TimeOf(i) - starts[k];
            const double vibrato =
                last ? 1.0 + 0.004 * RiseCos(t - 0.25, 0.3) * std::sin(2 * kPi * 5.5 * t) : 1.0;
            phase += 2.0 * kPi * hz * vibrato / kSampleRate;
            // Brass: a saw-like tone whose brightness blooms on the attack and then relaxes.
            const double brightness = 2.0 + 5.0 * AttackDecay(t, 0.03, 0.12);
            double tone = 0.0;
            for (int n = 1; n <= 10 && hz * n < 0.45 * kSampleRate; ++n) {
                tone += std::exp(-n / brightness) / n * std::sin(n * phase);
            }
            const double env =
                RiseCos(t, 0.015) * FallCos(t, end - starts[k] - (last ? 0.6 : 0.05), end - starts[k]);
            out[i] += 0.5 * env * tone;
        }
    }
    // The chord rings on under the last note, and a chime marks the unlock.
    for (double note : {72.0, 76.0}) {
        AddStruck(out, 0.36, NoteHz(note), 0.12, {{1.0, 1.0, 0.6}, {2.0, 0.3, 0.3}});
    }
    AddStruck(out, 0.36, NoteHz(91), 0.25, Chime(0.4));   // G6
    AddStruck(out, 0.48, NoteHz(96), 0.15, Chime(0.35));  // C7
    Reverb reverb(1.0, 0.5);
    for (double& x : out) {
        x += 0.2 * reverb.Process(x);
    }
    FadeTail(out, length - 0.3);
    return out;
}

}  // namespace sound
