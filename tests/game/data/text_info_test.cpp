/*
 * Feeds small JSON tables and single rows into a TextInfo and checks the texts, letters, postcards
 * and award rates that come out. The device language given to the constructor settles which
 * language is looked up and which rows build letters and postcards. Later picks work on those
 * lists and on each letter's IsOwner flag, so the tests fill the store first and then change the
 * flags. Logged errors are part of the expected result, which is why a LogCapture is set up before
 * the calls it has to observe.
 */
#include "game/data/text_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/data/log_capture.h"
#include "tests/game/data/scripted_random.h"

namespace {

// Joins the rows with commas and inserts them as they are, so each row must already be valid JSON.
std::string TextTable(const std::vector<std::string>& rows) {
    std::string text = R"({"t_language":[)";
    for (size_t i = 0; i < rows.size(); ++i) {
        text += (i > 0 ? "," : "") + rows[i];
    }
    return text + "]}";
}

// The arguments are not escaped: a quote or backslash in them has to be written in its JSON form
// by the caller.
std::string Row(const std::string& key, const std::string& chinese, const std::string& english) {
    return R"({"id":")" + key + R"(","ChineseSimplified":")" + chinese + R"(","English":")" + english +
           R"("})";
}

TEST(TextInfo, TheGameLanguageFollowsTheDevice) {
    // The three Chinese variants share one game language, and the other devices tried here,
    // Unknown included, get English.
    const std::pair<SystemLanguage, SystemLanguage> cases[] = {
        {SystemLanguage::Chinese, SystemLanguage::Chinese},
        {SystemLanguage::ChineseSimplified, SystemLanguage::Chinese},
        {SystemLanguage::ChineseTraditional, SystemLanguage::Chinese},
        {SystemLanguage::English, SystemLanguage::English},
        {SystemLanguage::French, SystemLanguage::English},
        {SystemLanguage::Unknown, SystemLanguage::English},
    };
    for (const auto& [device, game] : cases) {
        EXPECT_EQ(TextInfo(device).Language(), game) << SystemLanguageName(device);
    }
}

TEST(TextInfo, ColumnNamesNameLanguagesInDeclaredOrder) {
    // ChineseSimplified gives Chinese because the shorter name also matches and is declared first.
    // Letter case does not matter, and the language name may follow other text, as in text_French.
    EXPECT_EQ(TextInfo::GetLanguage("Chinese"), SystemLanguage::Chinese);
    EXPECT_EQ(TextInfo::GetLanguage("ChineseSimplified"), SystemLanguage::Chinese);
    EXPECT_EQ(TextInfo::GetLanguage("english"), SystemLanguage::English);
    EXPECT_EQ(TextInfo::GetLanguage("text_French"), SystemLanguage::French);
    EXPECT_EQ(TextInfo::GetLanguage("Klingon"), SystemLanguage::Unknown);
}

TEST(TextInfo, LooksUpTextsInTheGameLanguage) {
    // The French device reads the English column, so the two passes cover both game languages.
    for (SystemLanguage device : {SystemLanguage::ChineseTraditional, SystemLanguage::French}) {
        TextInfo text(device);
        LogCapture log;
        // The row number in the expected error counts from zero: 1 is the only_en row, which has
        // no ChineseSimplified cell. It is reported on both devices, so the check does not depend
        // on the game language. Klingon is reported once for each of the three rows that carry it,
        // and the table still counts as read.
        ASSERT_TRUE(ParseLanguageTable(
            TextTable({R"({"id":"hello","ChineseSimplified":"你好","English":"Hello","Klingon":"nuqneH"})",
                       R"({"id":"only_en","English":"Just English","Klingon":"x"})",
                       R"({"id":"bye","ChineseSimplified":"再见","English":"Bye","Klingon":"Qapla"})"}),
            text));
        const bool chinese = device == SystemLanguage::ChineseTraditional;
        EXPECT_EQ(text.GetContentByKey("hello"), chinese ? "你好" : "Hello");
        EXPECT_EQ(text.GetContentByKey("bye"), chinese ? "再见" : "Bye");
        // Cells are read first and stored afterwards, so a missing cell is logged before the texts.
        EXPECT_EQ(log.Errors(),
                  (std::vector<std::string>{"parse t_language error: 1 ,ChineseSimplified",
                                            "No language named: Klingon", "No language named: Klingon",
                                            "No language named: Klingon"}));
        // Drops the parse errors so that the comparison below sees just those of the two failed
        // lookups.
        log.Clear();
        // A key that exists but lacks the game language gives nothing; there is no fallback to the
        // English text. It is also logged differently from an unknown key.
        EXPECT_EQ(text.GetContentByKey("only_en"),
                  chinese ? std::nullopt : std::optional<std::string>("Just English"));
        EXPECT_EQ(text.GetContentByKey("missing"), std::nullopt);
        const std::string language = chinese ? "Chinese" : "English";
        std::vector<std::string> expected;
        if (chinese) {
            expected.push_back("No content in Language: Chinese, key: only_en, dictCount: 1");
        }
        expected.push_back("No key named: missing, Language: " + language);
        EXPECT_EQ(log.Errors(), expected);
    }
}

