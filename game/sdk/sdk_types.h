#pragma once
// The small enumerations the native bridge sends to the native side.

#include <string_view>

// Where a banner sits. Sent as its name without "ADPOS_", in lower case ("bottom", "top_left").
enum class SDKTargetLayout {
    ADPOS_BOTTOM = 0,
    ADPOS_BOTTOM_LEFT = 1,
    ADPOS_BOTTOM_RIGHT = 2,
    ADPOS_TOP = 3,
    ADPOS_TOP_LEFT = 4,
    ADPOS_TOP_RIGHT = 5,
};

// The text the native side receives for a banner position; "bottom" for a value outside the list.
std::string_view LayoutName(SDKTargetLayout layout);

// How a user property is applied on the native side. Sent as its number.
enum class SDKPropertyType {
    SetUserProperty = 0,
    SetAddedProperty = 1,
    SetOnceProperty = 2,
};
