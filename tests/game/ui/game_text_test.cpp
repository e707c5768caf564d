// The game's text on labels: GameUtil's text lookup, formatter and time texts, and LocalizationAgent
// (prefix, suffix, arguments, style) over a running game's text table.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/text.h"
#include "game/ui/game_util.h"
#include "game/ui/localization_agent.h"
#include "tests/framework/support/debuger_capture.h"
#include "tests/game/flow/manager/game_fixture.h"

namespace {

// Follows game text from its key to the label. The time, number, placeholder and style helpers are
// checked on their own without a game, while GameTextTest starts a game with extra table rows and
// goes through GetText and LocalizationAgent. There the key is looked up, prefix and suffix are
// added, the arguments are filled in, and the style marks go around the finished text. Lookups
// give table text only once StartWithTexts has run.
TEST(GameUtilTime, MinutesBelowAnHourAndHoursFromThere) {
    struct Case {
        double seconds;
        bool includeZeroHour;
        const char* text;
    };
    // Negative times count as zero, and fractions are cut off, not rounded: 3599.9 stays 59:59.
    // Hours do not wrap at a day, so 360000 / 3600 gives 100. The flag adds the hour part below an
    // hour too, as in 00:00:30; 3725 is 3600 + 2 * 60 + 5, so 01:02:05.
    const Case cases[] = {
        {-5.0, false, "00:00"},         {0.0, false, "00:00"},       {309.0, false, "05:09"},
        {3599.9, false, "59:59"},       {3600.0, false, "01:00:00"}, {30.0, true, "00:00:30"},
        {360000.0, false, "100:00:00"}, {3725.0, true, "01:02:05"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameUtil::TimeSecondsToString(c.seconds, c.includeZeroHour), c.text) << c.seconds;
    }
}

TEST(GameUtilFormat, TwoDecimalsWithAPointWhateverTheLocale) {
    // Rounds to the nearest hundredth, 1.426 to 1.43, and keeps trailing zeros.
    EXPECT_EQ(GameUtil::FixedTwoDecimals(1.426f), "1.43");
    EXPECT_EQ(GameUtil::FixedTwoDecimals(1.0f), "1.00");
    EXPECT_EQ(GameUtil::FixedTwoDecimals(0.0f), "0.00");
}

TEST(GameUtilFormat, PlaceholdersAreReplacedAndABadFormatIsShownAsItIs) {
    testing_support::DebugerCapture log;
    struct Case {
        const char* format;
        std::vector<std::string> args;
        const char* text;
        bool bad;
    };
    // Arguments may come in any order, be repeated or be left over, and a doubled brace stands for
    // a plain one. In the bad cases the whole format comes back untouched, without a partly filled
    // text.
    const Case cases[] = {
        {"Watching only {0}", {"Peony"}, "Watching only Peony", false},
        {"{1} before {0}, {0} again", {"a", "b"}, "b before a, a again", false},
        {"{{0}} is literal", {"x"}, "{0} is literal", false},
        {"no placeholder", {"x"}, "no placeholder", false},
        {"Found after level {0", {"3"}, "Found after level {0", true},
        {"{1} has no argument", {"only one"}, "{1} has no argument", true},
        {"{x} is no index", {"x"}, "{x} is no index", true},
        {"a lone } brace", {"x"}, "a lone } brace", true},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so a bad format has to log its own message and cannot pass on the
        // one before.
        log.Clear();
        EXPECT_EQ(GameUtil::FormatText(c.format, c.args), c.text) << c.format;
        EXPECT_EQ(log.Contains("GameUtil.FormatText(): bad format: "), c.bad) << c.format;
    }
}

TEST(UITextToolsStyle, OnlyBoldAndItalicAddMarks) {
    EXPECT_EQ(UITextTools::AddStyleSymbol("x", TextStyle::b), "<b>x</b>");
    EXPECT_EQ(UITextTools::AddStyleSymbol("x", TextStyle::i), "<i>x</i>");
    // These styles must return the text unchanged, not wrapped in marks of their own.
    for (TextStyle style : {TextStyle::None, TextStyle::u, TextStyle::s, TextStyle::sub, TextStyle::sup}) {
        EXPECT_EQ(UITextTools::AddStyleSymbol("x", style), "x");
    }
}

// A running game whose text table has the keys these cases use (the same text in both languages).
class GameTextTest : public game_test::GameFixture {
protected:
    // Adds three rows to the fixture's own language table and starts the game with the result; the
    // table's other keys, such as title, stay usable.
    void StartWithTexts() {
        std::string table = data_test::FixtureTables().at("t_language");
        // The rows open with a comma because they follow the table's last row. In this raw string
        // the doubled backslash reaches the JSON as an escaped backslash, so the table holds a
        // backslash and an n, which GetText has to turn into a line break.
        const std::string rows = R"(,
{"key":"two lines","Chinese":"first\\nsecond","English":"first\\nsecond"},
{"key":"greet","Chinese":"Hello {0}, you have {1}","English":"Hello {0}, you have {1}"},
{"key":"broken","Chinese":"Level {0","English":"Level {0"})";
        // Inserts in front of the last closing bracket, the end of the row array. The table must
        // contain one: insert throws if the position is past the end.
        table.insert(table.rfind(']'), rows);
        StartGame({{"t_language", table}});
    }
    // Makes a label that can start inactive, so that a test can set up a component on it before it
    // wakes.
    engine::Text* MakeLabel(const std::string& text, bool active = true) {
        engine::GameObject* go = runtime->scene().CreateGameObjectWith<engine::RectTransform>("label");
        go->SetActive(active);
        auto* label = go->AddComponent<engine::Text>();
        label->SetText(text);
        return label;
    }
};

