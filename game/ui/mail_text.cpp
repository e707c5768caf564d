/*
 * Turns a key into display text: Format passes the result of Get through Replace0, and Fixed2
 * writes a number without using the locale.
 */
#include "game/ui/mail_text.h"

#include <charconv>

#include "game/data/enter_game_flag.h"
#include "game/data/manager/data_mgr.h"

std::string MailText::Get(std::string_view key) {
    if (!EnterGameFlag::IsSet()) {
        return std::string(key);
    }
    if (key.empty()) {
        return {};
    }
    DataMgr* data = DataMgr::Instance();
    if (data == nullptr) {
        return {};
    }
    std::string text = data->GetGameTextInfo<std::string>(key).value_or(std::string());
    // The two characters backslash and n shrink to one line break, so the search goes on one place
    // after it.
    for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
        text.replace(at, 2, "\n");
    }
    return text;
}

std::string MailText::Format(std::string_view key, std::string_view arg) {
    return Replace0(Get(key), arg);
}

std::string MailText::Replace0(std::string text, std::string_view arg) {
    constexpr std::string_view kMark = "{0}";
    // The search resumes behind the inserted arg, so an arg that itself contains "{0}" is not
    // expanded again and the loop ends.
    for (std::size_t at = text.find(kMark); at != std::string::npos; at = text.find(kMark, at + arg.size())) {
        text.replace(at, kMark.size(), arg);
    }
    return text;
}

std::string MailText::Fixed2(float value) {
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::fixed, 2);
    return result.ec == std::errc() ? std::string(buffer, result.ptr) : std::string("0.00");
}
