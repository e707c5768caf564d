// Fuzzes BigValue creation and arithmetic. The input is two texts separated by the first newline.
// Checks, besides the sanitizers: creation refuses exactly the texts IsInteger refuses and is
// idempotent; for values with digits, a + b - b == a, a - b + b == a, sums and products commute, the
// order is antisymmetric, total and agrees with the sign of a - b, long-division quotients bracket
// a * 1000 / b exactly, float quotients are near the true one, and a * b / b == a beyond floats;
// texts without digits ("1-2") fail with an error and nothing else.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <string_view>

#include "game/data/big_value.h"
#include "game/data/big_value_float.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant failed: %s\n", what);
        std::abort();
    }
}

bool HasDigits(std::string_view text) {
    const std::size_t start = !text.empty() && text[0] == '-' ? 1 : 0;
    if (start == text.size()) {
        return false;
    }
    for (std::size_t i = start; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return false;
        }
    }
    return true;
}

std::string Magnitude(std::string_view text) {
    return std::string(!text.empty() && text[0] == '-' ? text.substr(1) : text);
}

bool Throws(const std::function<void()>& action) {
    try {
        action();
    } catch (const BigValueException&) {
        return true;
    }
    return false;
}

void CheckQuotient(const BigValue& a, const BigValue& b) {
    const std::string quotient = a / b;
    const auto x = BigValueFloat::ReadSingle(a.Text());
    const auto y = BigValueFloat::ReadSingle(b.Text());
    if (a.Text() == b.Text()) {
        Check(quotient == "1", "equal texts divide to 1");
        return;
    }
    if (a.Text() == "0") {
        Check(quotient == "0", "zero divides to 0");
        return;
    }
    if (x && y) {
        const double exact = static_cast<double>(*x) / static_cast<double>(*y);
        const double shown = std::strtod(quotient.c_str(), nullptr);
        Check(std::fabs(shown - exact) <= 0.00500001 + std::fabs(exact) * 1e-6, "float quotient is near");
        return;
    }
    const std::size_t point = quotient.find('.');
    Check(point != std::string::npos && point + 4 == quotient.size(), "three decimals");
    const bool negative = quotient[0] == '-';
    const std::string digits =
        quotient.substr(negative ? 1 : 0, point - (negative ? 1 : 0)) + quotient.substr(point + 1);
    const std::string scaled = Magnitude(a.Text()) + "000";
    const BigValue divisor(Magnitude(b.Text()));
    Check(BigValue::IsBiggerAndEqual(scaled, BigValue(digits) * divisor), "quotient not too large");
    Check(BigValue::IsBigger(BigValue(BigValue(digits) + BigValue("1")) * divisor, scaled),
          "quotient not too small");
    const bool zero = digits.find_first_not_of('0') == std::string::npos;
    Check(negative == (!zero && ((a.Text()[0] == '-') != (b.Text()[0] == '-'))), "quotient sign");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t split = input.find('\n');
    const std::string_view first = input.substr(0, split);
    const std::string_view second =
        split == std::string_view::npos ? std::string_view("7") : input.substr(split + 1);

    for (const std::string_view text : {first, second}) {
        Check(Throws([&] { BigValue value(text); }) == !BigValue::IsInteger(text),
              "creation matches IsInteger");
    }
    if (!BigValue::IsInteger(first) || !BigValue::IsInteger(second)) {
        return 0;
    }
    const BigValue a(first);
    const BigValue b(second);
    Check(BigValue(a.Text()).Text() == a.Text(), "normalisation is idempotent");

    if (!HasDigits(a.Text()) || !HasDigits(b.Text())) {
        // Texts without a value: every operation that reaches the digit work fails with an error.
        Check(Throws([&] { (void)(a + b); }), "sum of a text without digits fails");
        Check(Throws([&] { (void)(a - b); }), "difference of a text without digits fails");
        if (a.Text() != "0" && b.Text() != "0") {
            Check(Throws([&] { (void)(a * b); }), "product of a text without digits fails");
        }
        try {
            (void)(a / b);
        } catch (const BigValueException&) {
        }
        return 0;
    }

    const std::string sum = a + b;
    const std::string difference = a - b;
    Check(BigValue(sum) - b == a.Text(), "a + b - b == a");
    Check(BigValue(difference) + b == a.Text(), "a - b + b == a");
    Check(b + a == sum, "sum commutes");
    const std::string product = a * b;
    Check(b * a == product, "product commutes");

    const bool bigger = BigValue::IsBigger(a.Text(), b.Text());
    const bool smaller = BigValue::IsBigger(b.Text(), a.Text());
    Check(!(bigger && smaller), "order is antisymmetric");
    Check(BigValue::IsBiggerAndEqual(a.Text(), b.Text()) || BigValue::IsBiggerAndEqual(b.Text(), a.Text()),
          "order is total");
    Check(smaller == (difference[0] == '-'), "order agrees with the difference");
    Check(bigger == (difference != "0" && difference[0] != '-'), "order agrees with the difference");

    if (b.Text() == "0") {
        Check(Throws([&] { (void)(a / b); }), "zero divisor fails");
    } else {
        CheckQuotient(a, b);
        if (!BigValueFloat::ReadSingle(product) && a.Text() != "0" && product != b.Text()) {
            const std::string back = BigValue(product) / b;
            Check(back == a.ToString() + ".000", "a * b / b == a beyond floats");
        }
    }
    return 0;
}
