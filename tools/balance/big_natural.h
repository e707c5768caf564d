#pragma once
// A non-negative integer of any size for the balance generator: exact multiplication and division by
// small numbers, and its decimal text. Enough to grow costs level by level without rounding drift.

#include <cstdint>
#include <string>
#include <vector>

class BigNatural {
public:
    BigNatural() = default;
    explicit BigNatural(std::uint64_t value);

    // this = this * factor.
    BigNatural& MulSmall(std::uint32_t factor);
    // this = floor(this / divisor); divisor > 0.
    BigNatural& DivSmall(std::uint32_t divisor);
    // 10 to the power `exponent`.
    static BigNatural Pow10(unsigned exponent);

    // Decimal digits without leading zeros ("0" for zero).
    std::string ToString() const;

private:
    void Trim();

    std::vector<std::uint32_t> mLimbs;  // base 10^9, least significant first; empty for zero
};

// `digits` (a decimal text without sign) rounded half up to `keep` significant digits, the rest zeros:
// "123456" with 3 gives "123000", "999500" with 3 gives "1000000". Texts of up to `keep` digits are
// returned unchanged.
std::string RoundSignificant(const std::string& digits, size_t keep);

// floor(value / 10^decimals) as decimal digits.
std::string IntegerPart(const BigNatural& value, unsigned decimals);
