/*
 * Does arithmetic and comparison on whole numbers of any length kept as decimal text. The
 * constructor checks the characters and normalises the text, so the operators can test for zero by
 * comparing with "0". Each operator splits its operands into sign and magnitude, picks the
 * matching digit routine from BigValueDigits and returns plain text, not a BigValue. Division
 * first tries single-precision floats. Failures inside an operator surface as a BigValueException
 * that names the operation and both operands. ExpandExponent stands apart: it turns exponent
 * notation into the digits of its integer part.
 */
#include "game/data/big_value.h"

#include <algorithm>
#include <cstdint>
#include <optional>

#include "game/data/big_value_digits.h"
#include "game/data/big_value_float.h"

namespace {

// A value split into its sign and magnitude digits.
struct Operand {
    bool negative;
    std::string_view magnitude;
};

// Strips one leading "-" only, so "--5" keeps "-5" as its magnitude and fails the digit check
// later. The magnitude is a view into the caller's text, which must outlive it.
Operand Split(std::string_view text) {
    if (!text.empty() && text[0] == '-') {
        return {true, text.substr(1)};
    }
    return {false, text};
}

using BigValueDigits::AllDigits;

// The digit work needs a magnitude of one or more digits; accepted texts can still hold a "-"
// elsewhere ("1-2", "--5", "-").
Operand Checked(std::string_view text) {
    const Operand operand = Split(text);
    if (operand.magnitude.empty() || !AllDigits(operand.magnitude)) {
        throw std::invalid_argument("misplaced minus sign");
    }
    return operand;
}

// Runs the digit work and rewraps any failure in the operation's message.
template <class Work>
std::string Guarded(const char* operation, const BigValue& a, const BigValue& b, Work work) {
    // Operands are checked inside work, so a misplaced sign is reported the same way as a digit
    // routine's failure, for example "Subtraction: misplaced minus sign, 1-2, 3".
    try {
        return work();
    } catch (const std::exception& failure) {
        std::string message(operation);
        message += ": ";
        message += failure.what();
        message += ", ";
        message += a.Text();
        message += ", ";
        message += b.Text();
        throw BigValueException(message);
    }
}

// |x| - |y| with the sign of the result.
std::string Difference(std::string_view x, std::string_view y) {
    // The larger magnitude goes first and the flag carries the sign: 3 and 5 become Subtract(5, 3,
    // true). Ties take this branch, so a zero result gets no minus sign.
    if (BigValueDigits::Compare(x, y) >= 0) {
        return BigValueDigits::Subtract(x, y, false);
    }
    return BigValueDigits::Subtract(y, x, true);
}

bool IsWellFormed(std::string_view text) {
    const Operand operand = Split(text);
    return !operand.magnitude.empty() && AllDigits(operand.magnitude);
}

bool IsZeroMagnitude(std::string_view magnitude) {
    return magnitude.find_first_not_of('0') == std::string_view::npos;
}

// Three-way order of two texts (see IsBigger).
int Order(std::string_view str1, std::string_view str2) {
    const auto hasLeadingZero = [](std::string_view s) { return s.size() > 1 && s[0] == '0'; };
    // Texts without a leading sign or zero skip the digit scans below. The others need them,
    // because by length alone "-5" would beat "3" and "007" would beat "12".
    const bool plain = !(str1.empty() || str2.empty() || str1[0] == '-' || str2[0] == '-' ||
                         hasLeadingZero(str1) || hasLeadingZero(str2));
    if (plain || !IsWellFormed(str1) || !IsWellFormed(str2)) {
        // By length, then by characters: for plain digit texts this is the numeric order.
        if (str1.size() != str2.size()) {
            return str1.size() > str2.size() ? 1 : -1;
        }
        const int order = str1.compare(str2);
        return order > 0 ? 1 : (order < 0 ? -1 : 0);
    }
    Operand a = Split(str1);
    Operand b = Split(str2);
    // A zero loses its sign, so "-0" and "0" are not ordered by sign.
    a.negative = a.negative && !IsZeroMagnitude(a.magnitude);
    b.negative = b.negative && !IsZeroMagnitude(b.magnitude);
    if (a.negative != b.negative) {
        return a.negative ? -1 : 1;
    }
    // For two negatives the larger magnitude is the smaller number: -7 against -3 compares 7 with
    // 3 and flips the result.
    const int magnitudeOrder = BigValueDigits::Compare(a.magnitude, b.magnitude);
    return a.negative ? -magnitudeOrder : magnitudeOrder;
}

// A normalised text: leading zeros removed (not the one before a "."), also after a leading "-",
// and no sign in front of zero. Removing zeros can bring a "-" to the front ("0-5"), which is then
// treated as the sign, so normalising twice changes nothing.
struct Normalised {
    bool negative;
    std::string_view rest;  // the text after the sign
};

std::string_view SkipZeros(std::string_view text) {
    std::size_t first = 0;
    // The last character always stays, so "000" becomes "0" and not an empty text; "00.5" becomes
    // "0.5".
    while (first + 1 < text.size() && text[first] == '0' && text[first + 1] != '.') {
        ++first;
    }
    return text.substr(first);
}

Normalised Normalise(std::string_view text) {
    // Zeros go first because they can hide a sign: "0-5" becomes "-5" and is then read as negative
    // 5. The returned view still points into the argument.
    text = SkipZeros(text);
    if (text.size() < 2 || text[0] != '-') {
        return {false, text};  // includes the lone "-"
    }
    const std::string_view rest = SkipZeros(text.substr(1));
    // "-000" leaves "0" here and so drops its sign.
    return {rest != "0", rest};
}

}  // namespace

