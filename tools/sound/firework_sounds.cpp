#include "tools/sound/firework_sounds.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

// A low sine "thump" whose pitch falls from `fromHz` to `toHz`, as air pushed out by a charge.
void AddThump(Buffer& out, double start, double fromHz, double toHz, double tau, double gain) {
    double phase = 0.0;
    const double sweep = 0.6 * tau;
    for (std::size_t i = Frames(start); i < out.size(); ++i) {
        const double t = TimeOf(i) - start;
        const double hz = toHz + (fromHz - toHz) * std::exp(-t / sweep);
        phase += 2.0 * kPi * hz / kSampleRate;
        const double env = AttackDecay(t, 0.003, tau);
        if (t > 10.0 * tau) {
            break;
        }
        out[i] += gain * env * (std::sin(phase) + 0.25 * std::sin(2.0 * phase));
    }
}

// A burst of noise through a band-pass whose centre moves from `fromHz` to `toHz` along `shape`
// (0 = at once ... larger = later); `envelope(t)` shapes it.
template <class Envelope>
void AddNoiseBand(Buffer& out, Rng& rng, double start, double length, double fromHz, double toHz, double q,
                  double gain, Envelope envelope) {
    Svf filter;
    const std::size_t first = Frames(start);
    const std::size_t last = std::min(out.size(), first + Frames(length));
    for (std::size_t i = first; i < last; ++i) {
        const double t = TimeOf(i) - start;
        const double u = t / length;
        const double hz = fromHz * std::pow(toHz / fromHz, u);
        out[i] += gain * envelope(t) * filter.Process(rng.Noise(), hz, q).band;
    }
}

// Tiny sparks: `count` pops whose times follow `density`, each a millisecond or two of bright noise.
template <class Density>
void AddPops(Buffer& out, Rng& rng, double start, double end, double ratePerSecond, double gain,
             Density density) {
    const std::size_t first = Frames(start);
    const std::size_t last = std::min(out.size(), Frames(end));
    for (std::size_t i = first; i < last; ++i) {
        const double t = TimeOf(i);
        if (rng.Uniform() >= ratePerSecond * density(t) / kSampleRate) {
            continue;
        }
        const double centre = rng.Uniform(2200.0, 7000.0);
        const double level = gain * rng.Uniform(0.25, 1.0);
        const double tau = rng.Uniform(0.0006, 0.0025);
        Svf filter;
        for (std::size_t k = 0; k < Frames(8 * tau) && i + k < out.size(); ++k) {
            const double env = AttackDecay(TimeOf(k), 0.0002, tau);
            out[i + k] += level * env * filter.Process(rng.Noise(), centre, 2.0).band * 3.0;
        }
    }
}

// Fizz: bright noise whose level blinks at `strobeHz` (a strobe star), inside `envelope`.
template <class Envelope>
void AddFizz(Buffer& out, Rng& rng, double start, double end, double strobeHz, double gain,
             Envelope envelope) {
    Svf filter;
    OnePoleLowpass blinkSmoother;
    const std::size_t first = Frames(start);
    const std::size_t last = std::min(out.size(), Frames(end));
    double blinkPhase = rng.Uniform();
    for (std::size_t i = first; i < last; ++i) {
        const double t = TimeOf(i);
        blinkPhase += strobeHz * (1.0 + 0.15 * std::sin(2.0 * kPi * 0.7 * t)) / kSampleRate;
        const double on = std::fmod(blinkPhase, 1.0) < 0.35 ? 1.0 : 0.15;
        const double blink = blinkSmoother.Process(on, 120.0);
        const double hiss = filter.Process(rng.Noise(), 4200.0, 0.9).high;
        out[i] += gain * envelope(t) * blink * hiss;
    }
}

