/*
 * Turns a banner position into the text sent to the native side, as a view of a string literal
 * that stays valid for the whole program.
 */
#include "game/sdk/sdk_types.h"

std::string_view LayoutName(SDKTargetLayout layout) {
    // With no default case, compilers that check enum switches can report a newly added position.
    switch (layout) {
        case SDKTargetLayout::ADPOS_BOTTOM:
            return "bottom";
        case SDKTargetLayout::ADPOS_BOTTOM_LEFT:
            return "bottom_left";
        case SDKTargetLayout::ADPOS_BOTTOM_RIGHT:
            return "bottom_right";
        case SDKTargetLayout::ADPOS_TOP:
            return "top";
        case SDKTargetLayout::ADPOS_TOP_LEFT:
            return "top_left";
        case SDKTargetLayout::ADPOS_TOP_RIGHT:
            return "top_right";
    }
    return "bottom";
}