BigValue::BigValue() : mText("0", 1) {}

BigValue::BigValue(std::string_view text) {
    // This checks characters only: "1-2" is accepted here and is refused later by Checked, when an
    // operator needs its digits.
    if (!IsInteger(text)) {
        throw BigValueException("value error, please check: " + std::string(text));
    }
    const Normalised normalised = Normalise(text);
    if (!normalised.negative) {
        mText.Assign(normalised.rest.data(), normalised.rest.size());
        return;
    }
    // Sign and digits may not be adjacent in the source, as in "-007", so the text is put together
    // here as "-7". The positive case can copy its view directly.
    SmallBuffer<char, 100> buffer(1 + normalised.rest.size());
    buffer[0] = '-';
    std::copy(normalised.rest.begin(), normalised.rest.end(), buffer.begin() + 1);
    mText = std::move(buffer);
}

std::string operator+(const BigValue& a, const BigValue& b) {
    return Guarded("Addtion", a, b, [&] {
        const Operand x = Checked(a.Text());
        const Operand y = Checked(b.Text());
        if (x.negative == y.negative) {
            return BigValueDigits::Add(x.magnitude, y.magnitude, x.negative);
        }
        // With different signs the sum is the positive operand's magnitude minus the negative
        // one's: -3 + 5 becomes Difference(5, 3).
        return x.negative ? Difference(y.magnitude, x.magnitude) : Difference(x.magnitude, y.magnitude);
    });
}

std::string operator-(const BigValue& a, const BigValue& b) {
    return Guarded("Subtraction", a, b, [&] {
        const Operand x = Checked(a.Text());
        const Operand y = Checked(b.Text());
        if (x.negative != y.negative) {
            // (-a) - b = -(a + b); a - (-b) = a + b
            return BigValueDigits::Add(x.magnitude, y.magnitude, x.negative);
        }
        // a - b; (-a) - (-b) = b - a
        return x.negative ? Difference(y.magnitude, x.magnitude) : Difference(x.magnitude, y.magnitude);
    });
}

std::string operator*(const BigValue& a, const BigValue& b) {
    return Guarded("Multiplication", a, b, [&] {
        // Answering zero here keeps the sign rule below from asking for a negative zero, as in 0 *
        // -5.
        if (a.Text() == "0" || b.Text() == "0") {
            return std::string("0");
        }
        const Operand x = Checked(a.Text());
        const Operand y = Checked(b.Text());
        return BigValueDigits::Multiply(x.magnitude, y.magnitude, x.negative != y.negative);
    });
}

std::string operator/(const BigValue& a, const BigValue& b) {
    return Guarded("Division", a, b, [&] {
        // One comparison is enough, since the constructor turns "000" and "-0" into "0". The throw
        // is caught by Guarded and leaves as a BigValueException.
        if (b.Text() == "0") {
            throw std::domain_error("divisor can not be equal zero");
        }
        // Must come after the zero test, or 0 / 0 would give "1".
        if (a.Text() == b.Text()) {
            return std::string("1");
        }
        if (a.Text() == "0") {
            return std::string("0");
        }
        // The second operand is read only if the first gave a float. Unless both did, the division
        // is done on the digits below, where misplaced signs are also caught.
        const std::optional<float> x = BigValueFloat::ReadSingle(a.Text());
        const std::optional<float> y = x ? BigValueFloat::ReadSingle(b.Text()) : std::nullopt;
        if (x && y) {
            return BigValueFloat::QuotientText(*x, *y);
        }
        const Operand dividend = Checked(a.Text());
        const Operand divisor = Checked(b.Text());
        return BigValueDigits::DivideToMilli(dividend.magnitude, divisor.magnitude,
                                             dividend.negative != divisor.negative);
    });
}

bool BigValue::IsBigger(std::string_view str1, std::string_view str2) {
    return Order(str1, str2) > 0;
}

