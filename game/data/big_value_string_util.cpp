/*
 * Shortens a decimal digit text by slicing characters, without turning it into a number, so its
 * length alone picks the unit. Convert settles the empty and negative cases, passes the magnitude
 * to ConvertMagnitude and runs Process() on the result. The unit table is built on first use and
 * then shared.
 */
#include "game/data/big_value_string_util.h"

#include "framework/log/debuger.h"
#include "game/data/big_value.h"

namespace {

std::vector<ValueInfo> BuildValueInfos() {
    std::vector<ValueInfo> infos;
    infos.reserve(56);
    for (const char* unit : {"K", "M", "B", "T"}) {
        infos.push_back({0, unit});
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        infos.push_back({0, std::string(1, letter)});
    }
    for (char letter = 'a'; letter <= 'z'; ++letter) {
        infos.push_back({0, std::string("a") + letter});
    }
    // Entry 0 gets 3 digits, entry 3 ("T") 12 and entry 55 ("az") 168.
    for (std::size_t i = 0; i < infos.size(); ++i) {
        infos[i].numberCount = static_cast<int>(3 * (i + 1));
    }
    return infos;
}

// Display parts of a magnitude (no sign) with `sign` put in front of the number.
BigValueString ConvertMagnitude(std::string_view digits, std::string_view sign) {
    // Leading zeros go, but zero itself stays "0".
    while (digits.size() > 1 && digits[0] == '0') {
        digits.remove_prefix(1);
    }
    const std::size_t length = digits.size();
    if (length <= 3) {
        return BigValueString(std::string(sign) + std::string(digits), "");
    }
    const std::vector<ValueInfo>& infos = BigValueStringUtil::ValueInfos();
    // Counts units from 1, hence entry - 1 below. The - 1 keeps a full group of three in front of
    // the unit: 6 digits give 1 ("K"), 7 give 2 ("M").
    const std::size_t entry = (length - 1) / 3;
    if (entry > infos.size()) {
        return BigValueString("", "xxxxxxxx");
    }
    const ValueInfo& info = infos[entry - 1];
    // Comes to 1, 2 or 3; 1234567 has 7 digits less 6 for "M", so 1. At least three digits follow,
    // so reading d1 and d2 stays in range.
    const std::size_t integerDigits = length - static_cast<std::size_t>(info.numberCount);
    const char d1 = digits[integerDigits];
    const char d2 = digits[integerDigits + 1];
    std::string number(sign);
    number.append(digits.substr(0, integerDigits));
    // A non-zero second decimal keeps the first even when that is 0, so 1050 shows "1.05K"; 1500
    // shows "1.5K" and 1000 "1K".
    if (d2 != '0') {
        number.push_back('.');
        number.push_back(d1);
        number.push_back(d2);
    } else if (d1 != '0') {
        number.push_back('.');
        number.push_back(d1);
    }
    return BigValueString(std::move(number), info.identifier);
}

}  // namespace

const std::vector<ValueInfo>& BigValueStringUtil::ValueInfos() {
    static const std::vector<ValueInfo> m_ValueInfos = BuildValueInfos();
    return m_ValueInfos;
}

BigValueString BigValueStringUtil::Convert(std::string_view src, bool negativeError) {
    BigValueString result;
    if (src.empty()) {
        result = BigValueString("", "");
    } else if (src[0] == '-') {
        if (negativeError) {
            Debuger::LogWarning("BigValueStringUtil.Convert(): src = ", src);
            result = BigValueString("", "----");
        } else {
            result = ConvertMagnitude(src.substr(1), "-");
        }
    } else {
        result = ConvertMagnitude(src, "");
    }
    result.Process();
    return result;
}

std::string BigValueStringUtil::ToBigValueString(std::string_view s) {
    return Convert(s, true).ToString();
}

bool BigValueStringUtil::IsBiggerAndEqual(std::string_view value1, std::string_view value2) {
    return BigValue::IsBiggerAndEqual(value1, value2);
}
