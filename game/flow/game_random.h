#pragma once
// GameRandom: the game's random draws (the letter and cloud draws, finding a firework), all on the one
// seedable generator engine::Random, so a headless run with the same seed repeats exactly.
//
//   if (GameRandom::Shared().ProbJudger(35)) { ... }                 // 3501 chances in 10000
//   std::optional<int> type = GameRandom::Shared().Lottery<int>(types, weights);
//
// Contracts:
// - Every draw is one call of Source::Range(min, max) (both ends included); the default source is
//   engine::Random. A test installs its own source with SetSource and removes it with SetSource(null).
// - ProbJudger(p): false for p <= 0 without drawing; true for p >= 100 without drawing; otherwise one
//   draw r of 1 .. 100^n, where n is the number of decimals of p / 100 written in its shortest form as a
//   32-bit float, and true when r <= trunc(p / 100 * 100^n, in single precision) + 1. So 10 succeeds
//   for 11 draws of 100, 35 for 3501 of 10000.
// - Lottery(targets, weights): one draw r of 1 .. 100; the first target i with b <= r <= b + weight[i]
//   wins, b starting at 1 and growing by each weight (so [50, 50] gives the first for 1 .. 51). Nothing
//   when no interval holds r, when the lists are empty, or when they differ in length (logged).
//   Lottery(targets) draws an index uniformly; nothing for an empty list.
// - RangeInt / RangeFloat include both ends.
// - Main thread only.

#include <cstddef>
#include <optional>
#include <span>

#include "game/data/table_random.h"

class GameRandom final : public TableRandom {
public:
    class Source {
    public:
        virtual ~Source() = default;
        // A uniform integer from `min` to `max`, both included (`min` <= `max`).
        virtual int Range(int min, int max) = 0;
    };

    static GameRandom& Shared();

    // The source of every draw; null restores engine::Random. The source must outlive its use.
    void SetSource(Source* source) { mSource = source; }

    int RangeInt(int min, int max) override;
    float RangeFloat(float min, float max) override;
    bool ProbJudger(int percent) override;
    std::size_t Index(std::size_t count);

    template <class T>
    std::optional<T> Lottery(std::span<const T> targets, std::span<const int> weights) {
        const std::optional<std::size_t> index = WeightedIndex(targets.size(), weights);
        return index ? std::optional<T>(targets[*index]) : std::nullopt;
    }
    template <class T>
    std::optional<T> Lottery(std::span<const T> targets) {
        if (targets.empty()) {
            return std::nullopt;
        }
        return targets[Index(targets.size())];
    }

    // The index Lottery(targets, weights) picks for `count` targets.
    std::optional<std::size_t> WeightedIndex(std::size_t count, std::span<const int> weights);

private:
    int Draw(int min, int max);

    Source* mSource = nullptr;
};
