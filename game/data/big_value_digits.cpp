#include "game/data/big_value_digits.h"

#include <cstdint>
#include <cstring>

#include "game/data/small_buffer.h"

namespace BigValueDigits {
namespace {

// Limbs of 10^9 keep every limb product below 10^18, so products can be summed in 64 bits without
// carrying after every step, and a limb maps to exactly nine decimal digits (parsing and printing
// are linear, unlike a binary base).
constexpr std::uint32_t kBase = 1000000000;
constexpr std::int64_t kSignedBase = kBase;
constexpr std::size_t kDigitsPerLimb = 9;

// Inline room for 40 limbs (360 digits) keeps every value the game handles off the heap.
using Limbs = SmallBuffer<std::uint32_t, 40>;
using WideLimbs = SmallBuffer<std::uint64_t, 80>;

std::string_view StripZeros(std::string_view digits) {
    std::size_t first = 0;
    while (first + 1 < digits.size() && digits[first] == '0') {
        ++first;
    }
    return digits.substr(first);
}

// Eight ASCII digits (most significant first) to their value, by SWAR on one 64-bit word.
std::uint32_t Parse8(const char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    v -= 0x3030303030303030ULL;
    v = (v * 10) + (v >> 8);
    v = (((v & 0x000000FF000000FFULL) * (100 + (1000000ULL << 32))) +
         (((v >> 16) & 0x000000FF000000FFULL) * (1 + (10000ULL << 32)))) >>
        32;
    return static_cast<std::uint32_t>(v);
}

std::uint32_t ParseShort(const char* p, std::size_t count) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < count; ++i) {
        value = value * 10 + static_cast<std::uint32_t>(p[i] - '0');
    }
    return value;
}

// Digits (no leading zeros, non-empty) to little-endian limbs; the top limb is non-zero unless the
// value is zero, in which case there is exactly one limb.
Limbs ToLimbs(std::string_view digits) {
    const std::size_t count = (digits.size() + kDigitsPerLimb - 1) / kDigitsPerLimb;
    Limbs limbs(count);
    const char* end = digits.data() + digits.size();
    std::size_t i = 0;
    for (; end - digits.data() >= static_cast<std::ptrdiff_t>(kDigitsPerLimb); ++i) {
        end -= kDigitsPerLimb;
        limbs[i] = static_cast<std::uint32_t>(end[0] - '0') * 100000000u + Parse8(end + 1);
    }
    if (i < count) {
        limbs[i] = ParseShort(digits.data(), static_cast<std::size_t>(end - digits.data()));
    }
    return limbs;
}

// Drops zero limbs from the top, keeping at least one.
template <class Buffer>
void Trim(Buffer& limbs) {
    std::size_t size = limbs.size();
    while (size > 1 && limbs[size - 1] == 0) {
        --size;
    }
    limbs.Truncate(size);
}

constexpr char kPairs[] =
    "00010203040506070809101112131415161718192021222324252627282930313233343536373839"
    "40414243444546474849505152535455565758596061626364656667686970717273747576777879"
    "8081828384858687888990919293949596979899";

void Write4(char* p, std::uint32_t v) {
    std::memcpy(p, kPairs + 2 * (v / 100), 2);
    std::memcpy(p + 2, kPairs + 2 * (v % 100), 2);
}

void Write9(char* p, std::uint32_t v) {
    const std::uint32_t top = v / 100000000u;
    p[0] = static_cast<char>('0' + top);
    v -= top * 100000000u;
    Write4(p + 1, v / 10000);
    Write4(p + 5, v % 10000);
}

std::size_t DigitCount(std::uint32_t v) {
    std::size_t n = 1;
    while (v >= 10) {
        v /= 10;
        ++n;
    }
    return n;
}

