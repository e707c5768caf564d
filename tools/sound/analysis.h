#pragma once
// Measurements that stand in for listening: level, loudness, DC, quiet ends and how a loop joins.
// Samples are in full-scale units (-1 .. 1; 16-bit samples divided by 32768).

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

namespace sound {

struct Analysis {
    double seconds = 0.0;
    double peak = 0.0;          // largest absolute sample
    double rms = 0.0;           // over the whole sound
    double shortTermRms = 0.0;  // loudest 300 ms window (the whole sound when shorter)
    double dcOffset = 0.0;      // mean sample
    double headPeak = 0.0;      // largest absolute sample in the first 0.5 ms
    double tailPeak = 0.0;      // largest absolute sample in the last 10 ms
    double firstSample = 0.0;
    double lastSample = 0.0;
    std::size_t fullScaleSamples = 0;  // samples at the 16-bit limits: clipped
};

Analysis Analyze(std::span<const double> samples, double sampleRate);

// How smoothly the end of a loop runs into its start.
struct LoopSeam {
    double seamStep = 0.0;     // |first - last|: the step a listener hears at the join
    double stepRms = 0.0;      // RMS of every step between neighbouring samples inside the loop
    double levelJumpDb = 0.0;  // RMS of the last 100 ms against the first 100 ms, in dB
};

LoopSeam MeasureLoopSeam(std::span<const double> samples, double sampleRate);

// Converts to full-scale units.
std::vector<double> ToUnit(std::span<const std::int16_t> samples);
double ToDb(double linear);

}  // namespace sound
