/*
 * Walks the text from front to back, splitting it into tags, which change the current style, and
 * characters, which are written out with the style in force at that point. Parse owns the loop; at
 * a '<' it asks ApplyTag, whose return of 0 means no tag was applied, so the '<' is decoded like
 * other characters. Bold and italic are depth counters while colour and size are stacks, since
 * closing one of those must bring back the outer value. That state lives in the parser's members,
 * so Parse clears it before it starts.
 */
#include "engine/text/rich_text.h"

#include <optional>

#include "engine/text/utf8.h"

namespace engine {
namespace {

constexpr char32_t kLineSeparator = 0x2028;

std::optional<int> HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return std::nullopt;
}

// "#RRGGBB" or "#RRGGBBAA".
std::optional<Color32> ParseColor(std::string_view value) {
    // The length is checked before value[0] is read, which also covers an empty value. Both
    // lengths are odd, so value[i + 1] below stays in range.
    if ((value.size() != 7 && value.size() != 9) || value[0] != '#') {
        return std::nullopt;
    }
    // Alpha starts at 255 for the six-digit form: "#FF8000" fills 255, 128, 0 and leaves the
    // fourth channel opaque.
    std::uint8_t channels[4] = {0, 0, 0, 255};
    for (std::size_t i = 1, channel = 0; i < value.size(); i += 2, ++channel) {
        const auto high = HexDigit(value[i]);
        const auto low = HexDigit(value[i + 1]);
        if (!high || !low) {
            return std::nullopt;
        }
        channels[channel] = static_cast<std::uint8_t>(*high * 16 + *low);
    }
    return Color32{channels[0], channels[1], channels[2], channels[3]};
}

// 1..9999, decimal digits only.
std::optional<std::uint16_t> ParseSize(std::string_view value) {
    // Four digits give at most 9999, which fits the 16-bit result.
    if (value.empty() || value.size() > 4) {
        return std::nullopt;
    }
    int size = 0;
    for (char c : value) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        size = size * 10 + (c - '0');
    }
    // Zero is refused because a tagSize of 0 means that no size tag applies.
    if (size == 0) {
        return std::nullopt;
    }
    return static_cast<std::uint16_t>(size);
}

}  // namespace

std::size_t RichTextParser::ApplyTag(std::string_view text, std::size_t pos) {
    // The longest tag is "<color=#RRGGBBAA>"; looking no further keeps a text full of '<' linear.
    constexpr std::size_t kLongestTag = 17;
    const std::size_t close = text.substr(0, pos + kLongestTag).find('>', pos + 1);
    if (close == std::string_view::npos) {
        return 0;
    }
    const std::string_view tag = text.substr(pos + 1, close - pos - 1);
    const std::size_t length = close - pos + 1;
    if (tag == "b" || tag == "i") {
        ++(tag == "b" ? mBold : mItalic);
        return length;
    }
    if (tag == "/b" || tag == "/i") {
        int& depth = tag == "/b" ? mBold : mItalic;
        if (depth == 0) {
            return 0;
        }
        --depth;
        return length;
    }
    // With no colour open the test fails and control falls through to the final return 0, so the
    // tag shows as text.
    if (tag == "/color" && !mColors.empty()) {
        mColors.pop_back();
        return length;
    }
    if (tag == "/size" && !mSizes.empty()) {
        mSizes.pop_back();
        return length;
    }
    if (tag.starts_with("color=")) {
        if (const auto color = ParseColor(tag.substr(6))) {
            mColors.push_back(*color);
            return length;
        }
        return 0;
    }
    if (tag.starts_with("size=")) {
        if (const auto size = ParseSize(tag.substr(5))) {
            mSizes.push_back(*size);
            return length;
        }
    }
    return 0;
}

void RichTextParser::Parse(std::string_view text, bool richText, GlyphStyle baseStyle, Color32 baseColor,
                           std::vector<StyledChar>& out) {
    out.clear();
    mBold = 0;
    mItalic = 0;
    mColors.clear();
    mSizes.clear();
    std::size_t pos = 0;
    while (pos < text.size()) {
        if (richText && text[pos] == '<') {
            if (const std::size_t length = ApplyTag(text, pos)) {
                pos += length;
                continue;
            }
        }
        // DecodeUtf8 moves pos past the character, so text[pos] below is the byte after it.
        char32_t codepoint = DecodeUtf8(text, pos);
        if (codepoint == '\r') {
            if (pos < text.size() && text[pos] == '\n') {
                continue;  // the '\n' of "\r\n" makes the break
            }
            codepoint = '\n';
        } else if (codepoint == kLineSeparator) {
            codepoint = '\n';
        } else if (codepoint == '\t') {
            codepoint = ' ';
        } else if ((codepoint < 0x20 && codepoint != '\n') || codepoint == 0x7F) {
            continue;
        }
        StyledChar& styled = out.emplace_back();
        styled.codepoint = codepoint;
        styled.color = mColors.empty() ? baseColor : mColors.back();
        styled.tagSize = mSizes.empty() ? 0 : mSizes.back();
        styled.style = MakeGlyphStyle(IsBold(baseStyle) || mBold > 0, IsItalic(baseStyle) || mItalic > 0);
    }
}

}  // namespace engine