// Writes trimmed limbs as a digit text, with the sign when negative and non-zero. `milli`
// inserts a decimal point before the last three digits, padding with zeros to at least "0.000".
template <class Buffer>
std::string Print(const Buffer& limbs, bool negative, bool milli = false) {
    const std::size_t n = limbs.size();
    const bool zero = n == 1 && limbs[0] == 0;
    const std::uint32_t top = static_cast<std::uint32_t>(limbs[n - 1]);
    std::size_t digits = DigitCount(top) + (n - 1) * kDigitsPerLimb;
    std::size_t pad = 0;
    if (milli && digits < 4) {
        pad = 4 - digits;  // at least one integer digit before the point
    }
    const bool sign = negative && !zero;
    std::string out(static_cast<std::size_t>(sign) + pad + digits + (milli ? 1 : 0), '0');
    char* p = out.data() + static_cast<std::size_t>(sign) + pad;
    if (sign) {
        out[0] = '-';
    }
    // Digits are first written contiguously, then the last three moved right for the point.
    char top9[kDigitsPerLimb];
    Write9(top9, top);
    const std::size_t topDigits = DigitCount(top);
    std::memcpy(p, top9 + kDigitsPerLimb - topDigits, topDigits);
    p += topDigits;
    for (std::size_t i = n - 1; i-- > 0;) {
        Write9(p, static_cast<std::uint32_t>(limbs[i]));
        p += kDigitsPerLimb;
    }
    if (milli) {
        char* last = out.data() + out.size() - 1;
        last[0] = last[-1];
        last[-1] = last[-2];
        last[-2] = last[-3];
        last[-3] = '.';
    }
    return out;
}

// Values of up to 18 digits (sums up to 19) are worked in one 64-bit word.
constexpr std::size_t kWordDigits = 18;

std::string PrintWord(std::uint64_t v, bool negative) {
    char buffer[24];
    char* p = buffer + sizeof(buffer);
    while (v >= 100) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * (v % 100), 2);
        v /= 100;
    }
    if (v >= 10) {
        p -= 2;
        std::memcpy(p, kPairs + 2 * v, 2);
    } else {
        *--p = static_cast<char>('0' + v);
    }
    if (negative && !(p[0] == '0' && p + 1 == buffer + sizeof(buffer))) {
        *--p = '-';
    }
    return std::string(p, buffer + sizeof(buffer));
}

// out[0..size) = the low `size` limbs of u * m (m < 10^9); returns the limb carried out of the top.
std::uint32_t MultiplyLimbs(const std::uint32_t* u, std::size_t size, std::uint32_t m, std::uint32_t* out) {
    std::uint64_t carry = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const std::uint64_t t = static_cast<std::uint64_t>(u[i]) * m + carry;
        out[i] = static_cast<std::uint32_t>(t % kBase);
        carry = t / kBase;
    }
    return static_cast<std::uint32_t>(carry);
}

// u *= m (m < 10^9), growing by one limb when needed.
Limbs MultiplySmall(const Limbs& u, std::uint32_t m) {
    Limbs out(u.size() + 1);
    out[u.size()] = MultiplyLimbs(u.data(), u.size(), m, out.data());
    Trim(out);
    return out;
}

// n / d and n % d for n < 10^18 and 0 < d < 10^9 by a multiplication with the double reciprocal of d
// instead of a hardware division: the estimate is off by at most one either way and corrected.
void DivideByReciprocal(std::uint64_t n, std::uint64_t d, double inverse, std::uint64_t& quotient,
                        std::uint64_t& remainder) {
    auto q = static_cast<std::int64_t>(static_cast<double>(n) * inverse);
    auto r = static_cast<std::int64_t>(n) - q * static_cast<std::int64_t>(d);
    const auto divisor = static_cast<std::int64_t>(d);
    while (r < 0) {
        --q;
        r += divisor;
    }
    while (r >= divisor) {
        ++q;
        r -= divisor;
    }
    quotient = static_cast<std::uint64_t>(q);
    remainder = static_cast<std::uint64_t>(r);
}

