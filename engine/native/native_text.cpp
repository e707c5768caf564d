/*
 * Converts text between UTF-8 and UTF-16 and shortens or cleans UTF-8. Utf8ToUtf16 and
 * PrintableForLog walk their input through DecodeUtf8, which moves the index on by at least one
 * byte per call, so their loops end on any input. Utf16ToUtf8 joins surrogate pairs itself and
 * leaves the byte encoding to AppendUtf8. No state is kept between calls.
 */
#include "engine/native/native_text.h"

#include <algorithm>
#include <cstdint>

#include "engine/core/utf8.h"

namespace engine {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

// Decodes one code point starting at text[index] and advances index. A malformed sequence yields one
// U+FFFD and consumes its lead byte and the continuation bytes that follow it (never more than the
// sequence's length), so the next well-formed character is never swallowed.
char32_t DecodeUtf8(std::string_view text, std::size_t& index) {
    // The caller must pass index < text.size(); this read is not bounds-checked.
    const auto lead = static_cast<unsigned char>(text[index++]);
    if (lead < 0x80) {
        return lead;
    }
    int length = 0;
    char32_t codePoint = 0;
    // The smallest code point that needs this length. Overlong forms fall below it: C0 80 decodes
    // to 0, under 0x80, and becomes U+FFFD.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 1;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 2;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 3;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    } else {
        // A stray continuation byte or F8..FF cannot start a sequence, so just this byte is
        // consumed.
        return kReplacement;
    }
    for (int i = 0; i < length; ++i) {
        // The byte that breaks the sequence stays unread: E2 82 41 gives U+FFFD, then 'A' on the
        // next call.
        if (index >= text.size() || !IsContinuation(static_cast<unsigned char>(text[index]))) {
            return kReplacement;
        }
        // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(text[index++]) & 0x3F);
    }
    const bool surrogate = codePoint >= 0xD800 && codePoint <= 0xDFFF;
    if (codePoint < minimum || codePoint > 0x10FFFF || surrogate) {
        return kReplacement;
    }
    return codePoint;
}

bool IsHighSurrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}
bool IsLowSurrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

}  // namespace

std::u16string Utf8ToUtf16(std::string_view text) {
    std::u16string out;
    // Enough for any input: no sequence yields more UTF-16 units than it has bytes.
    out.reserve(text.size());
    std::size_t index = 0;
    while (index < text.size()) {
        const char32_t codePoint = DecodeUtf8(text, index);
        if (codePoint < 0x10000) {
            out.push_back(static_cast<char16_t>(codePoint));
        } else {
            // U+1F600 has offset 0xF600, which splits into 0xD83D and 0xDE00.
            const char32_t offset = codePoint - 0x10000;
            out.push_back(static_cast<char16_t>(0xD800 + (offset >> 10)));
            out.push_back(static_cast<char16_t>(0xDC00 + (offset & 0x3FF)));
        }
    }
    return out;
}

std::string Utf16ToUtf8(std::u16string_view text) {
    std::string out;
    out.reserve(text.size() * 3);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char16_t unit = text[i];
        if (IsHighSurrogate(unit) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
            const char32_t high = unit - 0xD800;
            // The increment consumes the low half too; otherwise the next pass would report it as
            // unpaired.
            const char32_t low = text[++i] - 0xDC00;
            AppendUtf8(out, 0x10000 + ((high << 10) | low));
        } else if (IsHighSurrogate(unit) || IsLowSurrogate(unit)) {
            AppendUtf8(out, kReplacement);
        } else {
            AppendUtf8(out, unit);
        }
    }
    return out;
}

std::string_view TruncateUtf8(std::string_view text, std::size_t maxBytes) {
    if (text.size() <= maxBytes) {
        return text;
    }
    // text[end] is the first byte cut off, and it exists because the text is longer than maxBytes.
    // Cutting "a€" (four bytes) at 3 steps back from 3 to 1 and leaves "a".
    std::size_t end = maxBytes;
    // Step back over continuation bytes to the lead byte of the cut character, and drop it too.
    while (end > 0 && IsContinuation(static_cast<unsigned char>(text[end]))) {
        --end;
    }
    return text.substr(0, end);
}

std::string PrintableForLog(std::string_view text, std::size_t maxBytes) {
    std::string out;
    out.reserve(std::min(text.size(), maxBytes) + 3);
    std::size_t index = 0;
    while (index < text.size()) {
        const std::size_t start = index;
        const char32_t codePoint = DecodeUtf8(text, index);
        const bool control = codePoint < 0x20 || (codePoint >= 0x7F && codePoint <= 0x9F) ||
                             codePoint == 0x2028 || codePoint == 0x2029;
        if (control) {
            continue;
        }
        // Counts the bytes written, not those read: one malformed byte still costs three as
        // U+FFFD.
        const std::size_t length = codePoint == kReplacement ? 3 : index - start;
        // The marker comes on top of the limit, so the result can reach maxBytes + 3 bytes.
        // Removed control characters do not count towards it.
        if (out.size() + length > maxBytes) {
            out.append("...");
            break;
        }
        if (codePoint == kReplacement) {
            AppendUtf8(out, kReplacement);
        } else {
            out.append(text.substr(start, index - start));
        }
    }
    return out;
}

}  // namespace engine
