/*
 * Cuts table cells into views and reads numbers from them with std::from_chars, which ignores the
 * locale. Both number readers trim, drop one leading "+", and then insist that the whole remaining
 * text was consumed, so a partly numeric cell yields nothing instead of a wrong value.
 */
#include "game/data/table_text.h"

#include <charconv>
#include <cmath>

namespace TableText {

namespace {

std::string_view TrimSpaces(std::string_view text) {
    constexpr std::string_view kSpaces = " \t\r\n";
    const size_t first = text.find_first_not_of(kSpaces);
    if (first == std::string_view::npos) {
        return {};
    }
    const size_t last = text.find_last_not_of(kSpaces);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> pieces;
    size_t start = 0;
    while (true) {
        const size_t end = text.find(separator, start);
        if (end == std::string_view::npos) {
            // The rest after the last separator is a piece even when empty, so "a|" gives "a" and
            // "".
            pieces.push_back(text.substr(start));
            return pieces;
        }
        pieces.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

std::string_view UpTo(std::string_view text, char separator) {
    // Without a separator find returns npos, and substr then takes the whole text.
    return text.substr(0, text.find(separator));
}

std::optional<int> ParseInt(std::string_view text) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        // from_chars takes no "+", hence the removal above; without this test "+-3" would be read
        // as -3.
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // For "1.5" parsing stops at the point, so `end` falls short of the text's end; "2147483648"
    // sets the out-of-range error.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParseFloat(std::string_view text) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') {
            return std::nullopt;
        }
    }
    float value = 0;
    const auto [end, error] =
        std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::general);
    // from_chars also accepts "inf" and "nan", which only the isfinite test turns away.
    if (error != std::errc{} || end != text.data() + text.size() || text.empty() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

// Nothing is trimmed and the length is unlimited, so " 5" and "+5" fail while digit texts far
// beyond int range pass.
bool IsDigitText(std::string_view text) {
    if (!text.empty() && text.front() == '-') {
        text.remove_prefix(1);
    }
    if (text.empty()) {
        return false;
    }
    for (char c : text) {
        if (c < '0' || c > '9') {
            return false;
        }
    }
    return true;
}

bool HasExponentMark(std::string_view text) {
    for (char c : text) {
        if (c == 'E' || c == 'e') {
            return true;
        }
    }
    return false;
}

std::string ToUpperAscii(std::string_view text) {
    std::string upper(text);
    for (char& c : upper) {
        if (c >= 'a' && c <= 'z') {
            c = static_cast<char>(c - 'a' + 'A');
        }
    }
    return upper;
}

}  // namespace TableText
