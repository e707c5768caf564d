#include "game/data/json_scanner.h"

#include "engine/core/utf8.h"

namespace JsonText {

bool JsonScanner::ReadString() {
    // A handler may have moved the previous string out of this buffer; clearing makes it empty
    // whatever state that left.
    mString.clear();
    ++mPos;  // the opening quote
    while (true) {
        // Copy the plain run at once; stop at a quote, a backslash, a control or a non-ASCII byte.
        const size_t runStart = mPos;
        while (mPos < mText.size()) {
            // Where char is signed, bytes from 0x80 up would be negative and pass for control
            // characters without the cast.
            const auto byte = static_cast<unsigned char>(mText[mPos]);
            if (byte == '"' || byte == '\\' || byte < 0x20 || byte >= 0x80) {
                break;
            }
            ++mPos;
        }
        mString.append(mText.data() + runStart, mPos - runStart);
        if (mPos >= mText.size()) {
            Fail("unterminated string");
            return false;
        }
        const auto byte = static_cast<unsigned char>(mText[mPos]);
        if (byte == '"') {
            ++mPos;
            return true;
        }
        if (byte == '\\') {
            if (!ReadEscape()) {
                return false;
            }
        } else if (byte < 0x20) {
            Fail("control character in string");
            return false;
        } else if (!ReadUtf8()) {
            return false;
        }
    }
}

bool JsonScanner::ReadEscape() {
    ++mPos;  // the backslash
    if (mPos >= mText.size()) {
        Fail("unterminated string");
        return false;
    }
    const char c = mText[mPos++];
    switch (c) {
        case '"':
        case '\\':
        case '/':
            mString.push_back(c);
            return true;
        case 'b':
            mString.push_back('\b');
            return true;
        case 'f':
            mString.push_back('\f');
            return true;
        case 'n':
            mString.push_back('\n');
            return true;
        case 'r':
            mString.push_back('\r');
            return true;
        case 't':
            mString.push_back('\t');
            return true;
        case 'u':
            break;
        default:
            Fail("invalid escape");
            return false;
    }
    std::uint32_t code = 0;
    if (!ReadHex4(code)) {
        return false;
    }
    if (code >= 0xDC00 && code <= 0xDFFF) {
        Fail("lone low surrogate");
        return false;
    }
    if (code >= 0xD800 && code <= 0xDBFF) {
        std::uint32_t low = 0;
        if (mText.substr(mPos, 2) != "\\u" || (mPos += 2, !ReadHex4(low)) || low < 0xDC00 || low > 0xDFFF) {
            if (mError.empty()) {
                Fail("high surrogate without a low one");
            }
            return false;
        }
        // Each half carries ten bits: D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
    }
    engine::AppendUtf8(mString, code);
    return true;
}

bool JsonScanner::ReadHex4(std::uint32_t& code) {
    // Checked once for all four digits, so the loop can index without a bounds test.
    if (mPos + 4 > mText.size()) {
        Fail("short \\u escape");
        return false;
    }
    code = 0;
    for (int i = 0; i < 4; ++i) {
        const char c = mText[mPos++];
        code <<= 4;
        if (c >= '0' && c <= '9') {
            code |= static_cast<std::uint32_t>(c - '0');
        } else if (c >= 'a' && c <= 'f') {
            code |= static_cast<std::uint32_t>(c - 'a' + 10);
        } else if (c >= 'A' && c <= 'F') {
            code |= static_cast<std::uint32_t>(c - 'A' + 10);
        } else {
            Fail("invalid \\u escape");
            return false;
        }
    }
    return true;
}

bool JsonScanner::ReadUtf8() {
    // One multi-byte sequence: well-formed, shortest form, no surrogates, at most U+10FFFF.
    const auto at = [this](size_t i) { return static_cast<unsigned char>(mText[i]); };
    const unsigned char lead = at(mPos);
    size_t length = 0;
    unsigned char low = 0x80;
    unsigned char high = 0xBF;
    // C0 and C1 are left out: they could only spell values below 0x80, which take one byte.
    if (lead >= 0xC2 && lead <= 0xDF) {
        length = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        length = 3;
        // E0 9F BF would spell U+07FF, which fits in two bytes, and ED A0 80 the surrogate U+D800.
        low = lead == 0xE0 ? 0xA0 : 0x80;
        high = lead == 0xED ? 0x9F : 0xBF;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        length = 4;
        // F0 8F BF BF would spell U+FFFF, which fits in three bytes, and F4 90 80 80 would be
        // U+110000.
        low = lead == 0xF0 ? 0x90 : 0x80;
        high = lead == 0xF4 ? 0x8F : 0xBF;
    } else {
        Fail("invalid UTF-8");
        return false;
    }
    if (mPos + length > mText.size()) {
        Fail("invalid UTF-8");
        return false;
    }
    for (size_t i = 1; i < length; ++i) {
        const unsigned char next = at(mPos + i);
        if (next < (i == 1 ? low : 0x80) || next > (i == 1 ? high : 0xBF)) {
            Fail("invalid UTF-8");
            return false;
        }
    }
    mString.append(mText.data() + mPos, length);
    mPos += length;
    return true;
}

}  // namespace JsonText
