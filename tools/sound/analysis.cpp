/*
 * Measures a rendered sound in plain numbers, so that level, offset, edges and loop joins can be
 * compared without hearing it. Analyze and MeasureLoopSeam both build on the peak and RMS helpers
 * and keep no state between calls. Input too short to measure gives a result of zeros.
 */
#include "tools/sound/analysis.h"

#include <algorithm>
#include <cmath>

namespace sound {
namespace {

double PeakOf(std::span<const double> s) {
    double peak = 0.0;
    for (double x : s) {
        peak = std::max(peak, std::abs(x));
    }
    return peak;
}

double RmsOf(std::span<const double> s) {
    if (s.empty()) {
        return 0.0;
    }
    double sum = 0.0;
    for (double x : s) {
        sum += x * x;
    }
    return std::sqrt(sum / static_cast<double>(s.size()));
}

}  // namespace

// The floor keeps silence finite: 0 gives -240 dB instead of minus infinity.
double ToDb(double linear) {
    return 20.0 * std::log10(std::max(linear, 1e-12));
}

std::vector<double> ToUnit(std::span<const std::int16_t> samples) {
    std::vector<double> out(samples.size());
    std::transform(samples.begin(), samples.end(), out.begin(), [](std::int16_t s) { return s / 32768.0; });
    return out;
}

Analysis Analyze(std::span<const double> s, double sampleRate) {
    Analysis a;
    if (s.empty()) {
        return a;
    }
    const std::size_t n = s.size();
    a.seconds = static_cast<double>(n) / sampleRate;
    a.peak = PeakOf(s);
    a.rms = RmsOf(s);
    double sum = 0.0;
    for (double x : s) {
        sum += x;
        // The threshold catches 32767 and -32767 as well as -32768, which ToUnit maps to exactly
        // -1.
        if (std::abs(x) >= 32767.0 / 32768.0) {
            ++a.fullScaleSamples;
        }
    }
    a.dcOffset = sum / static_cast<double>(n);

    // Sliding window of squares, stepping 5 ms.
    const auto window = std::min(n, static_cast<std::size_t>(0.3 * sampleRate));
    const auto hop = std::max<std::size_t>(1, static_cast<std::size_t>(0.005 * sampleRate));
    for (std::size_t start = 0; start + window <= n; start += hop) {
        a.shortTermRms = std::max(a.shortTermRms, RmsOf(s.subspan(start, window)));
    }
    // The hops can stop short of the end, so one more window is aligned to it. At 22050 Hz, 7000
    // samples give windows of 6615 at 0, 110, 220 and 330, which miss the last 55 samples; this
    // one starts at 385.
    a.shortTermRms = std::max(a.shortTermRms, RmsOf(s.subspan(n - window, window)));

    const auto head = std::min(n, std::max<std::size_t>(1, static_cast<std::size_t>(0.0005 * sampleRate)));
    const auto tail = std::min(n, static_cast<std::size_t>(0.010 * sampleRate));
    a.headPeak = PeakOf(s.first(head));
    a.tailPeak = PeakOf(s.last(tail));
    a.firstSample = s.front();
    a.lastSample = s.back();
    return a;
}

LoopSeam MeasureLoopSeam(std::span<const double> s, double sampleRate) {
    LoopSeam seam;
    if (s.size() < 2) {
        return seam;
    }
    // Meaningful next to stepRms: a join is smooth when its step is no larger than the usual steps
    // inside the loop.
    seam.seamStep = std::abs(s.front() - s.back());
    double sum = 0.0;
    for (std::size_t i = 1; i < s.size(); ++i) {
        const double step = s[i] - s[i - 1];
        sum += step * step;
    }
    seam.stepRms = std::sqrt(sum / static_cast<double>(s.size() - 1));
    // Capped at half the sound so that the two edges never overlap. An end at RMS 0.2 against a
    // start at 0.1 gives about +6 dB.
    const auto edge = std::min(s.size() / 2, static_cast<std::size_t>(0.1 * sampleRate));
    seam.levelJumpDb = ToDb(RmsOf(s.last(edge))) - ToDb(RmsOf(s.first(edge)));
    return seam;
}

}  // namespace sound
