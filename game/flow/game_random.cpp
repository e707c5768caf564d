#include "game/flow/game_random.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <utility>

#include "engine/core/random.h"
#include "framework/log/debuger.h"

namespace {

// Float draws take 24 random bits, as many as a float's mantissa holds.
constexpr int kFloatSteps = 1 << 24;

// Digits after the point of `value` written in its shortest round-trip form.
int ShortestDecimals(float value) {
    char buffer[64];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed);
    if (error != std::errc()) {
        return -1;
    }
    const std::string_view text(buffer, static_cast<std::size_t>(end - buffer));
    const std::size_t point = text.find('.');
    return point == std::string_view::npos ? 0 : static_cast<int>(text.size() - point - 1);
}

}  // namespace

GameRandom& GameRandom::Shared() {
    static GameRandom random;
    return random;
}

int GameRandom::Draw(int min, int max) {
    if (min > max) {
        std::swap(min, max);
    }
    return mSource != nullptr ? mSource->Range(min, max) : engine::Random::Range(min, max);
}

int GameRandom::RangeInt(int min, int max) {
    return Draw(min, max);
}

float GameRandom::RangeFloat(float min, float max) {
    if (!(min < max)) {
        return min;
    }
    const float step = static_cast<float>(Draw(0, kFloatSteps)) / static_cast<float>(kFloatSteps);
    const float value = min + (max - min) * step;
    return value > max ? max : value;
}

std::size_t GameRandom::Index(std::size_t count) {
    if (count == 0) {
        return 0;
    }
    const int last = count > static_cast<std::size_t>(INT32_MAX) ? INT32_MAX : static_cast<int>(count - 1);
    return static_cast<std::size_t>(Draw(0, last));
}

bool GameRandom::ProbJudger(int percent) {
    const float p0 = static_cast<float>(percent);
    // A chance of nothing never succeeds; the +1 of the threshold below would otherwise make 0 win.
    if (p0 <= 0.0f) {
        return false;
    }
    if (p0 >= 100.0f) {
        return true;
    }
    const float p = p0 / 100.0f;
    const int decimals = ShortestDecimals(p);
    // An int percentage below 100 has at most 2 decimals once divided by 100; 100^n must fit an int.
    if (decimals <= 0 || decimals > 4) {
        Debuger::LogError("prob type error");
        return false;
    }
    int scale = 1;
    for (int i = 0; i < decimals; ++i) {
        scale *= 100;
    }
    const float threshold = std::trunc(p * static_cast<float>(scale));
    return static_cast<float>(Draw(1, scale)) <= threshold + 1.0f;
}

std::optional<std::size_t> GameRandom::WeightedIndex(std::size_t count, std::span<const int> weights) {
    if (count == 0 || weights.size() != count) {
        if (weights.size() != count) {
            Debuger::LogError("lottery weights do not match the targets: ", weights.size(), " for ", count);
        }
        return std::nullopt;
    }
    const int r = Draw(1, 100);
    long long b = 1;
    for (std::size_t i = 0; i < count; ++i) {
        if (b <= r && r <= b + weights[i]) {
            return i;
        }
        b += weights[i];
    }
    return std::nullopt;
}