// Echo and room: the dry sound plus a reverb tail and one late echo off the far shore.
void AddSpace(Buffer& out, double decay, double damping, double wet, double echoDelay, double echoGain) {
    Reverb reverb(decay, damping);
    OnePoleLowpass echoTone;
    const Buffer dry = out;
    const std::size_t echo = Frames(echoDelay);
    for (std::size_t i = 0; i < out.size(); ++i) {
        double y = dry[i] + wet * reverb.Process(dry[i]);
        if (i >= echo) {
            y += echoGain * echoTone.Process(dry[i - echo], 900.0);
        }
        out[i] = y;
    }
}

Buffer Whistle(int n, Rng& rng) {
    const double length = 1.25 + 0.15 * n;
    Buffer out(Frames(length));
    AddThump(out, 0.004, 150.0, 60.0, 0.05, 0.5);
    AddNoiseBand(out, rng, 0.004, 0.15, 900.0, 500.0, 0.8, 0.9,
                 [](double t) { return AttackDecay(t, 0.002, 0.035); });

    const double from = 760.0 + 90.0 * n;
    const double to = from * (3.0 + 0.35 * n);
    const double start = 0.06;
    const double whistleLength = length - start - 0.05;
    const double warbleHz = 6.0 + 1.5 * n;
    double phase = 0.0;
    Svf breath;
    for (std::size_t i = Frames(start); i < out.size(); ++i) {
        const double t = TimeOf(i) - start;
        const double u = std::min(1.0, t / whistleLength);
        const double hz =
            from * std::pow(to / from, std::pow(u, 0.75)) * (1.0 + 0.012 * std::sin(2 * kPi * warbleHz * t));
        phase += 2.0 * kPi * hz / kSampleRate;
        const double env =
            RiseCos(t, 0.08) * FallCos(t, whistleLength - 0.3, whistleLength) * (1.0 - 0.45 * u);
        const double tone = std::sin(phase) + 0.22 * std::sin(2.0 * phase) + 0.06 * std::sin(3.0 * phase);
        const double air = breath.Process(rng.Noise(), hz, 7.0).band;
        out[i] += 0.45 * env * (tone + 1.6 * air);
    }
    AddSpace(out, 0.9, 0.5, 0.18, 0.3, 0.0);
    return out;
}

Buffer Whoosh(int n, Rng& rng) {
    const double length = 0.95 + 0.12 * n;
    Buffer out(Frames(length));
    AddThump(out, 0.004, 120.0, 50.0, 0.06, 0.55);
    // The rocket's exhaust: bright when it leaves, darker as it climbs away, sputtering.
    OnePoleLowpass sputter;
    Rng sputterNoise(rng.Next());
    const double rushLength = length - 0.02;
    AddNoiseBand(out, rng, 0.006, rushLength, 3200.0 + 300.0 * n, 700.0 + 100.0 * n, 1.1, 1.1, [&](double t) {
        const double flutter = 1.0 + 2.5 * sputter.Process(sputterNoise.Noise(), 30.0);
        return AttackDecay(t, 0.1, 0.35 + 0.05 * n) * FallCos(t, rushLength - 0.25, rushLength) * flutter;
    });
    AddNoiseBand(out, rng, 0.006, 0.5, 400.0, 200.0, 0.7, 0.8,
                 [](double t) { return AttackDecay(t, 0.01, 0.12); });
    AddSpace(out, 1.0, 0.55, 0.15, 0.35, 0.0);
    return out;
}

Buffer MortarThump(int n, Rng& rng) {
    const double length = 0.8 + 0.1 * n;
    Buffer out(Frames(length));
    AddThump(out, 0.004, 130.0 - 10.0 * n, 45.0, 0.11, 1.0);
    // The pop of the tube.
    AddNoiseBand(out, rng, 0.004, 0.12, 2400.0, 900.0, 0.7, 1.2,
                 [](double t) { return AttackDecay(t, 0.0015, 0.02); });
    // The shell rushing up.
    const double rush = length - 0.1;
    AddNoiseBand(out, rng, 0.05, rush, 600.0, 1900.0 + 200.0 * n, 2.0, 0.35,
                 [rush](double t) { return RiseCos(t, 0.15) * FallCos(t, 0.2, rush); });
    AddSpace(out, 1.1, 0.6, 0.22, 0.28, 0.12);
    return out;
}

}  // namespace

