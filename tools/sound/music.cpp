#include "tools/sound/music.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace sound {
namespace {

struct Chord {
    double bass;                  // MIDI note
    std::array<double, 4> upper;  // MIDI notes of the pad
    double bell;                  // MIDI note of the distant bell
};

// D major, moving gently: Dmaj9 - Bm11 - G6/9 - Asus - F#m7 - Bm7 - Em9 - A7sus4, then back home.
constexpr std::array<Chord, 8> kProgression = {{
    {38, {54, 57, 61, 64}, 78},
    {35, {54, 57, 62, 64}, 74},
    {43, {54, 59, 62, 64}, 76},
    {45, {57, 59, 62, 64}, 73},
    {42, {57, 61, 64, 66}, 81},
    {47, {54, 57, 62, 66}, 78},
    {40, {55, 59, 62, 66}, 79},
    {45, {55, 57, 62, 64}, 76},
}};

// Runs a stateful per-sample process around the loop twice and keeps the second lap, so its state at
// the start equals its state at the end.
template <class Process>
void AroundTheLoop(Buffer& s, Process process) {
    const Buffer input = s;
    for (int lap = 0; lap < 2; ++lap) {
        for (std::size_t i = 0; i < input.size(); ++i) {
            s[i] = process(input[i], i);
        }
    }
}

// One pad note: three slightly detuned voices of a soft, rounded tone.
Buffer PadNote(double midi, double seconds, double attack, double release, Rng& rng) {
    Buffer note(Frames(seconds));
    const double hz = NoteHz(midi);
    const double detune[3] = {-0.0035, 0.0, 0.0035};
    for (double d : detune) {
        double phase = rng.Uniform(0.0, 2.0 * kPi);
        const double swayHz = rng.Uniform(0.08, 0.2);
        const double swayPhase = rng.Uniform(0.0, 2.0 * kPi);
        for (std::size_t i = 0; i < note.size(); ++i) {
            const double t = TimeOf(i);
            phase += 2.0 * kPi * hz * (1.0 + d) / kSampleRate;
            const double sway = 1.0 + 0.2 * std::sin(2.0 * kPi * swayHz * t + swayPhase);
            const double tone = std::sin(phase) + 0.3 * std::sin(2.0 * phase) + 0.1 * std::sin(3.0 * phase) +
                                0.04 * std::sin(4.0 * phase);
            note[i] += sway * tone * RiseCos(t, attack) * FallCos(t, seconds - release, seconds);
        }
    }
    return note;
}

Buffer BassNote(double midi, double seconds) {
    Buffer note(Frames(seconds));
    const double w = 2.0 * kPi * NoteHz(midi) / kSampleRate;
    for (std::size_t i = 0; i < note.size(); ++i) {
        const double t = TimeOf(i);
        const double x = w * static_cast<double>(i);
        note[i] =
            (std::sin(x) + 0.35 * std::sin(2.0 * x)) * RiseCos(t, 0.6) * FallCos(t, seconds - 1.5, seconds);
    }
    return note;
}

Buffer BellNote(double midi) {
    Buffer note(Frames(3.0));
    const double hz = NoteHz(midi);
    const double ratios[3] = {1.0, 2.0, 3.01};
    const double gains[3] = {1.0, 0.25, 0.08};
    for (int p = 0; p < 3; ++p) {
        const double w = 2.0 * kPi * hz * ratios[p] / kSampleRate;
        for (std::size_t i = 0; i < note.size(); ++i) {
            const double t = TimeOf(i);
            note[i] += gains[p] * AttackDecay(t, 0.004, 0.7 / (1.0 + p)) * FallCos(t, 2.5, 3.0) *
                       std::sin(w * static_cast<double>(i));
        }
    }
    return note;
}

// The sea: waves that swell and wash back, each a slow surge of dark noise with foam at the crest.
Buffer SeaBed(std::size_t frames, Rng& rng) {
    const double loopSeconds = TimeOf(frames);
    // A whole number of waves per loop, so the swell itself loops.
    const int waves = std::max(1, static_cast<int>(std::lround(loopSeconds / 6.5)));
    std::vector<double> strength(static_cast<std::size_t>(waves));
    for (double& s : strength) {
        s = rng.Uniform(0.65, 1.0);
    }
    Buffer noise(frames);
    for (double& x : noise) {
        x = rng.Noise();
    }
    Buffer swell(frames);
    for (std::size_t i = 0; i < frames; ++i) {
        const double position = TimeOf(i) / loopSeconds * waves;
        const auto wave = static_cast<std::size_t>(position) % strength.size();
        const double u = position - std::floor(position);
        // Slow rise over 60 % of the wave, quicker wash back; smooth at both ends of the wave.
        const double shape =
            u < 0.6 ? 0.5 - 0.5 * std::cos(kPi * u / 0.6) : 0.5 + 0.5 * std::cos(kPi * (u - 0.6) / 0.4);
        // The next wave's strength takes over gradually, so the level never steps.
        const double next = strength[(wave + 1) % strength.size()];
        swell[i] = (strength[wave] * (1.0 - u) + next * u) * (0.15 + 0.85 * shape * shape);
    }
    Buffer bed = noise;
    Svf body;
    Svf foam;
    AroundTheLoop(bed, [&](double x, std::size_t i) {
        const double level = swell[i];
        const double dark = body.Process(x, 250.0 + 650.0 * level, 0.6).low;
        const double bright = foam.Process(x, 2500.0, 0.7).band;
        return level * dark + 0.25 * level * level * level * bright;
    });
    return bed;
}

}  // namespace

Buffer RenderNightSeaLoop(const MusicShape& shape) {
    Rng rng(0x5EA10001u);
    const int chords = std::max(1, shape.chords);
    const double chordSeconds = std::max(1.0, shape.chordSeconds);
    Buffer pad(Frames(chords * chordSeconds));
    Buffer bells(pad.size());

    for (int c = 0; c < chords; ++c) {
        const Chord& chord = kProgression[static_cast<std::size_t>(c) % kProgression.size()];
        const std::size_t start = Frames(c * chordSeconds);
        // Notes ring on into the next chord so the changes blend.
        const double ring = chordSeconds + 1.8;
        for (double note : chord.upper) {
            MixIntoLoop(pad, PadNote(note, ring, 1.4, 2.2, rng), start, 0.16);
        }
        MixIntoLoop(pad, BassNote(chord.bass, ring), start, 0.3);
        MixIntoLoop(bells, BellNote(chord.bell), start + Frames(chordSeconds * 0.45), 0.1);
    }

    Buffer music = pad;
    for (std::size_t i = 0; i < music.size(); ++i) {
        music[i] += bells[i];
    }
    OnePoleLowpass warmth;
    Reverb reverb(3.0, 0.6);
    AroundTheLoop(music, [&](double x, std::size_t) {
        const double soft = warmth.Process(x, 2200.0);
        return soft + 0.45 * reverb.Process(soft);
    });

    const Buffer sea = SeaBed(music.size(), rng);
    for (std::size_t i = 0; i < music.size(); ++i) {
        music[i] += 0.55 * sea[i];
    }
    return music;
}

}  // namespace sound
