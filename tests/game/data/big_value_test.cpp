/*
 * Checks signed whole-number arithmetic, comparison and exponent expansion on decimal texts. A
 * text is normalised when a BigValue is created, the operators return texts, and a result is
 * wrapped in BigValue again to go on calculating. Small values are checked against 128-bit
 * integers through ToWide() and FromWide(); longer ones, which those cannot hold, against closed
 * formulas and algebraic identities. Texts such as 1-2 pass creation and are refused only by the
 * arithmetic, so creation errors and operation errors are tested apart.
 */
#include "game/data/big_value.h"

#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "tests/game/data/digit_texts.h"

namespace {

using data_test::RandomDigits;
using data_test::Repeat;

// Reference arithmetic for values up to 38 digits, independent of the code under test.
__extension__ typedef __int128 Wide;
// The unsigned type can hold the magnitude of the most negative Wide, which has no positive
// counterpart in Wide itself.
__extension__ typedef unsigned __int128 WideMagnitude;

// Reads digits from left to right and applies the sign at the end: -12 starts at index 1, goes
// through 1 and 12, and returns -12. Nothing is validated, so the text must be digits after an
// optional minus.
Wide ToWide(const std::string& text) {
    Wide value = 0;
    const bool negative = text[0] == '-';
    for (std::size_t i = negative ? 1 : 0; i < text.size(); ++i) {
        value = value * 10 + (text[i] - '0');
    }
    return negative ? -value : value;
}

std::string FromWide(Wide value) {
    // The digit loop below runs zero times for 0 and would return an empty text.
    if (value == 0) {
        return "0";
    }
    const bool negative = value < 0;
    // The cast comes before the negation, because negating in the signed type would overflow for
    // the most negative value.
    WideMagnitude magnitude =
        negative ? -static_cast<WideMagnitude>(value) : static_cast<WideMagnitude>(value);
    std::string digits;
    while (magnitude != 0) {
        // The remainders arrive lowest digit first, so each goes to the front: 120 builds up as 0,
        // 20, 120.
        digits.insert(digits.begin(), static_cast<char>('0' + static_cast<int>(magnitude % 10)));
        magnitude /= 10;
    }
    return negative ? "-" + digits : digits;
}

// Turns the exception into text that a test can compare. When nothing is thrown the fixed text
// makes the comparison fail visibly; an exception of another type passes through to the test
// framework.
std::string ErrorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const BigValueException& error) {
        return error.what();
    }
    return "(no error)";
}

TEST(BigValue, CreationAcceptsAndNormalises) {
    struct Case {
        const char* text;
        const char* normalised;
    };
    // Creation accepts digits and minus signs without asking for a usable number, so 1-2, - and
    // --5 come back as they are. Zeros are removed in front of a minus as well, which turns 0-1
    // into -1, and a zero loses its sign.
    const Case cases[] = {
        {"0", "0"},
        {"000", "0"},
        {"0012", "12"},
        {"12", "12"},
        {"-5", "-5"},
        {"-007", "-7"},
        {"-0", "0"},
        {"-000", "0"},
        {"-1", "-1"},
        {"1-2", "1-2"},
        {"-", "-"},
        {"--5", "--5"},
        {"0-1", "-1"},
        {"10", "10"},
        {"100200", "100200"},
        {"0000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000000"
         "000000000000000000001",
         "1"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigValue(c.text).ToString(), c.normalised) << c.text;
    }
    EXPECT_EQ(BigValue().ToString(), "0");
    const std::string longText = "9" + Repeat('0', 500);
    EXPECT_EQ(BigValue(longText).ToString(), longText);
}

TEST(BigValue, CreationRefusesOtherTexts) {
    for (const char* text : {"12.5", "", "abc", " 12", "+5", "1e5", "1,000", "0x10"}) {
        EXPECT_FALSE(BigValue::IsInteger(text)) << text;
        // The message ends with the refused text itself, so for the empty text it ends right after
        // the colon and the space.
        EXPECT_EQ(ErrorOf([&] { BigValue value(text); }), std::string("value error, please check: ") + text);
    }
    EXPECT_TRUE(BigValue::IsInteger("1-2"));
    EXPECT_TRUE(BigValue::IsInteger("007"));
}