TEST(TextInfo, LetterRowsMakeLettersThreeAtATimeAndCardRowsMakePostcards) {
    TextInfo text(SystemLanguage::English);
    LogCapture log;
    ASSERT_TRUE(ParseLanguageTable(TextTable({
                                       Row("letter_1_t", "标题一", "Title 1"),
                                       Row("letter_1_b", "正文一", "Body 1"),
                                       Row("letter_1_e", "落款一", "End 1"),
                                       Row("card_1", "明信片一", "Card 1"),
                                       Row("letter_2_t", "标题二", "Title 2"),
                                       Row("letter_2_b", "正文二", "Body 2"),
                                       Row("letter_2_e", "落款二", "End 2"),
                                       Row("letter_3_t", "标题三", "Title 3"),
                                       Row("my_card_2", "明信片二", "Card 2"),
                                   }),
                                   text));
    // A leftover title is not an error: letter_3_t waits without a log line, and only the two
    // complete letters are listed. The card row between the first two letters does not disturb
    // their grouping.
    EXPECT_TRUE(log.Lines().empty());
    const auto& letters = text.GetAllLetter();
    ASSERT_EQ(letters.size(), 2u);
    EXPECT_EQ(letters[1].Title, "Title 2");
    EXPECT_EQ(letters[1].Content, "Body 2");
    EXPECT_EQ(letters[1].End, "End 2");
    EXPECT_FALSE(letters[1].IsOwner);
    ASSERT_EQ(text.GetAllPostCardsContent().size(), 2u);
    EXPECT_EQ(text.GetAllPostCardsContent()[1].Content, "Card 2");
    // ResId equals the card's index in the list here, while Id stays 0; the number a player's mail
    // carries is set when the mail is made.
    EXPECT_EQ(text.GetAllPostCardsContent()[1].Id, 0);
    EXPECT_EQ(text.GetAllPostCardsContent()[1].ResId, 1);
    // The third letter is completed by two more rows; other-language rows change nothing.
    EXPECT_EQ(text.AddContent("letter_3_b", "Chinese", "正文三"), TextInfo::AddResult::Added);
    EXPECT_EQ(text.AddContent("card_9", "Chinese", "明信片九"), TextInfo::AddResult::Added);
    EXPECT_EQ(text.GetAllLetter().size(), 2u);
    EXPECT_EQ(text.GetAllPostCardsContent().size(), 2u);
    // The title read with the table is still waiting, so these two rows complete the third letter
    // across separate calls. Its content is the English body, although the Chinese row with the
    // same key came earlier.
    text.AddContent("letter_3_b", "English", "Body 3");
    text.AddContent("letter_3_e", "English", "End 3");
    ASSERT_EQ(text.GetAllLetter().size(), 3u);
    EXPECT_EQ(text.GetAllLetter()[2].Content, "Body 3");
}

// A repeated key keeps its first text and the table still counts as read, so the game becomes ready.
TEST(TextInfo, ARepeatedKeyInOneLanguageKeepsTheFirstTextAndTheRest) {
    TextInfo text(SystemLanguage::English);
    LogCapture log;
    EXPECT_TRUE(ParseLanguageTable(
        TextTable({Row("a", "甲", "A"), Row("b", "乙", "B"), Row("a", "丙", "C"), Row("d", "丁", "D"),
                   Row("letter_1", "信", "L1"), Row("letter_1", "信", "L1 again")}),
        text));
    // Two repeated rows with two language columns each give four errors, and the language is named
    // as the column is written.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "same text key in one language: a, Language: ChineseSimplified",
                                "same text key in one language: a, Language: English",
                                "same text key in one language: letter_1, Language: ChineseSimplified",
                                "same text key in one language: letter_1, Language: English"}));
    EXPECT_EQ(text.GetContentByKey("a"), "A");
    EXPECT_EQ(text.GetContentByKey("b"), "B");
    EXPECT_EQ(text.GetContentByKey("d"), "D");
    // The repeated letter row is not taken as the next part of a story letter.
    EXPECT_TRUE(text.GetAllLetter().empty());
    log.Clear();
    // A row that is not an object and a text that breaks off both fail the table, whereas an empty
    // list is a valid one.
    EXPECT_FALSE(ParseLanguageTable(R"({"t_language":[5]})", text));
    EXPECT_FALSE(ParseLanguageTable(R"({"t_language":[)", text));
    EXPECT_TRUE(ParseLanguageTable(R"({"t_language":[]})", text));
}

