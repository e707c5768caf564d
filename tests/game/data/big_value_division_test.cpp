#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "game/data/big_value.h"

#include "tests/game/data/digit_texts.h"

namespace {

using data_test::RandomDigits;
using data_test::Repeat;

// The float-range quotient by the C library: strtof reads the operands, the division is done in
// float, "%.2f" rounds the exact binary value to two places (halves to even) and "%.15G" writes the
// general format.
std::string ReferenceQuotient(const std::string& a, const std::string& b) {
    const float quotient = std::strtof(a.c_str(), nullptr) / std::strtof(b.c_str(), nullptr);
    char rounded[64];
    std::snprintf(rounded, sizeof(rounded), "%.2f", static_cast<double>(quotient));
    const double value = std::strtod(rounded, nullptr);
    if (value == 0.0) {
        return "0";
    }
    char text[64];
    std::snprintf(text, sizeof(text), "%.15G", value);
    return text;
}

TEST(BigValueDivision, EarlyAnswers) {
    EXPECT_EQ(BigValue("7") / BigValue("7"), "1");
    EXPECT_EQ(BigValue("0") / BigValue("7"), "0");
    EXPECT_EQ(BigValue(Repeat('9', 80)) / BigValue(Repeat('9', 80)), "1");
    EXPECT_EQ(BigValue("0") / BigValue(Repeat('9', 80)), "0");
}

// Expected values worked out by hand from the float operands.
TEST(BigValueDivision, SinglePrecisionQuotients) {
    struct Case {
        const char* a;
        const char* b;
        const char* quotient;
    };
    const Case cases[] = {
        {"1", "3", "0.33"},
        {"2", "3", "0.67"},
        {"10", "4", "2.5"},
        {"9", "3", "3"},
        {"-1", "3", "-0.33"},
        {"1", "-3", "-0.33"},
        {"-9", "-3", "3"},
        // Exact binary halves go to the even neighbour: 0.125 -> 0.12, 0.375 -> 0.38, 0.625 -> 0.62.
        {"1", "8", "0.12"},
        {"3", "8", "0.38"},
        {"5", "8", "0.62"},
        {"-1", "8", "-0.12"},
        // Decimal halves are not halves in binary: 0.015f is 0.0149999996..., 0.025f is 0.0250000004...
        {"3", "200", "0.01"},
        {"1", "40", "0.03"},
        // Quotients that round to zero have no sign.
        {"1", "1000", "0"},
        {"-1", "1000", "0"},
        // The operands are read as floats: 16777217 is 16777216 and 123456789 is 123456792.
        {"16777217", "1", "16777216"},
        {"16777217", "16777216", "1"},
        {"16777217", "2", "8388608"},
        {"123456789", "1", "123456792"},
        // 15 significant digits, exponent form from 10^15 on.
        {"1000000000000000", "1", "999999986991104"},
        {"100000000000000000000", "1", "1.00000002004088E+20"},
        {"10000000000000000", "1", "1.00000002725642E+16"},
        {"-10000000000000000", "1", "-1.00000002725642E+16"},
        {"100000000000000000000000000000000000000", "1", "9.99999968028569E+37"},
        {"340282346638528859811704183484516925440", "1", "3.40282346638529E+38"},
        {"340282356779733661637539395458142568447", "2", "1.70141173319264E+38"},
        // 1.5E+20 is no float: the nearest is 150000003006131601408.
        {"150000000000000000000", "1", "1.50000003006132E+20"},
        // 10^12 is 999999995904 as a float; a third of it in float is 333333331968.
        {"1000000000000", "3", "333333331968"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigValue(c.a) / BigValue(c.b), c.quotient) << c.a << " / " << c.b;
    }
}

TEST(BigValueDivision, SinglePrecisionMatchesCLibrary) {
    std::mt19937_64 random(99);
    for (int i = 0; i < 20000; ++i) {
        std::string a = RandomDigits(random, 1 + random() % 38);
        std::string b = RandomDigits(random, 1 + random() % (random() % 2 ? 4 : 38));
        if (random() % 3 == 0) {
            a = "-" + a;
        }
        if (a == b) {
            continue;
        }
        ASSERT_EQ(BigValue(a) / BigValue(b), ReferenceQuotient(a, b)) << a << " / " << b;
    }
}

TEST(BigValueDivision, LongDivisionBeyondFloatRange) {
    const std::string e40 = "1" + Repeat('0', 40);
    struct Case {
        std::string a;
        std::string b;
        std::string quotient;
    };
    const Case cases[] = {
        {e40, "5", "2" + Repeat('0', 39) + ".000"},
        {e40, "3", Repeat('3', 40) + ".333"},
        {"1" + Repeat('0', 41), "6", "1" + Repeat('6', 40) + ".666"},  // truncated, not rounded
        {"-" + e40, "5", "-2" + Repeat('0', 39) + ".000"},
        {e40, "-3", "-" + Repeat('3', 40) + ".333"},
        {"-" + e40, "-4", "25" + Repeat('0', 38) + ".000"},
        {"3" + Repeat('0', 40), "7" + Repeat('0', 38), "42.857"},
        {"1", e40, "0.000"},
        {"-5", e40, "0.000"},
        {"16" + Repeat('0', 37), e40, "0.016"},
        {e40 + "0", e40, "10.000"},
        {Repeat('9', 60), Repeat('9', 30), "1" + Repeat('0', 29) + "1.000"},
        // Just past the float range: 2^128 - 2^103 rounds to infinity as a float.
        {"340282356779733661637539395458142568448", "2", "170141178389866830818769697729071284224.000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigValue(c.a) / BigValue(c.b), c.quotient) << c.a << " / " << c.b;
    }
}

// floor(a * 1000 / b) = q exactly when q * b <= a * 1000 < (q + 1) * b.
TEST(BigValueDivision, LongDivisionBracketsTheExactQuotient) {
    std::mt19937_64 random(4242);
    for (int i = 0; i < 400; ++i) {
        const std::string a = RandomDigits(random, 40 + random() % 400);
        std::string b = RandomDigits(random, 1 + random() % (random() % 2 ? 12 : a.size() + 5));
        if (random() % 2) {
            // Divisors with a top limb that forces the quotient estimate to be corrected.
            b = "1" + Repeat('0', random() % 30) + b;
        }
        if (a == b) {
            continue;
        }
        const std::string quotient = BigValue(a) / BigValue(b);
        const std::size_t point = quotient.find('.');
        ASSERT_EQ(point, quotient.size() - 4) << quotient;
        const std::string digits = quotient.substr(0, point) + quotient.substr(point + 1);
        const std::string scaled = a + "000";
        const std::string low = BigValue(digits) * BigValue(b);
        const std::string high = BigValue(BigValue(digits) + BigValue("1")) * BigValue(b);
        ASSERT_TRUE(BigValue::IsBiggerAndEqual(scaled, low)) << a << " / " << b << " = " << quotient;
        ASSERT_TRUE(BigValue::IsBigger(high, scaled)) << a << " / " << b << " = " << quotient;
        ASSERT_TRUE(quotient.substr(0, point) == "0" || quotient[0] != '0') << quotient;
    }
}

}  // namespace