TEST(BigValue, RemoveZeroInPlace) {
    struct Case {
        const char* before;
        const char* after;
    };
    // RemoveZero() also takes texts that creation refuses: 00.5 keeps one zero before the point,
    // and the empty text and a lone minus stay as they are.
    const Case cases[] = {{"000", "0"},   {"0012", "12"},  {"0", "0"}, {"-0012", "-12"}, {"-0", "0"},
                          {"0.5", "0.5"}, {"00.5", "0.5"}, {"", ""},   {"-", "-"}};
    for (const Case& c : cases) {
        std::string buffer = c.before;
        BigValue::RemoveZero(buffer);
        EXPECT_EQ(buffer, c.after) << c.before;
    }
}

TEST(BigValue, ArithmeticWithSigns) {
    struct Case {
        const char* a;
        const char* b;
        const char* sum;
        const char* difference;
        const char* product;
    };
    // The rows cover the sign combinations, results of zero and operands of zero. The last three
    // sit where a result gains or loses a digit around 10^9 and 10^18, such as 1000000000 - 1 =
    // 999999999.
    const Case cases[] = {
        {"999", "1", "1000", "998", "999"},
        {"5", "100", "105", "-95", "500"},
        {"3", "5", "8", "-2", "15"},
        {"5", "5", "10", "0", "25"},
        {"-5", "-3", "-8", "-2", "15"},
        {"-2", "3", "1", "-5", "-6"},
        {"-2", "-3", "-5", "1", "6"},
        {"2", "-3", "-1", "5", "-6"},
        {"-3", "3", "0", "-6", "-9"},
        {"0", "7", "7", "-7", "0"},
        {"7", "0", "7", "7", "0"},
        {"0", "-7", "-7", "7", "0"},
        {"0", "0", "0", "0", "0"},
        {"1000000000", "1", "1000000001", "999999999", "1000000000"},
        {"999999999999999999", "1", "1000000000000000000", "999999999999999998", "999999999999999999"},
        {"1000000000000000000", "1", "1000000000000000001", "999999999999999999", "1000000000000000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigValue(c.a) + BigValue(c.b), c.sum) << c.a << " + " << c.b;
        EXPECT_EQ(BigValue(c.a) - BigValue(c.b), c.difference) << c.a << " - " << c.b;
        EXPECT_EQ(BigValue(c.a) * BigValue(c.b), c.product) << c.a << " * " << c.b;
    }
}

TEST(BigValue, LargeProductsAndCarries) {
    const std::string twenty = "12345678901234567890";
    EXPECT_EQ(BigValue(twenty) * BigValue("1000"), twenty + "000");
    // (10^30 + 1)(10^30 - 1) = 10^60 - 1
    EXPECT_EQ(BigValue("1" + Repeat('0', 29) + "1") * BigValue(Repeat('9', 30)), Repeat('9', 60));
    // Carries through many limbs: 10^n - 1 + 1 and 10^n - 1.
    for (std::size_t n : {9, 10, 18, 27, 100, 361, 1000}) {
        EXPECT_EQ(BigValue(Repeat('9', n)) + BigValue("1"), "1" + Repeat('0', n)) << n;
        EXPECT_EQ(BigValue("1" + Repeat('0', n)) - BigValue("1"), Repeat('9', n)) << n;
        // The smaller operand comes first, so the borrow has to run through the larger one and the
        // result gets the sign: for n = 9 it is -999999999.
        EXPECT_EQ(BigValue("1") - BigValue("1" + Repeat('0', n)), "-" + Repeat('9', n)) << n;
    }
    // (10^n - 1)^2 = 10^2n - 2*10^n + 1: stresses the delayed carries of the product.
    for (std::size_t n : {9, 17, 162, 200, 1000}) {
        // For n = 9 this is eight nines, an 8, eight zeros and a 1: 999999998000000001.
        const std::string expected = Repeat('9', n - 1) + "8" + Repeat('0', n - 1) + "1";
        EXPECT_EQ(BigValue(Repeat('9', n)) * BigValue(Repeat('9', n)), expected) << n;
    }
}

TEST(BigValue, MatchesWideIntegersOnRandomValues) {
    // The fixed seed gives the same sequence on each run, so a failing pair can be reproduced.
    std::mt19937_64 random(12345);
    for (int i = 0; i < 20000; ++i) {
        // Two operands of at most 18 digits give a product of at most 36, which still fits the 38
        // digits of the reference type.
        std::string a = RandomDigits(random, 1 + random() % 18);
        std::string b = RandomDigits(random, 1 + random() % 18);
        if (random() % 4 == 0) {
            a = "-" + a;
        }
        if (random() % 4 == 0) {
            b = "-" + b;
        }
        const Wide x = ToWide(a);
        const Wide y = ToWide(b);
        ASSERT_EQ(BigValue(a) + BigValue(b), FromWide(x + y)) << a << " + " << b;
        ASSERT_EQ(BigValue(a) - BigValue(b), FromWide(x - y)) << a << " - " << b;
        ASSERT_EQ(BigValue(a) * BigValue(b), FromWide(x * y)) << a << " * " << b;
        ASSERT_EQ(BigValue::IsBigger(a, b), x > y) << a << " > " << b;
        ASSERT_EQ(BigValue::IsBiggerAndEqual(a, b), x >= y) << a << " >= " << b;
    }
}

TEST(BigValue, IdentitiesOnLargeRandomValues) {
    std::mt19937_64 random(777);
    for (int i = 0; i < 300; ++i) {
        const std::string a = RandomDigits(random, 1 + random() % 1200);
        const std::string b = RandomDigits(random, 1 + random() % 1200);
        const std::string c = RandomDigits(random, 1 + random() % 300);
        // The results are compared with a itself, so this relies on RandomDigits() returning texts
        // without leading zeros.
        ASSERT_EQ(BigValue(BigValue(a) + BigValue(b)) - BigValue(b), a);
        // When b is the larger one the inner difference is negative, so this line also exercises
        // addition with mixed signs on long values.
        ASSERT_EQ(BigValue(BigValue(a) - BigValue(b)) + BigValue(b), a);
        ASSERT_EQ(BigValue(a) * BigValue(b), BigValue(b) * BigValue(a));
        // a * (b + c) == a * b + a * c
        ASSERT_EQ(BigValue(a) * BigValue(BigValue(b) + BigValue(c)),
                  BigValue(BigValue(a) * BigValue(b)) + BigValue(BigValue(a) * BigValue(c)));
        ASSERT_EQ(BigValue::IsBigger(a, b), !BigValue::IsBiggerAndEqual(b, a));
    }
}

TEST(BigValue, OperandsStayUnchanged) {
    const BigValue a("-0012");
    const BigValue b("5");
    EXPECT_EQ(a + b, "-7");
    EXPECT_EQ(a * b, "-60");
    EXPECT_EQ(a.ToString(), "-12");
    EXPECT_EQ(b.ToString(), "5");
}

// Values past the 100 inline characters live on the heap; copies and moves must keep both kinds.
TEST(BigValue, CopiesAndMovesKeepTheText) {
    // The texts are 3, 100 and 301 characters long: well inside the inline space, filling it
    // exactly, and past it.
    for (const std::string& text : {std::string("-42"), "7" + Repeat('1', 99), "8" + Repeat('2', 300)}) {
        const BigValue original(text);
        BigValue copy = original;
        EXPECT_EQ(copy.ToString(), text);
        BigValue moved = std::move(copy);
        EXPECT_EQ(moved.ToString(), text);
        BigValue assigned("5");
        assigned = original;
        EXPECT_EQ(assigned.ToString(), text);
        // The same object now goes to 201 characters and then back to one, so it has to switch to
        // heap storage and return to a short text without keeping old digits.
        assigned = BigValue("9" + Repeat('0', 200));
        EXPECT_EQ(assigned.ToString(), "9" + Repeat('0', 200));
        assigned = BigValue("3");
        EXPECT_EQ(assigned.ToString(), "3");
        EXPECT_EQ(original.ToString(), text);
    }
}

TEST(BigValue, FailuresNameTheOperationAndOperands) {
    struct Case {
        std::function<std::string()> operation;
        const char* message;
    };
    // A message consists of the operation, the reason and both operands in their normalised form,
    // which is why the divisor -0 is reported as 0.
    const Case cases[] = {
        {[] { return BigValue("1-2") + BigValue("5"); }, "Addtion: misplaced minus sign, 1-2, 5"},
        {[] { return BigValue("5") - BigValue("-"); }, "Subtraction: misplaced minus sign, 5, -"},
        {[] { return BigValue("1-2") * BigValue("3"); }, "Multiplication: misplaced minus sign, 1-2, 3"},
        {[] { return BigValue("--5") + BigValue("1"); }, "Addtion: misplaced minus sign, --5, 1"},
        {[] { return BigValue("1") / BigValue("0"); }, "Division: divisor can not be equal zero, 1, 0"},
        {[] { return BigValue("0") / BigValue("-0"); }, "Division: divisor can not be equal zero, 0, 0"},
        {[] { return BigValue("1-2") / BigValue("3"); }, "Division: misplaced minus sign, 1-2, 3"},
        {[] { return BigValue("7") / BigValue("-"); }, "Division: misplaced minus sign, 7, -"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ErrorOf([&] { c.operation(); }), c.message);
    }
    // The checks that come before the digit work still answer for texts without a value.
    EXPECT_EQ(BigValue("0") * BigValue("1-2"), "0");
    // Equal texts divide to 1 and a zero dividend gives 0 before the digits are looked at. The
    // check for a zero divisor must come earlier still: 0 / -0 above meets both shortcuts and yet
    // has to fail.
    EXPECT_EQ(BigValue("1-2") / BigValue("1-2"), "1");
    EXPECT_EQ(BigValue("0") / BigValue("1-2"), "0");
}

TEST(BigValue, Comparison) {
    struct Case {
        const char* str1;
        const char* str2;
        bool bigger;
        bool biggerOrEqual;
    };
    // These functions take raw texts, so leading zeros must not count: 0012 is bigger than 9.
    // Texts that are no numbers get an answer instead of an error, and here the longer one is
    // bigger, as with abc over ab and 1-2 over 99.
    const Case cases[] = {
        {"10", "9", true, true},    {"9", "10", false, false},    {"5", "5", false, true},
        {"0", "0", false, true},    {"123", "124", false, false}, {"-100", "50", false, false},
        {"50", "-100", true, true}, {"-5", "-10", true, true},    {"-1", "0", false, false},
        {"0", "-0", false, true},   {"0012", "9", true, true},    {"0009", "12", false, false},
        {"abc", "ab", true, true},  {"ab", "abc", false, false},  {"1-2", "99", true, true},
        {"", "0", false, false},    {"-1", "-1", false, true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigValue::IsBigger(c.str1, c.str2), c.bigger) << c.str1 << " > " << c.str2;
        EXPECT_EQ(BigValue::IsBiggerAndEqual(c.str1, c.str2), c.biggerOrEqual) << c.str1 << " >= " << c.str2;
    }
}

TEST(BigValue, ExpandExponent) {
    struct Case {
        const char* value;
        std::string expanded;
    };
    // The exponent moves the point and what remains behind it is cut off: 2.25E+1 gives 22, and
    // 1.5E+20 gives 15 and 19 zeros. A result of zero loses its sign. Texts that cannot be read,
    // and 1E+2000000, come back unchanged, whereas a hugely negative exponent simply gives 0.
    const Case cases[] = {
        {"1.5E+20", "15" + Repeat('0', 19)},
        {"1.5e+20", "15" + Repeat('0', 19)},
        {"1e20", "1" + Repeat('0', 20)},
        {"1E+20", "1" + Repeat('0', 20)},
        {"2.25E+3", "2250"},
        {"2E+0", "2"},
        {"2.25E+1", "22"},
        {"1.23456E+2", "123"},
        {"1.5E-3", "0"},
        {"-1.5E+3", "-1500"},
        {"-1.5E-3", "0"},
        {"-0.5e0", "0"},
        {"+1e3", "1000"},
        {" 1.5 E + 2 ", "150"},
        {"007E2", "700"},
        {".5E1", "5"},
        {"0.0E+0", "0"},
        {"1E-99999999999", "0"},
        {"100", "100"},
        {"12.5", "12.5"},
        {"1E", "1E"},
        {"E5", "E5"},
        {"1.2.3E4", "1.2.3E4"},
        {"1E+5E", "1E+5E"},
        {"1E+2000000", "1E+2000000"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigValue::ExpandExponent(c.value), c.expanded) << c.value;
    }
}

}  // namespace