// Knuth's algorithm D in base 10^9: the quotient of u by v (v has at least two limbs, u >= v).
Limbs DivideLong(const Limbs& dividend, const Limbs& divisor) {
    const std::size_t n = divisor.size();
    // Scale both so the divisor's top limb is at least half the base; the quotient is unchanged and
    // each estimated quotient limb is then off by at most two.
    const std::uint32_t scale = kBase / (divisor[n - 1] + 1);
    Limbs u(dividend.size() + 1);
    u[dividend.size()] = MultiplyLimbs(dividend.data(), dividend.size(), scale, u.data());
    // The scaled divisor still fits its n limbs: nothing is carried out of it.
    Limbs v(n);
    MultiplyLimbs(divisor.data(), n, scale, v.data());
    const std::size_t m = dividend.size() - n;
    Limbs q(m + 1, 0);
    const std::uint64_t vTop = v[n - 1];
    const std::uint64_t vNext = v[n - 2];
    const double inverseTop = 1.0 / static_cast<double>(vTop);
    for (std::size_t j = m + 1; j-- > 0;) {
        const std::uint64_t numerator = static_cast<std::uint64_t>(u[j + n]) * kBase + u[j + n - 1];
        std::uint64_t qhat;
        std::uint64_t rhat;
        DivideByReciprocal(numerator, vTop, inverseTop, qhat, rhat);
        while (qhat >= kBase || qhat * vNext > rhat * kBase + u[j + n - 2]) {
            --qhat;
            rhat += vTop;
            if (rhat >= kBase) {
                break;
            }
        }
        // u[j .. j+n] -= qhat * v. Each limb takes off the low part of its product and the high part
        // of the one below, which do not depend on the running borrow; only the wrap count (0 to 2)
        // is carried from limb to limb.
        std::int64_t high = 0;
        std::int64_t wraps = 0;
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint64_t product = qhat * v[i];
            const auto productHigh = static_cast<std::int64_t>(product / kBase);
            const auto low = static_cast<std::int64_t>(product) - productHigh * kSignedBase;
            std::int64_t t = static_cast<std::int64_t>(u[i + j]) - low - high - wraps;  // above -2 * 10^9
            const auto once = static_cast<std::int64_t>(t < 0);
            const auto twice = static_cast<std::int64_t>(t < -kSignedBase);
            wraps = once + twice;
            t += (-once & kSignedBase) + (-twice & kSignedBase);  // masks keep the multiplier free
            high = productHigh;
            u[i + j] = static_cast<std::uint32_t>(t);
        }
        const std::int64_t borrow = high + wraps;
        std::int64_t t = static_cast<std::int64_t>(u[j + n]) - borrow;
        if (t < 0) {
            // The estimate was one too large: add the divisor back once.
            --qhat;
            std::uint32_t c = 0;
            for (std::size_t i = 0; i < n; ++i) {
                std::uint32_t s = u[i + j] + v[i] + c;
                c = s >= kBase ? 1 : 0;
                u[i + j] = s - c * kBase;
            }
            t += c;  // the carry out of the add-back cancels the borrow: the top limb is 0 again
        }
        u[j + n] = static_cast<std::uint32_t>(t);
        q[j] = static_cast<std::uint32_t>(qhat);
    }
    Trim(q);
    return q;
}

// Eight characters at once: every byte is 0x30-0x39 when its high nibble is 3 and adding 6 keeps it
// so (no byte above 0x3F can carry into its neighbour, the first test rules those out).
bool EightDigits(const char* p) {
    std::uint64_t w;
    std::memcpy(&w, p, 8);
    constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
    constexpr std::uint64_t kThrees = 0x3030303030303030ULL;
    return (w & kHigh) == kThrees && ((w + 0x0606060606060606ULL) & kHigh) == kThrees;
}

}  // namespace

std::uint64_t ParseDigits(std::string_view digits) {
    const char* p = digits.data();
    std::size_t n = digits.size();
    std::uint64_t value = 0;
    for (; n >= 8; n -= 8, p += 8) {
        value = value * 100000000u + Parse8(p);
    }
    for (; n > 0; --n, ++p) {
        value = value * 10 + static_cast<std::uint64_t>(*p - '0');
    }
    return value;
}

void WriteNineDigits(char* p, std::uint32_t v) {
    Write9(p, v);
}

bool AllDigits(std::string_view text) {
    const char* p = text.data();
    const char* end = p + text.size();
    for (; end - p >= 8; p += 8) {
        if (!EightDigits(p)) {
            return false;
        }
    }
    for (; p < end; ++p) {
        if (*p < '0' || *p > '9') {
            return false;
        }
    }
    return true;
}

int Compare(std::string_view a, std::string_view b) {
    a = StripZeros(a);
    b = StripZeros(b);
    if (a.size() != b.size()) {
        return a.size() < b.size() ? -1 : 1;
    }
    const int order = a.compare(b);
    return order < 0 ? -1 : (order > 0 ? 1 : 0);
}

std::string Add(std::string_view a, std::string_view b, bool negative) {
    a = StripZeros(a);
    b = StripZeros(b);
    if (a.size() <= kWordDigits && b.size() <= kWordDigits) {
        return PrintWord(ParseDigits(a) + ParseDigits(b), negative);
    }
    const Limbs x = ToLimbs(a);
    const Limbs y = ToLimbs(b);
    const Limbs& longer = x.size() >= y.size() ? x : y;
    const Limbs& shorter = x.size() >= y.size() ? y : x;
    Limbs sum(longer.size() + 1);
    std::uint32_t carry = 0;
    std::size_t i = 0;
    for (; i < shorter.size(); ++i) {
        const std::uint32_t s = longer[i] + shorter[i] + carry;
        carry = s >= kBase ? 1 : 0;
        sum[i] = s - carry * kBase;
    }
    for (; i < longer.size(); ++i) {
        const std::uint32_t s = longer[i] + carry;
        carry = s >= kBase ? 1 : 0;
        sum[i] = s - carry * kBase;
    }
    sum[i] = carry;
    Trim(sum);
    return Print(sum, negative);
}

