/*
 * Stores event parameters as an ordered list of key and value pairs and writes them as one JSON
 * object. Add and both Find overloads share one linear search, which keeps keys unique. ToJson
 * walks the entries in order, quoting keys and text through JsonQuoted and writing numbers with
 * to_chars, so the output does not depend on the locale. Text that is not valid UTF-8 is converted
 * to UTF-16 and back before it is escaped.
 */
#include "game/sdk/sdk_params.h"

#include <charconv>
#include <cmath>

#include "engine/native/native_text.h"

namespace {

bool IsValidUtf8(std::string_view text) {
    // Checking first keeps the common case (valid text) free of the round trip below.
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        std::size_t length = 0;
        char32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        } else if (lead >= 0xC2 && lead <= 0xDF) {
            // Leads 0xC0 and 0xC1 are left out: they could only spell code points below 0x80 in
            // two bytes. The mask keeps the payload bits, so 0xC3 gives 3.
            length = 2;
            codePoint = lead & 0x1F;
        } else if (lead >= 0xE0 && lead <= 0xEF) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if (lead >= 0xF0 && lead <= 0xF4) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // Checked before the loop below, which would otherwise read past the end of a text cut
        // inside a character.
        if (i + length > text.size()) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: 0xC3 0xA9 gives 3 * 64 + 41 = 233, which is
            // U+00E9.
            codePoint = (codePoint << 6) | (next & 0x3F);
        }
        // The smallest code point that needs this length. The bytes E0 80 80 decode to 0, below
        // 0x800, and are rejected as overlong; the same test refuses surrogates and values above
        // 0x10FFFF.
        const char32_t minimum = length == 2 ? 0x80 : (length == 3 ? 0x800 : 0x10000);
        if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

void AppendEscaped(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        // Where char is signed, bytes from 0x80 up are negative and would pass the control
        // character test below; as unsigned they are copied unchanged.
        const auto byte = static_cast<unsigned char>(c);
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (byte < 0x20) {
                    out += "\\u00";
                    // Two hex digits are enough below 0x20: byte 0x1F ends in "1f" after the fixed
                    // "00".
                    out += kHex[byte >> 4];
                    out += kHex[byte & 0x0F];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

template <class Number>
void AppendNumber(std::string& out, Number value) {
    char buffer[32];
    const auto [end, error] = std::to_chars(buffer, buffer + sizeof(buffer), value);
    // On an error the range is empty and nothing is appended. The 32 bytes hold any 64-bit
    // integer, which needs at most 20 characters.
    out.append(buffer, error == std::errc() ? end : buffer);
}

void AppendValue(std::string& out, const SDKValue& value) {
    if (const auto* text = std::get_if<std::string>(&value)) {
        out += JsonQuoted(*text);
    } else if (const auto* real = std::get_if<float>(&value)) {
        // JSON has no notation for infinity or NaN, so these become null and the object stays
        // parseable.
        if (std::isfinite(*real)) {
            AppendNumber(out, *real);
        } else {
            out += "null";
        }
    } else {
        std::visit(
            [&out](const auto& number) {
                if constexpr (std::is_integral_v<std::decay_t<decltype(number)>>) {
                    AppendNumber(out, number);
                }
            },
            value);
    }
}

}  // namespace

std::string JsonQuoted(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 2);
    if (IsValidUtf8(text)) {
        AppendEscaped(out, text);
    } else {
        AppendEscaped(out, engine::Utf16ToUtf8(engine::Utf8ToUtf16(text)));
    }
    return out;
}

SDKParams& SDKParams::Add(std::string_view key, SDKValue value) {
    // A repeated key keeps its first position and takes the new value: adding a=1, b=2, a=3 gives
    // {"a":3,"b":2}.
    if (SDKValue* existing = Find(key)) {
        *existing = std::move(value);
    } else {
        mEntries.emplace_back(std::string(key), std::move(value));
    }
    return *this;
}

// The pointer refers into mEntries, so use it before the next Add, which may move the entries.
const SDKValue* SDKParams::Find(std::string_view key) const {
    for (const auto& [name, value] : mEntries) {
        if (name == key) {
            return &value;
        }
    }
    return nullptr;
}

SDKValue* SDKParams::Find(std::string_view key) {
    // Casting const away is allowed because this overload runs only on a non-const object.
    return const_cast<SDKValue*>(std::as_const(*this).Find(key));
}

std::string SDKParams::ToJson() const {
    std::string out = "{";
    for (std::size_t i = 0; i < mEntries.size(); ++i) {
        if (i > 0) {
            out += ',';
        }
        out += JsonQuoted(mEntries[i].first);
        out += ':';
        AppendValue(out, mEntries[i].second);
    }
    out += '}';
    return out;
}
