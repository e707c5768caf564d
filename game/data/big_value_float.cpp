#include "game/data/big_value_float.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>

#include "game/data/big_value_digits.h"

namespace BigValueFloat {
namespace {

__extension__ typedef unsigned __int128 Wide;

constexpr int kSignificantDigits = 15;

// Appends the decimal digits of v (no leading zeros; "0" for zero).
void AppendUnsigned(std::string& out, std::uint64_t v) {
    char buffer[20];
    char* p = buffer + sizeof(buffer);
    do {
        *--p = static_cast<char>('0' + v % 10);
        v /= 10;
    } while (v != 0);
    out.append(p, buffer + sizeof(buffer));
}

// The hundredths n (|n| < 10^15) written as n / 100 in the general format: at most 15 significant
// digits fit a double exactly enough that the nearest double of n / 100 prints back as n / 100.
std::string FormatHundredths(std::int64_t n) {
    std::string out;
    if (n == 0) {
        out = "0";
        return out;
    }
    if (n < 0) {
        out.push_back('-');
        n = -n;
    }
    const auto magnitude = static_cast<std::uint64_t>(n);
    AppendUnsigned(out, magnitude / 100);
    const unsigned cents = static_cast<unsigned>(magnitude % 100);
    if (cents != 0) {
        out.push_back('.');
        out.push_back(static_cast<char>('0' + cents / 10));
        if (cents % 10 != 0) {
            out.push_back(static_cast<char>('0' + cents % 10));
        }
    }
    return out;
}

// The exact decimal digits of the magnitude of a whole float m * 2^e (e >= 0), built in limbs of
// 10^9: at most 39 digits, no leading zeros. Returns the digit count.
int WholeDigits(float value, char* digits) {
    std::uint32_t bits;
    std::memcpy(&bits, &value, sizeof(bits));
    int shift = static_cast<int>((bits >> 23) & 0xFF) - 127 - 23;
    const std::uint32_t mantissa = (bits & 0x7FFFFF) | 0x800000;

    constexpr std::uint32_t kBase = 1000000000;
    std::uint32_t limbs[5] = {mantissa, 0, 0, 0, 0};
    std::size_t used = 1;
    while (shift > 0) {
        const int step = shift < 29 ? shift : 29;  // limb * 2^29 stays below 2^64
        shift -= step;
        std::uint64_t carry = 0;
        for (std::size_t i = 0; i < used; ++i) {
            const std::uint64_t t = (static_cast<std::uint64_t>(limbs[i]) << step) + carry;
            limbs[i] = static_cast<std::uint32_t>(t % kBase);
            carry = t / kBase;
        }
        if (carry != 0) {
            limbs[used++] = static_cast<std::uint32_t>(carry);
        }
    }
    int count = 0;
    for (std::size_t i = used; i-- > 0;) {
        char nine[9];
        BigValueDigits::WriteNineDigits(nine, limbs[i]);
        int from = 0;
        if (i == used - 1) {
            while (from < 8 && nine[from] == '0') {
                ++from;  // no leading zeros in the top limb
            }
        }
        std::memcpy(digits + count, nine + from, static_cast<std::size_t>(9 - from));
        count += 9 - from;
    }
    return count;
}

// A float of magnitude at least 2^24 is a whole number; its exact digits rounded to 15 significant
// digits in the general format.
std::string FormatLargeWhole(float value) {
    const bool negative = std::signbit(value);
    char digits[48];
    const int count = WholeDigits(value, digits);

    int exponent = count - 1;
    int kept = count;
    if (count > kSignificantDigits) {
        kept = kSignificantDigits;
        // Round the dropped tail to nearest, halves to even.
        const char first = digits[kept];
        bool up = first > '5';
        if (first == '5') {
            bool rest = false;
            for (int i = kept + 1; i < count; ++i) {
                rest = rest || digits[i] != '0';
            }
            up = rest || ((digits[kept - 1] - '0') % 2 == 1);
        }
        if (up) {
            int i = kept - 1;
            while (i >= 0 && digits[i] == '9') {
                digits[i--] = '0';
            }
            if (i < 0) {
                digits[0] = '1';  // 999... rounded up to 1000...: one more decimal place
                ++exponent;
            } else {
                ++digits[i];
            }
        }
    }
    std::string out;
    if (negative) {
        out.push_back('-');
    }
    if (exponent < kSignificantDigits) {
        out.append(digits, static_cast<std::size_t>(kept));  // a whole number of at most 15 digits
        return out;
    }
    while (kept > 1 && digits[kept - 1] == '0') {
        --kept;
    }
    out.push_back(digits[0]);
    if (kept > 1) {
        out.push_back('.');
        out.append(digits + 1, static_cast<std::size_t>(kept - 1));
    }
    out += "E+";
    if (exponent < 10) {
        out.push_back('0');
    }
    AppendUnsigned(out, static_cast<std::uint64_t>(exponent));
    return out;
}

}  // namespace

std::optional<float> ReadSingle(std::string_view text) {
    const bool negative = !text.empty() && text[0] == '-';
    std::string_view digits = text.substr(negative ? 1 : 0);
    while (digits.size() > 1 && digits[0] == '0') {
        digits.remove_prefix(1);
    }
    // 2^128 has 39 digits; the integer is exact in 128 bits and its conversion to float is rounded
    // to nearest, halves to even, like any correctly rounded reading of the text.
    if (digits.empty() || digits.size() > 39 || !BigValueDigits::AllDigits(digits)) {
        return std::nullopt;
    }
    float value;
    if (digits.size() <= 19) {
        value = static_cast<float>(BigValueDigits::ParseDigits(digits));
    } else {
        // Chunks of 19 digits from the left, the first one shorter.
        const std::size_t chunk = digits.size() % 19 == 0 ? 19 : digits.size() % 19;
        Wide whole = BigValueDigits::ParseDigits(digits.substr(0, chunk));
        for (std::size_t at = chunk; at < digits.size(); at += 19) {
            if (__builtin_mul_overflow(whole, static_cast<Wide>(10000000000000000000ULL), &whole) ||
                __builtin_add_overflow(
                    whole, static_cast<Wide>(BigValueDigits::ParseDigits(digits.substr(at, 19))), &whole)) {
                return std::nullopt;
            }
        }
        value = static_cast<float>(whole);
        if (std::isinf(value)) {
            return std::nullopt;
        }
    }
    return negative ? -value : value;
}

double RoundTo2(float value) {
    // rint rounds halves to even in the default rounding mode.
    return std::rint(static_cast<double>(value) * 100.0) / 100.0;
}

std::string FormatGeneral(double value) {
    if (std::isnan(value)) {
        return "NaN";
    }
    if (std::isinf(value)) {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    if (value == 0.0) {
        return "0";
    }
    // %G rounds the exact binary value and uses the same fixed/exponent switch as the general format.
    char buffer[32];
    const int length = std::snprintf(buffer, sizeof(buffer), "%.*G", kSignificantDigits, value);
    return std::string(buffer, static_cast<std::size_t>(length));
}

std::string WholeText(float value) {
    if (!std::isfinite(value) || std::fabs(value) < 8388608.0f) {
        // Small whole floats convert exactly to a 64-bit integer.
        std::string out;
        const auto whole = static_cast<std::int64_t>(std::isfinite(value) ? value : 0.0f);
        if (whole < 0) {
            out.push_back('-');
        }
        AppendUnsigned(out, static_cast<std::uint64_t>(whole < 0 ? -whole : whole));
        return out;
    }
    char digits[48];
    const int count = WholeDigits(value, digits);
    std::string out = std::signbit(value) ? "-" : "";
    out.append(digits, static_cast<std::size_t>(count));
    return out;
}

std::string QuotientText(float a, float b) {
    const float quotient = a / b;
    if (!std::isfinite(quotient)) {
        return FormatGeneral(quotient);
    }
    // Below 10^13 the rounded quotient has at most 15 significant digits as a decimal with two places;
    // above it every float is a whole number (its spacing is far above 1).
    if (std::fabs(quotient) < 1e13f) {
        const double hundredths = std::rint(static_cast<double>(quotient) * 100.0);
        return FormatHundredths(static_cast<std::int64_t>(hundredths));
    }
    return FormatLargeWhole(quotient);
}

}  // namespace BigValueFloat
