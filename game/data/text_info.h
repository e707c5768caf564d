#pragma once
// The game text: every text of the "t_language" table in every language read, the game's language,
// the ordered story letters and postcards, and the letter reward weights of the "letter_control" table.
//
// Text table shape: {"t_language": [{"key": "...", "Chinese": "...", "English": "..."}, ...]}. The
// first row's keys, in file order, name the columns: column 0 holds the text key, every further column
// one language (named after it). Story letters are three consecutive rows whose keys contain "letter_"
// (title, body, closing line); each row whose key contains "card_" is a postcard. No other key may
// contain either text.
//
// Letter control table shape: {"letter_control": [{"rc_type": 1, "random_rate": 70, "multiple": 30},
// ...]}: types 1 (poll letter) and 2 (postcard) with their weight and earnings multiple, then types 3 and
// up with the weights of the ad reward multiples.
//
// Threads: the two table parsers run on two background threads at once; the text parser's insertion
// holds a lock, the letter control parser writes only the reward lists. Everything else runs on the main
// thread after loading, when only the owned and new marks of the lists still change.

#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "game/data/global_info.h"
#include "game/data/letter_struct.h"
#include "game/data/string_hash.h"
#include "game/data/system_language.h"
#include "game/data/table_random.h"

class TextInfo {
public:
    // Picks the game's language from the device language: Chinese when its name contains "CHINESE"
    // (simplified and traditional alike), English for everything else.
    explicit TextInfo(SystemLanguage deviceLanguage);

    SystemLanguage Language() const { return mLanguage; }

    enum class AddResult { Added, UnknownLanguage, DuplicateKey };
    // Stores one cell of the text table. A column naming no language logs the error "No language named: "
    // with the column and stores nothing. A key that already has a text in that language stores nothing
    // and answers DuplicateKey. Rows in the game's language whose key contains "letter_" or "card_" also
    // build the story letters and postcards.
    AddResult AddContent(std::string_view key, std::string_view languageType, std::string_view content);

    // The first language, in declared order, whose upper-cased name occurs in the upper-cased column
    // name; Unknown when none does.
    static SystemLanguage GetLanguage(std::string_view language);

    // The text of `key` in the game's language. Logs the error "No content in Language: ..." when the key
    // lacks that language and "No key named: ..." when it is not stored, and answers nothing.
    std::optional<std::string> GetContentByKey(std::string_view key) const;

    // The story letter pick (the empty key with kind 0): the first letter not owned, or letter 1 when all
    // are owned, as {Title, Content, Inscriber = closing line, Id = number}. Without letters logs the
    // error "idx >= letter count, " and answers null.
    std::shared_ptr<MailInfo> GetStoryLetterMail() const;
    // The postcard pick (the empty key with kind 1): a number drawn uniformly from `choices` (postcard
    // numbers from 1), as {Content, Id}. Null when `choices` is empty or the number has no postcard.
    std::shared_ptr<MailInfo> GetPostCardMail(const std::vector<int>& choices, TableRandom& random) const;

    // Stores one row of the letter control table: types below 3 (the first row of a type wins) as letter
    // types, types 3 and up as ad reward multiples (every row adds one).
    void AddLetterAwardContent(int letterType, int randomRate, int mult);
    // The letter types in table order.
    const std::vector<LetterAwardStruct>& GetLetterAwardInfos() const { return mLetterAwardInfos; }
    // The ad reward multiples in table order.
    const std::vector<LetterAdAwardStruct>& GetLetterAdAwardInfos() const { return mLetterAdAwardInfos; }

    // The postcards and story letters in table order (postcard n is entry n - 1). The same list objects
    // every time, so marks written into them are seen by everyone.
    std::vector<PostCardStruct>& GetAllPostCardsContent() { return mPostCards; }
    const std::vector<PostCardStruct>& GetAllPostCardsContent() const { return mPostCards; }
    std::vector<LetterStruct>& GetAllLetter() { return mLetters; }
    const std::vector<LetterStruct>& GetAllLetter() const { return mLetters; }

    // Position (from 0) of the first letter not owned; 0 when all are owned.
    int GetUnGetLetterIndex() const;
    // Number (from 1) of the first letter with this title; 1 when none has it.
    int GetLetterIdByTitle(std::string_view title) const;

    // The hint for postcard `id` not yet owned: the text of "May receive after unlocking the 4th
    // fireworks" with {0} = the number of unlocked fireworks it needs and its ordinal suffix. "" when the
    // text or the number is missing.
    std::string GetPostCardIf(int id, const GlobalInfo& global) const;
    // The hint for letter `id` not yet owned: the text of "Will receive when find x firework" with {0} =
    // `id` + `startingFireworks` and its ordinal suffix. "" when the text is missing.
    std::string GetLetterIf(int id, int startingFireworks) const;
    // The English ordinal suffix of `order` ("st", "nd", "rd", "th"); "" in Chinese.
    std::string CheckEnglishOrder(int order) const;

private:
    using LanguageTexts = std::vector<std::pair<SystemLanguage, std::string>>;

    // A label text: the key's text with every backslash-n turned into a line break, or "".
    std::string LabelText(std::string_view key) const;

    static inline std::mutex mObject;  // guards text insertion

    StringMap<LanguageTexts> mTextInfos;
    SystemLanguage mLanguage;
    std::vector<LetterAwardStruct> mLetterAwardInfos;
    std::vector<LetterAdAwardStruct> mLetterAdAwardInfos;
    std::vector<PostCardStruct> mPostCards;
    std::vector<LetterStruct> mLetters;
    int mIndexLetter = 1;
    std::string mTempLetter[2];
};

// Parses the text table's bytes into `text`. A row or cell that cannot be read logs "parse t_language
// error: " with the row index and column and is skipped. A key repeated in one language logs the error
// "same text key in one language: " with the key and the language; its first text stays and the parse
// goes on. The answer is false (incomplete) only when the JSON or its table member cannot be read.
bool ParseLanguageTable(std::string_view bytes, TextInfo& text);

// Parses the letter control table's bytes into `text`. A row without three ints logs "parse
// letter_control error: ", the row index, " ," and the row's text, and is skipped. False only when the
// JSON or its table member cannot be read.
bool ParseLetterControlTable(std::string_view bytes, TextInfo& text);
