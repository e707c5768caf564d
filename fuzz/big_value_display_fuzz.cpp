// Fuzzes the display of amounts, the exponent expansion and GameEx's decimal factor. The first four
// bytes are the factor (a float's bits), the rest the text. Checks, besides the sanitizers: a shown
// amount has at most three integer digits and two decimals and a known unit; an expansion is either
// the text unchanged or a valid digit text; the decimal product of a value with digits brackets the
// exact product of the value and the factor's hundredths.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/log.h"
#include "game/data/big_value.h"
#include "game/data/big_value_string_util.h"
#include "game/data/game_ex.h"

namespace {

void Check(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "invariant failed: %s\n", what);
        std::abort();
    }
}

bool Digits(std::string_view text) {
    if (text.empty()) {
        return false;
    }
    for (const char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

void CheckDisplay(std::string_view text) {
    const BigValueString parts = BigValueStringUtil::Convert(text, true);
    if (!Digits(text)) {
        return;
    }
    if (parts.identifier == "xxxxxxxx") {
        Check(parts.number.empty(), "overflow has no number");
        return;
    }
    const std::size_t point = parts.number.find('.');
    const std::string whole = parts.number.substr(0, point);
    Check(Digits(whole) && whole.size() <= 3, "at most three integer digits");
    Check(whole.size() == 1 || whole[0] != '0', "no leading zero");
    if (point != std::string::npos) {
        Check(parts.floatCount >= 1 && parts.floatCount <= 2 && parts.number.back() != '0', "decimals");
    }
    bool known = parts.identifier.empty();
    for (const ValueInfo& info : BigValueStringUtil::ValueInfos()) {
        known = known || info.identifier == parts.identifier;
    }
    Check(known, "known unit");
}

void CheckExpansion(std::string_view text) {
    const std::string expanded = BigValue::ExpandExponent(text);
    if (expanded == text) {
        return;
    }
    const BigValue value(expanded);  // throws, and so aborts the fuzzer, when not a digit text
    Check(value.Text() == expanded, "expansion is normalised");
}

void CheckFactor(std::string_view text, float ft) {
    if (!BigValue::IsInteger(text)) {
        return;
    }
    const BigValue value(text);
    const std::optional<std::string> product = GameEx::TryBigValueMultiplyDecimal(value, ft);
    Check(GameEx::BigValueMultiplyDecimal(value, ft) == product.value_or("-1"), "both forms agree");
    const std::string_view digits = value.Text()[0] == '-' ? value.Text().substr(1) : value.Text();
    if (!std::isfinite(ft)) {
        Check(!product, "no product for a factor that is not finite");
        return;
    }
    if (!Digits(digits) || std::fabs(ft) >= 8388608.0f || value.Text()[0] == '-' || ft < 0) {
        return;
    }
    Check(product.has_value(), "a value with digits has a product");
    const auto hundredths = static_cast<long long>(std::rint(static_cast<double>(ft) * 100.0));
    if (hundredths == 100) {
        Check(*product == value.Text(), "factor 1 keeps the text");
        return;
    }
    // product * 100 <= value * hundredths < (product + 1) * 100
    const std::string exact = value * BigValue(std::to_string(hundredths));
    Check(BigValue::IsBiggerAndEqual(exact, BigValue(*product) * BigValue("100")), "product not too large");
    Check(BigValue::IsBigger(BigValue(BigValue(*product) + BigValue("1")) * BigValue("100"), exact),
          "product not too small");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static engine::ScopedLogSink quiet([](engine::LogSeverity, std::string_view) {});
    float ft = 1.0f;
    if (size >= 4) {
        std::memcpy(&ft, data, 4);
        data += 4;
        size -= 4;
    }
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    CheckDisplay(text);
    CheckExpansion(text);
    CheckFactor(text, ft);
    return 0;
}
