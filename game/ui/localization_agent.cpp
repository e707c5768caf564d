/*
 * Turns a text key into the string a label shows, and remembers the key, affixes and arguments so
 * the same text can be produced again. The static helpers find or add the agent on a label's
 * object and pass their values to SetText, where all routes meet. Awake can take the key from the
 * label and then localise through DoLocalization, which replays the stored values into SetText.
 */
#include "game/ui/localization_agent.h"

#include <utility>

#include "engine/core/game_object.h"
#include "game/ui/game_util.h"

std::string UITextTools::AddStyleSymbol(std::string text, TextStyle style) {
    switch (style) {
        case TextStyle::b:
            return "<b>" + text + "</b>";
        case TextStyle::i:
            return "<i>" + text + "</i>";
        default:
            return text;
    }
}

// The three once-only flags start false in the copy, so it looks up its own label and runs its own
// Awake steps.
LocalizationAgent::LocalizationAgent(const LocalizationAgent& other)
    : engine::Component(other),
      textKey(other.textKey),
      useTextContentForKey(other.useTextContentForKey),
      doOnAwake(other.doOnAwake),
      textStyle(other.textStyle),
      prefix(other.prefix),
      suffix(other.suffix),
      param(other.param) {}

engine::Text* LocalizationAgent::label() {
    // The flag is set even when the object has no Text, so a label added after the first lookup is
    // not found. Without a game object the lookup stays open for a later call.
    if (!m_IsInit && gameObject() != nullptr) {
        m_IsInit = true;
        m_Label = gameObject()->GetComponent<engine::Text>();
    }
    return m_Label.Get();
}

void LocalizationAgent::Awake() {
    engine::Text* text = label();
    // The key must be read before the localisation below, which may overwrite the label's text
    // with the translated string.
    if (useTextContentForKey && !m_IsGetTextKeyOnLabel && text != nullptr) {
        m_IsGetTextKeyOnLabel = true;
        textKey = text->text();
    }
    if (doOnAwake && !m_IsDoneOnAwake) {
        m_IsDoneOnAwake = true;
        DoLocalization();
    }
}

// Also clears any prefix and suffix stored by an earlier call, since empty ones are passed on.
void LocalizationAgent::SetText(std::string_view key, std::vector<std::string> args) {
    SetText({}, key, {}, std::move(args));
}

void LocalizationAgent::SetText(std::string_view prefixText, std::string_view key,
                                std::string_view suffixText, std::vector<std::string> args) {
    prefix = std::string(prefixText);
    textKey = std::string(key);
    suffix = std::string(suffixText);
    param = std::move(args);
    engine::Text* text = label();
    if (text == nullptr) {
        return;
    }
    std::string shown = GameUtil::GetText(textKey);
    if (shown.empty()) {
        return;
    }
    // The affixes are joined before formatting, so placeholders in them are filled too. Prefix
    // "+", text "{0} coins", suffix "!" and argument "5" give "+5 coins!", and style b then wraps
    // the whole as "<b>+5 coins!</b>".
    shown = prefix + shown + suffix;
    if (!param.empty()) {
        shown = GameUtil::FormatText(shown, param);
    }
    text->SetText(UITextTools::AddStyleSymbol(std::move(shown), textStyle));
}

std::string LocalizationAgent::GetText(std::string_view key) {
    return GameUtil::GetText(key);
}

void LocalizationAgent::DoLocalization() {
    if (!textKey.empty()) {
        // Copies: SetText stores what it is given, and these are its own fields.
        SetText(std::string(prefix), std::string(textKey), std::string(suffix), param);
    }
}

void LocalizationMethodExtends::SetLocalizationText(engine::Text* label, std::string_view textKey,
                                                    std::vector<std::string> args) {
    SetLocalizationText(label, {}, textKey, {}, std::move(args));
}

void LocalizationMethodExtends::SetLocalizationText(engine::Text* label, std::string_view prefix,
                                                    std::string_view textKey, std::string_view suffix,
                                                    std::vector<std::string> args) {
    if (label == nullptr || label->gameObject() == nullptr) {
        return;
    }
    LocalizationAgent* agent = label->gameObject()->GetOrAddComponent<LocalizationAgent>();
    if (agent != nullptr) {
        agent->SetText(prefix, textKey, suffix, std::move(args));
    }
}
