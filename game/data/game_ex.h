#pragma once
// GameEx: helpers of the game's economy around BigValue.

#include <optional>
#include <string>

#include "game/data/big_value.h"

class GameEx {
public:
    // The integer part (truncated toward zero) of `bigValue` times `ft` rounded to 2 decimals (halves
    // to even): 100 x 0.35 gives "35", 12345 x 0.35 gives "4320", 100 x 0.004 gives "0". A factor that
    // rounds to 1 gives the value's text unchanged; one that rounds to 0 gives "0".
    // On failure (a value such as "1-2" that has no digits to multiply, or a factor that is not a
    // finite number) logs the error "BigValue count error: <rounded factor>" and returns "-1".
    // Callers that pay the result should use TryBigValueMultiplyDecimal, so a failure pays nothing.
    static std::string BigValueMultiplyDecimal(const BigValue& bigValue, float ft);

    // The same product, or nothing on failure (after the same error line).
    static std::optional<std::string> TryBigValueMultiplyDecimal(const BigValue& bigValue, float ft);
};
