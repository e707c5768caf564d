#pragma once
// BigValue: a signed integer of any size held as its decimal digit text.
//
// Money, costs, earnings and experience travel through the game as digit texts; code turns a text
// into a BigValue when it needs arithmetic and turns the result (a text) back into a BigValue when it
// needs more. A BigValue never changes after creation, and no operation changes its operands.
//
//   std::string total = BigValue(gold) + BigValue(gain);      // "1000" from "999" and "1"
//   bool affordable = BigValue::IsBiggerAndEqual(gold, cost);  // comparison on texts
//
// Errors are exceptions (BigValueException), with these exact messages:
//   - creation from a text that is not one or more of the characters 0-9 and "-":
//     "value error, please check: <text>";
//   - a failure inside an operation: "<Operation>: <inner message>, <first text>, <second text>"
//     with the operations "Addtion", "Subtraction", "Multiplication" and "Division"; the inner
//     messages are "divisor can not be equal zero" and "misplaced minus sign" (a text such as "1-2"
//     or "-" is accepted on creation but has no value).
// Values up to 100 characters are held inline (no allocation). Thread-safe as any immutable value.

#include <stdexcept>
#include <string>
#include <string_view>

#include "game/data/small_buffer.h"

class BigValueException : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class BigValue {
public:
    // The value 0.
    BigValue();
    // Accepts a text of one or more characters 0-9 and "-" and normalises it (RemoveZero); throws
    // BigValueException otherwise. Implicit, so texts can be used wherever a BigValue is expected.
    BigValue(std::string_view text);
    BigValue(const std::string& text) : BigValue(std::string_view(text)) {}
    BigValue(const char* text) : BigValue(std::string_view(text)) {}

    // The normalised text.
    std::string ToString() const { return std::string(Text()); }
    // The normalised text, valid while this BigValue lives.
    std::string_view Text() const { return {mText.data(), mText.size()}; }

    // Exact sum, difference and product as normalised digit texts ("-" only in front of non-zero).
    friend std::string operator+(const BigValue& a, const BigValue& b);
    friend std::string operator-(const BigValue& a, const BigValue& b);
    friend std::string operator*(const BigValue& a, const BigValue& b);
    // The quotient as a decimal text, read back by callers as a floating-point number:
    //   - "1" when both texts are equal, "0" when the dividend is "0";
    //   - when both values fit a single-precision float: their float quotient, rounded to 2 decimals
    //     (halves to even) and written with at most 15 significant digits, exponent form from 10^15 on
    //     ("0.33", "2.5", "3", "1.5E+20");
    //   - otherwise the exact quotient truncated to 3 decimals ("333.333", "200.000", "0.016").
    // Zero is never written with a sign. A zero divisor throws.
    friend std::string operator/(const BigValue& a, const BigValue& b);

    // str1 > str2. Exact for texts of an optional "-" and digits (leading zeros allowed); any other
    // text is ordered by length, then character by character.
    static bool IsBigger(std::string_view str1, std::string_view str2);
    // str1 >= str2 in the same order; equal texts are always true.
    static bool IsBiggerAndEqual(std::string_view str1, std::string_view str2);
    // The acceptance test of creation: one or more characters, each a digit or "-".
    static bool IsInteger(std::string_view str);
    // Normalises in place: leading zeros go, except one before a "." ("0012" becomes "12", "000"
    // becomes "0"), also after a leading "-" ("-007" becomes "-7"), and "-0" becomes "0".
    static void RemoveZero(std::string& buffer);
    // Expands a number in exponent form to the digit text of its integer part, truncated toward zero:
    // "1.5E+20" is 15 followed by 19 zeros, "1e20" is 1 followed by 20 zeros, "2.25E+3" is "2250",
    // "2E+0" is "2", "1.5E-3" and "-0.5e0" are "0", "-1.5E+3" is "-1500"; either case of "E", spaces
    // ignored. A text without "E"/"e", one that is not such a number, or one that would expand past
    // 1,000,000 digits is returned unchanged (creating a BigValue from it then reports it).
    static std::string ExpandExponent(std::string_view value);

private:
    // Inline room for the 100 characters of ordinary values.
    SmallBuffer<char, 100> mText;
};