std::string Subtract(std::string_view a, std::string_view b, bool negative) {
    a = StripZeros(a);
    b = StripZeros(b);
    if (a.size() <= kWordDigits) {
        return PrintWord(ParseDigits(a) - ParseDigits(b), negative);  // b <= a, so b is as short
    }
    const Limbs x = ToLimbs(a);
    const Limbs y = ToLimbs(b);
    Limbs difference(x.size());
    std::uint32_t borrow = 0;
    std::size_t i = 0;
    for (; i < y.size(); ++i) {
        const std::uint32_t subtrahend = y[i] + borrow;
        borrow = x[i] < subtrahend ? 1 : 0;
        difference[i] = x[i] + borrow * kBase - subtrahend;
    }
    for (; i < x.size(); ++i) {
        if (x[i] >= borrow) {
            difference[i] = x[i] - borrow;
            borrow = 0;
        } else {
            difference[i] = kBase - 1;  // x[i] is 0 and the borrow moves on
        }
    }
    Trim(difference);
    return Print(difference, negative);
}

std::string Multiply(std::string_view a, std::string_view b, bool negative) {
    a = StripZeros(a);
    b = StripZeros(b);
    if (a.size() + b.size() <= kWordDigits + 1) {
        return PrintWord(ParseDigits(a) * ParseDigits(b), negative);  // below 10^19
    }
    const Limbs x = ToLimbs(a);
    const Limbs y = ToLimbs(b);
    const std::size_t nx = x.size();
    const std::size_t ny = y.size();
    WideLimbs acc(nx + ny, 0);
    // Each row adds products below 10^18 to the accumulators; after at most 18 rows (on top of a
    // normalised value below 10^9) they are carried, so no accumulator passes 2^64.
    constexpr std::size_t kRowsPerCarry = 18;
    const auto carryRange = [&acc](std::size_t from, std::size_t to) {
        std::uint64_t carry = 0;
        for (std::size_t k = from; k < to; ++k) {
            const std::uint64_t t = acc[k] + carry;
            acc[k] = t % kBase;
            carry = t / kBase;
        }
        for (std::size_t k = to; carry != 0; ++k) {
            const std::uint64_t t = acc[k] + carry;
            acc[k] = t % kBase;
            carry = t / kBase;
        }
    };
    std::size_t carriedFrom = 0;
    for (std::size_t i = 0; i < nx; ++i) {
        const std::uint64_t xi = x[i];
        std::uint64_t* row = acc.data() + i;
        for (std::size_t j = 0; j < ny; ++j) {
            row[j] += xi * y[j];
        }
        if ((i + 1 - carriedFrom) == kRowsPerCarry) {
            carryRange(carriedFrom, i + ny + 1 < nx + ny ? i + ny + 1 : nx + ny);
            carriedFrom = i + 1;
        }
    }
    carryRange(carriedFrom, nx + ny);
    Trim(acc);
    return Print(acc, negative);
}

std::string DivideToMilli(std::string_view a, std::string_view b, bool negative) {
    const Limbs dividend = MultiplySmall(ToLimbs(StripZeros(a)), 1000);
    const Limbs divisor = ToLimbs(StripZeros(b));
    if (divisor.size() == 1) {
        const std::uint64_t d = divisor[0];
        const double inverse = 1.0 / static_cast<double>(d);
        Limbs q(dividend.size());
        std::uint64_t remainder = 0;
        for (std::size_t i = dividend.size(); i-- > 0;) {
            std::uint64_t limb;
            DivideByReciprocal(remainder * kBase + dividend[i], d, inverse, limb, remainder);
            q[i] = static_cast<std::uint32_t>(limb);
        }
        Trim(q);
        return Print(q, negative, true);
    }
    if (dividend.size() < divisor.size()) {
        return Print(Limbs(1, 0), negative, true);
    }
    return Print(DivideLong(dividend, divisor), negative, true);
}

}  // namespace BigValueDigits
