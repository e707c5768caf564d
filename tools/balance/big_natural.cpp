/*
 * Holds a natural number of any size as base 10^9 limbs, least significant first, with zero as an
 * empty list. MulSmall and DivSmall change the number in place and return it for chaining, and
 * both end in Trim, which ToString relies on to print no leading zeros. The free functions below
 * work on the decimal text.
 */
#include "tools/balance/big_natural.h"

#include <algorithm>

namespace {

// Nine decimal digits per limb, which fits 32 bits; the padding width in ToString depends on it.
constexpr std::uint32_t kBase = 1000000000;

}  // namespace

BigNatural::BigNatural(std::uint64_t value) {
    while (value > 0) {
        mLimbs.push_back(static_cast<std::uint32_t>(value % kBase));
        value /= kBase;
    }
}

BigNatural& BigNatural::MulSmall(std::uint32_t factor) {
    std::uint64_t carry = 0;
    for (std::uint32_t& limb : mLimbs) {
        // Cannot overflow: a limb below 10^9 times a 32-bit factor, plus the carry, stays under
        // 2^64.
        const std::uint64_t product = static_cast<std::uint64_t>(limb) * factor + carry;
        limb = static_cast<std::uint32_t>(product % kBase);
        carry = product / kBase;
    }
    while (carry > 0) {
        mLimbs.push_back(static_cast<std::uint32_t>(carry % kBase));
        carry /= kBase;
    }
    Trim();
    return *this;
}

// Long division from the top limb down. The final remainder is dropped, so the result is floored;
// the divisor must not be 0.
BigNatural& BigNatural::DivSmall(std::uint32_t divisor) {
    std::uint64_t remainder = 0;
    for (auto limb = mLimbs.rbegin(); limb != mLimbs.rend(); ++limb) {
        const std::uint64_t current = remainder * kBase + *limb;
        *limb = static_cast<std::uint32_t>(current / divisor);
        remainder = current % divisor;
    }
    Trim();
    return *this;
}

BigNatural BigNatural::Pow10(unsigned exponent) {
    BigNatural value(1);
    for (unsigned i = 0; i < exponent; ++i) {
        value.MulSmall(10);
    }
    return value;
}

std::string BigNatural::ToString() const {
    if (mLimbs.empty()) {
        return "0";
    }
    std::string text = std::to_string(mLimbs.back());
    for (auto limb = mLimbs.rbegin() + 1; limb != mLimbs.rend(); ++limb) {
        const std::string part = std::to_string(*limb);
        // Lower limbs need their inner zeros back: limbs {7, 1} print as "1000000007".
        text.append(9 - part.size(), '0');
        text.append(part);
    }
    return text;
}

void BigNatural::Trim() {
    while (!mLimbs.empty() && mLimbs.back() == 0) {
        mLimbs.pop_back();
    }
}

std::string RoundSignificant(const std::string& digits, size_t keep) {
    if (digits.size() <= keep) {
        return digits;
    }
    std::string head = digits.substr(0, keep);
    if (digits[keep] >= '5') {
        size_t i = head.size();
        while (i > 0 && head[i - 1] == '9') {
            head[--i] = '0';
        }
        // All kept digits were nines: "9996" with keep 3 becomes "1000" plus one zero, "10000".
        if (i == 0) {
            head.insert(head.begin(), '1');
        } else {
            ++head[i - 1];
        }
    }
    return head + std::string(digits.size() - keep, '0');
}

std::string IntegerPart(const BigNatural& value, unsigned decimals) {
    const std::string digits = value.ToString();
    if (digits.size() <= decimals) {
        return "0";
    }
    return digits.substr(0, digits.size() - decimals);
}