bool BigValue::IsBiggerAndEqual(std::string_view str1, std::string_view str2) {
    // Identical texts are answered without the digit scans in Order.
    return str1 == str2 || Order(str1, str2) >= 0;
}

bool BigValue::IsInteger(std::string_view str) {
    if (str.empty()) {
        return false;
    }
    // Usually a "-" can only be in front; the rest is checked eight digits at a time.
    if (AllDigits(str.substr(1)) && (str[0] == '-' || (str[0] >= '0' && str[0] <= '9'))) {
        return true;
    }
    // Reached when the quick test fails. A "-" passes at any position, so "1-2" and "-" are
    // accepted, while "+5" and "1.5" are not.
    for (const char c : str) {
        if ((c < '0' || c > '9') && c != '-') {
            return false;
        }
    }
    return true;
}

void BigValue::RemoveZero(std::string& buffer) {
    const Normalised normalised = Normalise(buffer);
    // The new text is built in full before the assignment, which matters because normalised.rest
    // is a view into buffer itself.
    buffer = (normalised.negative ? "-" : "") + std::string(normalised.rest);
}

// Text without an exponent, or one that cannot be parsed, comes back unchanged, spaces included.
// Otherwise the fraction is cut off, not rounded: "12345E-2" gives "123".
std::string BigValue::ExpandExponent(std::string_view value) {
    if (value.find_first_of("Ee") == std::string_view::npos) {
        return std::string(value);
    }
    std::string compact;
    compact.reserve(value.size());
    for (const char c : value) {
        if (c != ' ') {
            compact.push_back(c);
        }
    }
    // The views taken from here on point into compact, so it must not be modified any more.
    const std::size_t mark = compact.find_first_of("Ee");
    std::string_view mantissa = std::string_view(compact).substr(0, mark);
    std::string_view exponentText = std::string_view(compact).substr(mark + 1);

    bool negative = false;
    if (!mantissa.empty() && (mantissa[0] == '-' || mantissa[0] == '+')) {
        negative = mantissa[0] == '-';
        mantissa.remove_prefix(1);
    }
    const std::size_t point = mantissa.find('.');
    const std::string_view whole = mantissa.substr(0, point);
    const std::string_view fraction =
        point == std::string_view::npos ? std::string_view() : mantissa.substr(point + 1);
    bool exponentNegative = false;
    if (!exponentText.empty() && (exponentText[0] == '-' || exponentText[0] == '+')) {
        exponentNegative = exponentText[0] == '-';
        exponentText.remove_prefix(1);
    }
    // Either side of the point may be empty, as in ".5E1" or "5.E1", but not both. A second "E"
    // ends up in exponentText and fails its digit check.
    if (whole.size() + fraction.size() == 0 || !AllDigits(whole) || !AllDigits(fraction) ||
        exponentText.empty() || !AllDigits(exponentText)) {
        return std::string(value);
    }
    constexpr std::int64_t kMaxDigits = 1000000;
    std::int64_t exponent = 0;
    for (const char c : exponentText) {
        exponent = exponent * 10 + (c - '0');
        // Testing after each digit stops the loop long before the 64-bit value could overflow,
        // however long the exponent is.
        if (exponent > kMaxDigits) {
            if (exponentNegative) {
                return "0";  // far below 1: the integer part is 0
            }
            return std::string(value);
        }
    }
    if (exponentNegative) {
        exponent = -exponent;
    }
    // The integer part is the mantissa's digits up to the point moved `exponent` places right.
    const std::int64_t integerDigits = static_cast<std::int64_t>(whole.size()) + exponent;
    // Bounds the text built below: "12E999999" would need 1000001 digits, so it is returned as it
    // came.
    if (integerDigits > kMaxDigits) {
        return std::string(value);
    }
    std::string digits;
    // "1.25E3" has 1 + 3 = 4 integer digits: "1", then "25" from the fraction, then one zero of
    // padding, giving "1250". With a count of 0 or less, as in "5E-1", digits stays empty and the
    // result is "0".
    if (integerDigits > 0) {
        const auto count = static_cast<std::size_t>(integerDigits);
        digits.reserve(count + 1);
        digits.append(whole);
        if (count > whole.size()) {
            digits.append(fraction.substr(0, count - whole.size()));
        }
        digits.resize(count, '0');  // cuts off the fraction, or pads with the exponent's zeros
    }
    // Returning before the sign is added keeps "-0.4E0" from becoming "-0".
    const std::size_t firstDigit = digits.find_first_not_of('0');
    if (firstDigit == std::string::npos) {
        return "0";
    }
    // Zeros from the mantissa can lead the result: "0.05E3" is "0050" at this point and becomes
    // "50".
    digits.erase(0, firstDigit);
    if (negative) {
        digits.insert(digits.begin(), '-');
    }
    return digits;
}
