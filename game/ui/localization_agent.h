#pragma once
// LocalizationAgent: a text label that shows a game text by key (GameUtil::GetText), with an optional
// prefix, suffix, format arguments ("{0}", "{1}", ...) and a style mark. LocalizationMethodExtends
// puts one on a label on demand; UITextTools adds the style marks.
//
//   LocalizationMethodExtends::SetLocalizationText(lb_focus, "Only view on", {name});
//   {"type": "LocalizationAgent", "textKey": "Settings", "doOnAwake": true}          // in a layout
//
// Contracts:
// - SetText(prefix, key, suffix, args) stores the four values (DoLocalization repeats them), then
//   shows prefix + text + suffix, formatted with the arguments when there are any, with the style
//   mark. A key without text (GetText gives "") leaves the label as it was: the prefix and suffix are
//   never shown alone. Without a label on the object nothing is shown. A malformed placeholder shows
//   the text unformatted (GameUtil::FormatText logs it).
// - When created: the label on the same object is looked up once; with useTextContentForKey its
//   current text becomes the key (once); with doOnAwake the label is localised once.
// - Copies take the settings, not the label (each finds its own).
// Main thread only.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/text.h"

enum class TextStyle { None = 0, b = 1, i = 2, u = 3, s = 4, sub = 5, sup = 6 };

class UITextTools {
public:
    // "<b>text</b>" for b, "<i>text</i>" for i; the text unchanged for every other style.
    static std::string AddStyleSymbol(std::string text, TextStyle style);
};

class LocalizationAgent : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    LocalizationAgent() = default;
    LocalizationAgent(const LocalizationAgent& other);

    std::string textKey;
    bool useTextContentForKey = false;
    bool doOnAwake = false;
    TextStyle textStyle = TextStyle::None;
    std::string prefix;
    std::string suffix;
    std::vector<std::string> param;

    void SetText(std::string_view key, std::vector<std::string> args = {});
    void SetText(std::string_view prefixText, std::string_view key, std::string_view suffixText,
                 std::vector<std::string> args = {});
    static std::string GetText(std::string_view key);
    void DoLocalization();

    engine::Text* label();

protected:
    void Awake() override;

private:
    engine::Handle<engine::Text> m_Label;
    bool m_IsInit = false;
    bool m_IsGetTextKeyOnLabel = false;
    bool m_IsDoneOnAwake = false;
};

class LocalizationMethodExtends {
public:
    // The label's agent (added when missing) shows the key's text; nothing for a null label.
    static void SetLocalizationText(engine::Text* label, std::string_view textKey,
                                    std::vector<std::string> args = {});
    static void SetLocalizationText(engine::Text* label, std::string_view prefix, std::string_view textKey,
                                    std::string_view suffix, std::vector<std::string> args = {});
};
