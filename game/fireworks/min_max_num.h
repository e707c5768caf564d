#pragma once
// MinMaxNum: a range of two floats. The launcher picks uniformly inside its launch-angle and
// launch-speed ranges, and the player's launcher interpolates its speed range by press progress.

struct MinMaxNum {
    float min = 0.0f;
    float max = 0.0f;
};
