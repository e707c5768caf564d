/*
 * Looks up display texts by key and fills arguments and times into strings. The functions are
 * static and keep no state: Localize builds on Get, Format takes a text already looked up, and
 * TimeSecondsToString stands alone. Input that cannot be used still gives a string, never an
 * exception of their own.
 */
#include "game/ui/panel_text.h"

#include <cmath>
#include <cstdio>
#include <optional>
#include <vector>

#include "engine/ui/text.h"
#include "framework/log/debuger.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/data_mgr.h"

std::string PanelText::Get(std::string_view key) {
    if (!EnterGameFlag::IsSet()) {
        return std::string(key);
    }
    DataMgr* data = DataMgr::Instance();
    if (key.empty() || data == nullptr) {
        return {};
    }
    std::optional<std::string> text = data->GetGameTextInfo<std::string>(key);
    if (!text) {
        return {};
    }
    std::string out;
    out.reserve(text->size());
    for (std::size_t i = 0; i < text->size(); ++i) {
        // The length check comes before the look at the next character, so a backslash at the very
        // end is copied as it is.
        if ((*text)[i] == '\\' && i + 1 < text->size() && (*text)[i + 1] == 'n') {
            out.push_back('\n');
            ++i;
        } else {
            out.push_back((*text)[i]);
        }
    }
    return out;
}

// Works in one pass from left to right and never rescans what it inserted, so braces inside an
// argument stay as they are. "{1} of {0}" with "5" and "2" gives "2 of 5".
std::string PanelText::Format(std::string_view text, std::initializer_list<std::string_view> args) {
    const std::vector<std::string_view> values(args);
    std::string out;
    out.reserve(text.size() + 16);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '{' && i + 1 < text.size() && text[i + 1] == '{') {
            out.push_back('{');
            ++i;
            continue;
        }
        if (c == '}' && i + 1 < text.size() && text[i + 1] == '}') {
            out.push_back('}');
            ++i;
            continue;
        }
        // A single closing brace also lands here and is copied like any other character.
        if (c != '{') {
            out.push_back(c);
            continue;
        }
        const std::size_t close = text.find('}', i + 1);
        std::size_t index = 0;
        // The second test refuses "{}", which has no index to read.
        bool valid = close != std::string_view::npos && close > i + 1;
        for (std::size_t j = i + 1; valid && j < close; ++j) {
            const char d = text[j];
            // The limit is tested before the multiplication, so the index cannot pass 999 * 10 + 9
            // = 9999 however many digits the text holds.
            valid = d >= '0' && d <= '9' && index < 1000;
            index = index * 10 + static_cast<std::size_t>(d - '0');
        }
        if (!valid || index >= values.size()) {
            // A table text that does not fit its arguments is shown as written rather than dropped.
            Debuger::LogWarning("PanelText : can not format \"", text, "\" with ", values.size(),
                                " argument(s)");
            return std::string(text);
        }
        out.append(values[index]);
        // Leaves i on the closing brace; the loop's own step then moves past it.
        i = close;
    }
    return out;
}

// The key is overwritten by its text, so a second call would look up the translated text as a key.
void PanelText::Localize(engine::Text* label) {
    if (label == nullptr) {
        return;
    }
    std::string text = Get(label->text());
    if (!text.empty()) {
        label->SetText(text);
    }
}

std::string PanelText::TimeSecondsToString(double totalSeconds, bool includeZeroHour) {
    // NaN fails the first comparison and infinity the second test. Both become 0, since converting
    // them to an integer is undefined.
    const long long s = totalSeconds > 0.0 && std::isfinite(totalSeconds)
                            ? static_cast<long long>(std::floor(totalSeconds))
                            : 0;
    const long long hours = s / 3600;
    // 3725 seconds are 62 whole minutes, so this gives 2 and the result reads "01:02:05".
    const long long minutes = (s / 60) % 60;
    const long long seconds = s % 60;
    char buffer[48];
    if (s < 3600 && !includeZeroHour) {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld", minutes, seconds);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02lld:%02lld:%02lld", hours, minutes, seconds);
    }
    return buffer;
}
