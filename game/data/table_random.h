#pragma once
// The random draws the table lookups need (cloud waves, finding a firework, picking a postcard). The
// game manager's one seedable generator implements it, so a headless run repeats exactly.

class TableRandom {
public:
    virtual ~TableRandom() = default;

    // A uniform integer from `min` to `max`, both included (`min` <= `max`).
    virtual int RangeInt(int min, int max) = 0;
    // A uniform float from `min` to `max`, both included (`min` <= `max`).
    virtual float RangeFloat(float min, float max) = 0;
    // True with roughly `percent` percent chance; always true from 100 on (the game manager's
    // ProbJudger).
    virtual bool ProbJudger(int percent) = 0;
};
