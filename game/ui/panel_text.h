#pragma once
// PanelText: the text helpers the main panel and its widgets use.
//
//   label->SetText(PanelText::Format(PanelText::Get("Only view on"), {PanelText::Get("Peony")}));
//   PanelText::Localize(label);                     // the label's text is its key: replaced by the text
//   PanelText::TimeSecondsToString(3599.9f);        // "59:59"
//
// Contracts:
// - Get(key): before the game has been entered (EnterGameFlag) the key itself; an empty key, no data
//   manager or no text for the key give ""; otherwise the text in the game's language with every
//   two-character "\n" (backslash, n) turned into a line break.
// - Format(text, args): each "{i}" (i a decimal index) is replaced by args[i]; "{{" and "}}" are
//   literal braces. A text whose placeholders do not match (an index without an argument, an
//   unclosed brace) is logged once per call and returned as it is, never thrown: table texts are data.
// - Localize(label): a label whose text is a key gets that key's text; an empty result leaves it.
// - TimeSecondsToString(seconds, includeZeroHour): seconds below 0 count as 0 and are truncated to
//   whole seconds; "mm:ss" under one hour unless includeZeroHour, else "hh:mm:ss" (hours grow past 99).
// Main thread only.

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {
class Text;
}

class PanelText {
public:
    static std::string Get(std::string_view key);
    static std::string Format(std::string_view text, std::initializer_list<std::string_view> args);
    static void Localize(engine::Text* label);
    static std::string TimeSecondsToString(double totalSeconds, bool includeZeroHour = false);
};