// A store with three English letters and three postcards.
TextInfo Mail() {
    TextInfo text(SystemLanguage::English);
    for (int i = 1; i <= 3; ++i) {
        const std::string n = std::to_string(i);
        text.AddContent("letter_" + n + "_t", "English", "Title " + n);
        text.AddContent("letter_" + n + "_b", "English", "Body " + n);
        text.AddContent("letter_" + n + "_e", "English", "End " + n);
        text.AddContent("card_" + n, "English", "Card " + n);
    }
    return text;
}

TEST(TextInfo, StoryLetterPickGivesTheFirstLetterNotOwned) {
    TextInfo text = Mail();
    // Mail numbers start at 1 while list indexes start at 0: the letter at index 0 goes out as Id
    // 1.
    auto mail = text.GetStoryLetterMail();
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->Id, 1);
    EXPECT_EQ(mail->Title, "Title 1");
    EXPECT_EQ(mail->Content, "Body 1");
    EXPECT_EQ(mail->Inscriber, "End 1");
    // GetAllLetter gives access to the stored letters themselves, so this flag moves the next pick
    // to index 1, which is Id 2.
    text.GetAllLetter()[0].IsOwner = true;
    EXPECT_EQ(text.GetStoryLetterMail()->Id, 2);
    EXPECT_EQ(text.GetUnGetLetterIndex(), 1);
    for (LetterStruct& letter : text.GetAllLetter()) {
        letter.IsOwner = true;
    }
    // With every letter owned the index falls back to 0 and the first letter is given again. Index
    // 0 therefore does not tell whether a letter is still missing.
    EXPECT_EQ(text.GetUnGetLetterIndex(), 0);
    EXPECT_EQ(text.GetStoryLetterMail()->Id, 1);

    LogCapture log;
    // An empty store also yields index 0, but the check against the letter count of 0 stops it and
    // no mail is made.
    EXPECT_EQ(TextInfo(SystemLanguage::English).GetStoryLetterMail(), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"idx >= letter count, 0:0"}));
}

TEST(TextInfo, PostcardPickDrawsFromTheChoices) {
    const TextInfo text = Mail();
    ScriptedRandom random;
    // The scripted value is an index into the choices, not a card number: index 1 of {1, 3} is
    // card 3. The recorded range {0, 1} includes both ends, so it covers exactly the two choices.
    random.ints = {1};
    const auto mail = text.GetPostCardMail({1, 3}, random);
    ASSERT_TRUE(mail);
    EXPECT_EQ(mail->Id, 3);
    EXPECT_EQ(mail->Content, "Card 3");
    EXPECT_EQ(random.intRanges, (std::vector<std::pair<int, int>>{{0, 1}}));
    EXPECT_EQ(text.GetPostCardMail({}, random), nullptr);
    LogCapture log;
    // The script is used up, so the draw takes the lower end, index 0, and picks card 4. Only
    // three cards exist, so the result is null with an error.
    EXPECT_EQ(text.GetPostCardMail({4}, random), nullptr);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{"no postcard numbered 4, postcard count 3"}));
}

TEST(TextInfo, LetterIdByTitle) {
    const TextInfo text = Mail();
    EXPECT_EQ(text.GetLetterIdByTitle("Title 3"), 3);
    // An unknown title gives 1, the same answer as for the first letter, so a caller cannot tell
    // the two apart.
    EXPECT_EQ(text.GetLetterIdByTitle("No such title"), 1);
}

