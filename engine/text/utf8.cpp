#include "engine/text/utf8.h"

#include <cstdint>

namespace engine {
namespace {

bool IsContinuation(std::uint8_t byte) {
    return (byte & 0xC0) == 0x80;
}

}  // namespace

char32_t DecodeUtf8(std::string_view text, std::size_t& pos) {
    const auto lead = static_cast<std::uint8_t>(text[pos]);
    ++pos;
    if (lead < 0x80) {
        return lead;
    }
    // The number of continuation bytes and the allowed range of the first one; the narrowed ranges
    // after E0, ED, F0 and F4 reject overlong forms, surrogates and values above U+10FFFF at the
    // earliest byte, which is what makes the replaced subsequence maximal.
    int count = 0;
    std::uint8_t low = 0x80;
    std::uint8_t high = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
        count = 1;
        value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        count = 2;
        value = lead & 0x0F;
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        count = 3;
        value = lead & 0x07;
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        return kReplacementCharacter;  // a continuation byte, C0, C1 or F5..FF
    }
    for (int i = 0; i < count; ++i) {
        if (pos >= text.size()) {
            return kReplacementCharacter;
        }
        const auto byte = static_cast<std::uint8_t>(text[pos]);
        const bool allowed = i == 0 ? byte >= low && byte <= high : IsContinuation(byte);
        if (!allowed) {
            return kReplacementCharacter;  // the offending byte starts the next decode
        }
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    return value;
}

}  // namespace engine
