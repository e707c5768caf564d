/*
 * Derives the decimal fields from the last point in the number text; run Process() again after
 * changing that text.
 */
#include "game/data/big_value_string.h"

#include <utility>

BigValueString::BigValueString(std::string number_, std::string identifier_)
    : number(std::move(number_)), identifier(std::move(identifier_)) {}

void BigValueString::Process() {
    const std::size_t point = number.rfind('.');
    isFloat = point != std::string::npos;
    floatCount = isFloat ? static_cast<int>(number.size() - point - 1) : 0;
}
