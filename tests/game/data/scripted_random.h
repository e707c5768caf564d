#pragma once
// A TableRandom that answers from scripts and records what it was asked, so tests can pin every draw.

#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "game/data/table_random.h"

class ScriptedRandom : public TableRandom {
public:
    // Each draw takes the next scripted value (clamped into the asked range); with no script left, the
    // lower end.
    std::deque<int> ints;
    std::deque<float> floats;
    // ProbJudger answers whether the percent is at least `probThreshold`.
    int probThreshold = 101;

    std::vector<std::pair<int, int>> intRanges;
    std::vector<int> probAsked;

    int RangeInt(int min, int max) override {
        intRanges.emplace_back(min, max);
        int value = min;
        if (!ints.empty()) {
            value = ints.front();
            ints.pop_front();
        }
        return value < min ? min : (value > max ? max : value);
    }
    float RangeFloat(float min, float max) override {
        float value = min;
        if (!floats.empty()) {
            value = floats.front();
            floats.pop_front();
        }
        return value < min ? min : (value > max ? max : value);
    }
    bool ProbJudger(int percent) override {
        probAsked.push_back(percent);
        return percent >= probThreshold;
    }
};
