/*
 * Checks the conversions between decimal text and floating point that work on whole numbers and
 * two-place results. Text is read into the nearest float or refused, a float is rounded to two
 * decimals as a double, and values are written back either in general format or as exact whole
 * digits. The tests share no state. Most compare against fixed tables, and the reader is also run
 * against std::from_chars on random digits from a fixed seed, so a failure repeats on each run.
 */
#include "game/data/big_value_float.h"

#include <gtest/gtest.h>

#include <charconv>
#include <cmath>
#include <limits>
#include <random>
#include <string>

namespace {

TEST(BigValueFloat, ReadSingle) {
    struct Case {
        const char* text;
        bool readable;
        float value;
    };
    // 16777217 is 2^24 + 1, halfway between the floats 16777216 and 16777218; the tie goes to the
    // even one, 16777216.
    const Case cases[] = {
        {"0", true, 0.0f},
        {"-5", true, -5.0f},
        {"16777217", true, 16777216.0f},
        {"007", true, 7.0f},
        {"340282346638528859811704183484516925440", true, std::numeric_limits<float>::max()},
        // Below the midpoint between the largest float and 2^128 still rounds down to it...
        {"340282356779733661637539395458142568447", true, std::numeric_limits<float>::max()},
        {"-340282356779733661637539395458142568447", true, -std::numeric_limits<float>::max()},
        // ...from the midpoint on it rounds to infinity, which is out of range.
        {"340282356779733661637539395458142568448", false, 0.0f},
        {"1000000000000000000000000000000000000000", false, 0.0f},
        {"", false, 0.0f},
        {"-", false, 0.0f},
        {"1-2", false, 0.0f},
        {"--5", false, 0.0f},
    };
    for (const Case& c : cases) {
        const std::optional<float> value = BigValueFloat::ReadSingle(c.text);
        EXPECT_EQ(value.has_value(), c.readable) << c.text;
        // The check above does not stop the test, so this guard keeps an empty optional from being
        // dereferenced.
        if (value && c.readable) {
            EXPECT_EQ(*value, c.value) << c.text;
        }
    }
}

// The reading must be the correctly rounded one; the standard library's from_chars is the reference.
TEST(BigValueFloat, ReadSingleMatchesFromChars) {
    std::mt19937_64 random(5);
    for (int i = 0; i < 50000; ++i) {
        // Lengths run from 1 to 40 digits and the largest float has 39, so both readable and
        // out-of-range texts occur, some with leading zeros.
        std::string text(1 + random() % 40, '0');
        for (char& c : text) {
            c = static_cast<char>('0' + random() % 10);
        }
        if (random() % 8 == 0) {
            text[0] = '3';  // near the top of the float range at 39 digits
        }
        float expected = 0.0f;
        // The text holds nothing but digits, so an error here can only mean that the value is out
        // of range.
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), expected);
        const std::optional<float> value = BigValueFloat::ReadSingle(text);
        ASSERT_EQ(value.has_value(), error == std::errc()) << text;
        if (value) {
            ASSERT_EQ(*value, expected) << text;
        }
    }
}

TEST(BigValueFloat, RoundTo2HalvesToEven) {
    struct Case {
        float value;
        double rounded;
    };
    // The exact binary value decides, not the decimal literal: 0.125f is a true tie and goes to
    // the even 0.12, while 0.005f lies just below the half and gives 0. The result is the double
    // nearest to the decimal, so 0.35f must give 0.35, not the widened float.
    const Case cases[] = {
        {0.125f, 0.12}, {0.375f, 0.38}, {2.5f, 2.5},    {0.005f, 0.0},           {0.015f, 0.01},
        {0.025f, 0.03}, {1.0f, 1.0},    {1.004f, 1.0},  {1.33f, 1.33},           {-0.125f, -0.12},
        {0.35f, 0.35},  {0.7f, 0.7},    {1e20f, 1e20f}, {8388609.0f, 8388609.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigValueFloat::RoundTo2(c.value), c.rounded) << c.value;
    }
    // NaN differs from itself, so an equality row in the table could not test it.
    EXPECT_TRUE(std::isnan(BigValueFloat::RoundTo2(std::nanf(""))));
}

TEST(BigValueFloat, FormatGeneral) {
    struct Case {
        double value;
        const char* text;
    };
    // At most 15 significant digits are written, without trailing zeros. The exponent form starts
    // at 10^15 and below 0.0001, with at least two exponent digits; 9999999999999999 needs 16
    // digits and so rounds up to 1E+16. Negative zero loses its sign.
    const Case cases[] = {
        {0.0, "0"},
        {-0.0, "0"},
        {0.33, "0.33"},
        {2.5, "2.5"},
        {-3.0, "-3"},
        {1.0 / 3.0, "0.333333333333333"},
        {123456789012345.0, "123456789012345"},
        {999999999999999.0, "999999999999999"},
        {1e15, "1E+15"},
        {1.5e20, "1.5E+20"},
        {-1.5e20, "-1.5E+20"},
        {9999999999999999.0, "1E+16"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {std::numeric_limits<double>::quiet_NaN(), "NaN"},
        {std::numeric_limits<double>::infinity(), "Infinity"},
        {-std::numeric_limits<double>::infinity(), "-Infinity"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigValueFloat::FormatGeneral(c.value), c.text) << c.value;
    }
}

// Exact digits of whole floats, worked out as m * 2^e.
TEST(BigValueFloat, WholeText) {
    struct Case {
        float value;
        const char* text;
    };
    // The fraction is cut off towards zero, not rounded. 8388607.5 is the largest float that still
    // has a fraction; from 2^23 on each float is whole. The values from 1.5e20 up do not fit a
    // 64-bit integer.
    const Case cases[] = {
        {0.0f, "0"},
        {3.99f, "3"},
        {-3.99f, "-3"},
        {8388607.5f, "8388607"},
        {8388608.0f, "8388608"},
        {16777216.0f, "16777216"},
        {1e10f, "10000000000"},
        {1.5e20f, "150000003006131601408"},  // 8526513 * 2^44
        {-1.5e20f, "-150000003006131601408"},
        {std::numeric_limits<float>::max(), "340282346638528859811704183484516925440"},  // (2^24-1) * 2^104
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigValueFloat::WholeText(c.value), c.text) << c.value;
    }
}

}  // namespace