Buffer RenderLaunch(int variant) {
    Rng rng(0x1A0C0000u + static_cast<std::uint64_t>(variant));
    const int n = variant / 3;  // 0, 1, 2: a touch longer and higher each time
    switch (variant % 3) {
        case 0:
            return Whistle(n, rng);
        case 1:
            return Whoosh(n, rng);
        default:
            return MortarThump(n, rng);
    }
}

Buffer RenderBurst(int variant) {
    Rng rng(0xB0000000u + static_cast<std::uint64_t>(variant));
    const int size = variant / 3;     // 0 small ... 3 huge
    const int flavour = variant % 3;  // 0 plain, 1 crackling, 2 fizzing
    const double s = size;
    const double length = 1.3 + 0.65 * s;
    Buffer out(Frames(length));

    // Phone speakers barely reach below 200 Hz, so the thump is kept moderate and the crack and roar
    // carry the bang.
    AddThump(out, 0.004, 95.0 - 12.0 * s, 40.0 - 3.0 * s, 0.12 + 0.07 * s, 0.55);
    // The crack: a few milliseconds of broadband noise.
    AddNoiseBand(out, rng, 0.004, 0.1, 3500.0, 2500.0, 0.5, 1.8 - 0.1 * s,
                 [s](double t) { return AttackDecay(t, 0.0008, 0.008 + 0.004 * s); });
    // The body: a roar that darkens as it dies.
    AddNoiseBand(out, rng, 0.004, length - 0.05, 1800.0 - 250.0 * s, 160.0, 0.6, 1.7,
                 [s](double t) { return AttackDecay(t, 0.004, 0.18 + 0.12 * s); });

    const double tailStart = 0.18 + 0.05 * s;
    const double tailEnd = length - 0.25;
    if (flavour == 1) {
        AddPops(out, rng, tailStart, tailEnd, 70.0 + 25.0 * s, 0.35, [&](double t) {
            return RiseCos(t - tailStart, 0.15) * FallCos(t, tailStart + 0.3, tailEnd);
        });
    } else if (flavour == 2) {
        AddFizz(out, rng, tailStart, tailEnd, 11.0 + 2.0 * s, 0.28, [&](double t) {
            return RiseCos(t - tailStart, 0.12) * FallCos(t, tailStart + 0.25, tailEnd);
        });
    }
    // Bigger shells echo longer and later off the far shore.
    AddSpace(out, 1.2 + 0.5 * s, 0.45, 0.35, 0.22 + 0.07 * s, 0.3);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] *= FallCos(TimeOf(i), length - 0.6, length);
    }
    return out;
}

Buffer RenderCrackle() {
    Rng rng(0xC4AC0001u);
    const double length = 2.2;
    Buffer out(Frames(length));
    AddPops(out, rng, 0.01, length - 0.15, 160.0, 0.9, [](double t) {
        // A quick swell, then the sparks die out one by one.
        return RiseCos(t, 0.12) * std::exp(-std::max(0.0, t - 0.25) / 0.6);
    });
    AddSpace(out, 0.9, 0.4, 0.25, 0.2, 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] *= FallCos(TimeOf(i), length - 0.4, length);
    }
    return out;
}

Buffer RenderStrobeFizz() {
    Rng rng(0xF1220001u);
    const double length = 2.0;
    Buffer out(Frames(length));
    AddFizz(out, rng, 0.005, length, 9.0, 1.0,
            [length](double t) { return RiseCos(t, 0.08) * FallCos(t, 0.6, length - 0.05); });
    AddSpace(out, 0.7, 0.5, 0.2, 0.2, 0.0);
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] *= FallCos(TimeOf(i), length - 0.3, length);
    }
    return out;
}

}  // namespace sound
