#pragma once
// BigValueStringUtil: amounts shortened for display, at most three integer digits and two decimals
// with a unit suffix per factor of 1000: "K", "M", "B", "T", then "a" ... "z", then "aa" ... "az".
//
//   BigValueStringUtil::ToBigValueString("1234567")  // "1.23M"
//
// Decimals are cut off, never rounded. Safe from any thread (the unit table is built once).

#include <string>
#include <string_view>
#include <vector>

#include "game/data/big_value_string.h"

// One unit: the number of digits it stands for and its suffix.
struct ValueInfo {
    int numberCount;
    std::string identifier;
};

class BigValueStringUtil {
public:
    // Splits a digit text into display parts:
    //   - "" gives an empty number and suffix;
    //   - a text starting with "-": with negativeError, logs the warning
    //     "BigValueStringUtil.Convert(): src = <src>" and gives number "" and suffix "----"; without
    //     it, the magnitude's parts with "-" in front of the number;
    //   - leading zeros are dropped (zero shows as "0"); up to 3 digits show as they are;
    //   - longer texts use the unit of entry (length - 1) / 3, "1.05K" for 1050, "123.45K" for 123456;
    //     from 172 digits on (past "az") the number is "" and the suffix "xxxxxxxx".
    static BigValueString Convert(std::string_view src, bool negativeError);
    // Convert(s, true) written as text.
    static std::string ToBigValueString(std::string_view s);
    // value1 >= value2 as amounts (BigValue::IsBiggerAndEqual); used to grey out what is too dear.
    static bool IsBiggerAndEqual(std::string_view value1, std::string_view value2);

    // The 56 units: entry i (0-based) stands for 3 * (i + 1) digits.
    static const std::vector<ValueInfo>& ValueInfos();
};
