#pragma once
// MailText: the game text the mail and reward windows show, looked up by key in the text table.
//
//   label->SetText(MailText::Get("Collect"));
//   label->SetText(MailText::Format("receive some extra satisfaction", "1.20M"));   // "And with it: 1.20M"
//
// Contracts:
// - Get(key): the key itself until the game has been entered (EnterGameFlag) (the tables are not read yet);
// "" for an
//   empty key, without a data manager, or when the table has no text for the key (the game text logs
//   that); otherwise the text in the game's language with every "\n" (backslash, n) made a line break.
// - Format(key, arg): Get(key) with every "{0}" replaced by arg. A text without "{0}" is shown as it
//   is, so a table text with a wrong placeholder never breaks a window.
// - Main thread only.

#include <string>
#include <string_view>

class MailText {
public:
    static std::string Get(std::string_view key);
    static std::string Format(std::string_view key, std::string_view arg);
    // Every "{0}" of `text` replaced by `arg`.
    static std::string Replace0(std::string text, std::string_view arg);
    // A number with two decimals and "." as the decimal point, whatever the locale ("1.43").
    static std::string Fixed2(float value);
};