TEST_F(GameTextTest, KeysAreTheirOwnTextUntilTheGameIsEnteredThenTheTable) {
    // Before the game is entered a key stands for itself; afterwards an unknown key gives an empty
    // text instead.
    EXPECT_EQ(GameUtil::GetText("greet"), "greet");
    StartWithTexts();
    EXPECT_EQ(GameUtil::GetText("two lines"), "first\nsecond");
    EXPECT_EQ(GameUtil::GetText("title"), "Fireworks");
    EXPECT_EQ(GameUtil::GetText("no such key"), "");
    EXPECT_EQ(GameUtil::GetText(""), "");
    EXPECT_EQ(LocalizationAgent::GetText("title"), "Fireworks");
}

TEST_F(GameTextTest, ALabelShowsPrefixTextAndSuffixFormattedAndKeepsItsTextForAKeyWithoutText) {
    StartWithTexts();
    engine::Text* label = MakeLabel("old");
    // The key has no text, so the label is left alone, but the agent is still added and remembers
    // what it was given.
    LocalizationMethodExtends::SetLocalizationText(label, "[", "no such key", "]", {"x"});
    EXPECT_EQ(label->text(), "old") << "no prefix and suffix alone";
    auto* agent = label->gameObject()->GetComponent<LocalizationAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->prefix, "[");
    EXPECT_EQ(agent->textKey, "no such key");

    LocalizationMethodExtends::SetLocalizationText(label, "[", "greet", "]", {"Ann", "3"});
    EXPECT_EQ(label->text(), "[Hello Ann, you have 3]");
    agent->textStyle = TextStyle::b;
    // Overwrites the label so that DoLocalization has to rebuild it from the agent's stored key,
    // prefix, suffix and arguments.
    label->SetText("changed");
    agent->DoLocalization();
    EXPECT_EQ(label->text(), "<b>[Hello Ann, you have 3]</b>");

    // This form takes no prefix or suffix, and the brackets of the earlier call are gone. The bold
    // style stays, since it is kept on the agent.
    LocalizationMethodExtends::SetLocalizationText(label, "broken", {"7"});
    EXPECT_EQ(label->text(), "<b>Level {0</b>") << "shown unformatted";
    EXPECT_TRUE(log.Contains("GameUtil.FormatText(): bad format: Level {0"));
    // A null label must be accepted without a crash.
    LocalizationMethodExtends::SetLocalizationText(nullptr, "greet");

    // From a layout: the label's own text as its key, localised once when it is created.
    engine::Text* authored = MakeLabel("title", false);
    auto* fromLayout = authored->gameObject()->AddComponent<LocalizationAgent>();
    fromLayout->useTextContentForKey = true;
    fromLayout->doOnAwake = true;
    // Activating the object is what wakes the agent, so both flags must be set before this line.
    authored->gameObject()->SetActive(true);
    EXPECT_EQ(fromLayout->textKey, "title");
    EXPECT_EQ(authored->text(), "Fireworks");
}

}  // namespace