TEST(TextInfo, OrdinalSuffixes) {
    const TextInfo english(SystemLanguage::English);
    const TextInfo chinese(SystemLanguage::Chinese);
    // The last two digits come first: 11, 12, 13 and 111 take "th" although their last digit alone
    // would give another suffix, as it does for 21 and 101.
    const std::pair<int, const char*> cases[] = {{1, "st"},  {2, "nd"},   {3, "rd"},  {4, "th"},  {11, "th"},
                                                 {12, "th"}, {13, "th"},  {21, "st"}, {22, "nd"}, {23, "rd"},
                                                 {0, "th"},  {111, "th"}, {101, "st"}};
    for (const auto& [order, suffix] : cases) {
        EXPECT_EQ(english.CheckEnglishOrder(order), suffix) << order;
        EXPECT_EQ(chinese.CheckEnglishOrder(order), "") << order;
    }
}

TEST(TextInfo, HintsForItemsNotYetOwned) {
    // The list is read by postcard number counted from 1: postcard 2 takes the second entry, 3,
    // and postcard 3 takes the third, 22.
    const auto global =
        ParseGlobalTable(R"({"global":[{"global_key":"cardUnlock","global_value":"1|3|22"}]})");
    for (SystemLanguage device : {SystemLanguage::English, SystemLanguage::Chinese}) {
        TextInfo text(device);
        // The hint rows are found by whole English sentences used as keys. The four backslashes
        // reach the parsed text as one backslash followed by the letter n, and the hint comes back
        // with a real line break in that place.
        ASSERT_TRUE(ParseLanguageTable(
            TextTable({Row("May receive after unlocking the 4th fireworks", "解锁第{0}种烟花后",
                           "After your {0} firework\\\\nunlock"),
                       Row("Will receive when find x firework", "发现第{0}种", "With your {0} find")}),
            text));
        const bool english = device == SystemLanguage::English;
        EXPECT_EQ(text.GetPostCardIf(2, global.value),
                  english ? "After your 3rd firework\nunlock" : "解锁第3种烟花后");
        EXPECT_EQ(text.GetPostCardIf(3, global.value),
                  english ? "After your 22nd firework\nunlock" : "解锁第22种烟花后");
        // The arguments 1 and 3 produce the number 4; the ordinal suffix is added in English only.
        EXPECT_EQ(text.GetLetterIf(1, 3), english ? "With your 4th find" : "发现第4种");
        LogCapture log;
        // The list has three entries, so postcard 9 has no unlock number: the hint is empty and
        // one error is logged.
        EXPECT_EQ(text.GetPostCardIf(9, global.value), "");
        EXPECT_EQ(log.Errors().size(), 1u);
    }
}

TEST(TextInfo, LetterControlRowsGiveLetterTypesAndAdMultiples) {
    TextInfo text(SystemLanguage::English);
    LogCapture log;
    // Types 1 and 2 keep one entry each, and the first row wins: the second type 1 row, with rate
    // 5, is dropped without an error. Type 3 rows go to the separate ad list, where both are kept.
    // A row with a wrong or missing value is skipped and logged with its index from zero, and the
    // table still counts as read.
    ASSERT_TRUE(ParseLetterControlTable(R"({"letter_control":[
        {"rc_type":1,"random_rate":70,"multiple":30},
        {"rc_type":2,"random_rate":30,"multiple":60},
        {"rc_type":1,"random_rate":5,"multiple":5},
        {"rc_type":3,"random_rate":60,"multiple":2},
        {"rc_type":3,"random_rate":40,"multiple":3},
        {"rc_type":"x","random_rate":1,"multiple":1},
        {"rc_type":4,"random_rate":1}]})",
                                        text));
    EXPECT_EQ(log.Errors(),
              (std::vector<std::string>{
                  R"(parse letter_control error: 5 ,{"rc_type":"x","random_rate":1,"multiple":1})",
                  R"(parse letter_control error: 6 ,{"rc_type":4,"random_rate":1})",
              }));
    const auto& types = text.GetLetterAwardInfos();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0].AwardLetter, LetterType::PollLetter);
    EXPECT_EQ(types[0].RandomRate, 70);
    EXPECT_EQ(types[0].Multiple, 30);
    EXPECT_EQ(types[1].AwardLetter, LetterType::PostCard);
    const auto& ads = text.GetLetterAdAwardInfos();
    ASSERT_EQ(ads.size(), 2u);
    EXPECT_EQ(ads[1].ID, 3);
    EXPECT_EQ(ads[1].RandomRate, 40);
    EXPECT_EQ(ads[1].Multiple, 3);
    EXPECT_FALSE(ParseLetterControlTable("not json", text));
}

}  // namespace
