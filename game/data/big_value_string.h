#pragma once
// BigValueString: an amount in its short display form, split into the number and its unit suffix.

#include <string>

struct BigValueString {
    // The shortened number, for example "1.23" or "999"; may be empty.
    std::string number;
    // The unit suffix: "" below 1000, "K" ... "az", or the markers "xxxxxxxx" (too long to show) and
    // "----" (a negative amount).
    std::string identifier;
    // `number` contains ".".
    bool isFloat = false;
    // Digits after the last "." of `number`; 0 when isFloat is false.
    int floatCount = 0;

    BigValueString() = default;
    // Takes the two texts; isFloat and floatCount are cleared until Process() is called.
    BigValueString(std::string number, std::string identifier);

    // Recomputes isFloat and floatCount from `number`.
    void Process();
    // `number` followed by `identifier`.
    std::string ToString() const { return number + identifier; }
};
