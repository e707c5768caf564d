#include "game/data/game_ex.h"

#include <cmath>
#include <cstdint>
#include <stdexcept>

#include "framework/log/debuger.h"
#include "game/data/big_value_float.h"

namespace {

// From 2^23 on every float is a whole number, so rounding to 2 decimals leaves it unchanged and the
// factor's digits are exactly those of the float.
constexpr float kWholeFloats = 8388608.0f;

std::string Product(const BigValue& bigValue, float ft, double rounded) {
    if (!std::isfinite(rounded)) {
        throw std::invalid_argument("factor is not a finite number");
    }
    if (rounded == 0.0) {
        return "0";
    }
    if (rounded == 1.0) {
        return bigValue.ToString();
    }
    if (std::fabs(ft) >= kWholeFloats) {
        return bigValue * BigValue(BigValueFloat::WholeText(ft));
    }
    // rounded = hundredths / 100 exactly as decimals: multiply by the digits, then drop two places.
    const auto hundredths = static_cast<std::int64_t>(std::rint(static_cast<double>(ft) * 100.0));
    std::string product = bigValue * BigValue(std::to_string(hundredths));
    const bool negative = !product.empty() && product[0] == '-';
    const std::size_t digits = product.size() - (negative ? 1 : 0);
    if (digits <= 2) {
        return "0";  // |product| < 100: the integer part is 0
    }
    product.resize(product.size() - 2);
    return product;
}

}  // namespace

std::optional<std::string> GameEx::TryBigValueMultiplyDecimal(const BigValue& bigValue, float ft) {
    const double rounded = BigValueFloat::RoundTo2(ft);
    try {
        return Product(bigValue, ft, rounded);
    } catch (const std::exception&) {
        Debuger::LogError("BigValue count error: ", BigValueFloat::FormatGeneral(rounded));
        return std::nullopt;
    }
}

std::string GameEx::BigValueMultiplyDecimal(const BigValue& bigValue, float ft) {
    return TryBigValueMultiplyDecimal(bigValue, ft).value_or("-1");
}
