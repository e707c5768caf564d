/*
 * Holds each text by key and language, and answers lookups in the one language chosen at
 * construction. Inserting a text in that language also builds the story letters and postcards, so
 * the order of insertion decides their content and numbers. Both table parsers first gather their
 * rows in local lists and store them only after the read has succeeded, which leaves the TextInfo
 * unchanged when they return false. Letter and postcard numbers start at 1, list positions at 0.
 */
#include "game/data/text_info.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "framework/log/debuger.h"
#include "game/data/json_text.h"
#include "game/data/table_text.h"

namespace {

std::string ReplaceAll(std::string text, std::string_view from, std::string_view to) {
    // The search resumes behind the inserted text, so a replacement containing `from` is not
    // replaced again. `from` must not be empty, or the loop would never end; the calls here pass
    // literals.
    for (size_t at = text.find(from); at != std::string::npos; at = text.find(from, at + to.size())) {
        text.replace(at, from.size(), to);
    }
    return text;
}

}  // namespace

TextInfo::TextInfo(SystemLanguage deviceLanguage)
    : mLanguage(TableText::ToUpperAscii(SystemLanguageName(deviceLanguage)).find("CHINESE") !=
                        std::string::npos
                    ? SystemLanguage::Chinese
                    : SystemLanguage::English) {}

SystemLanguage TextInfo::GetLanguage(std::string_view language) {
    const std::string column = TableText::ToUpperAscii(language);
    // The loop relies on the languages being numbered from 0 without gaps, with Unknown after
    // them. A column "ChineseSimplified" already matches at Chinese, so beside a "Chinese" column
    // its texts come back as DuplicateKey.
    for (int i = 0; i < static_cast<int>(SystemLanguage::Unknown); ++i) {
        const auto candidate = static_cast<SystemLanguage>(i);
        if (column.find(TableText::ToUpperAscii(SystemLanguageName(candidate))) != std::string::npos) {
            return candidate;
        }
    }
    return SystemLanguage::Unknown;
}

TextInfo::AddResult TextInfo::AddContent(std::string_view key, std::string_view languageType,
                                         std::string_view content) {
    // The mutex is static, so insertions into different TextInfo objects also wait for each other.
    // The lookups take no lock and must not run during insertion.
    const std::lock_guard<std::mutex> lock(mObject);
    const SystemLanguage language = GetLanguage(languageType);
    if (language == SystemLanguage::Unknown) {
        Debuger::LogError("No language named: ", languageType);
        return AddResult::UnknownLanguage;
    }
    auto entry = mTextInfos.find(key);
    if (entry == mTextInfos.end()) {
        entry = mTextInfos.emplace(std::string(key), LanguageTexts{}).first;
    }
    LanguageTexts& texts = entry->second;
    // This test comes before the letter code, so a repeated key cannot advance mIndexLetter and
    // shift the parts of later letters.
    if (std::any_of(texts.begin(), texts.end(), [&](const auto& text) { return text.first == language; })) {
        return AddResult::DuplicateKey;
    }
    texts.emplace_back(language, std::string(content));
    // Only one language may go further: with two, each letter row would fill two of the three
    // parts.
    if (language != mLanguage) {
        return AddResult::Added;
    }
    // mIndexLetter says which part comes next: 1 the title, 2 the body, 3 the closing line, which
    // completes the letter and returns to 1. The key's number is not looked at, so a missing row
    // pulls the next letter's title into this one and shifts all that follow. A group left
    // incomplete at the end adds no letter.
    if (key.find("letter_") != std::string_view::npos) {
        if (mIndexLetter == 1) {
            mTempLetter[0] = std::string(content);
            mIndexLetter = 2;
        } else if (mIndexLetter == 2) {
            mTempLetter[1] = std::string(content);
            mIndexLetter = 3;
        } else {
            mLetters.emplace_back(mTempLetter[0], mTempLetter[1], std::string(content));
            mIndexLetter = 1;
        }
    }
    if (key.find("card_") != std::string_view::npos) {
        mPostCards.emplace_back(0, std::string(content));
    }
    return AddResult::Added;
}

std::optional<std::string> TextInfo::GetContentByKey(std::string_view key) const {
    const auto entry = mTextInfos.find(key);
    if (entry == mTextInfos.end()) {
        Debuger::LogError("No key named: ", key, ", Language: ", SystemLanguageName(mLanguage));
        return std::nullopt;
    }
    for (const auto& [language, text] : entry->second) {
        if (language == mLanguage) {
            return text;
        }
    }
    Debuger::LogError("No content in Language: ", SystemLanguageName(mLanguage), ", key: ", key,
                      ", dictCount: ", entry->second.size());
    return std::nullopt;
}

std::shared_ptr<MailInfo> TextInfo::GetStoryLetterMail() const {
    const int index = GetUnGetLetterIndex();
    // GetUnGetLetterIndex answers 0 for an empty list too, so this check is what keeps the access
    // below in range.
    if (static_cast<size_t>(index) >= mLetters.size()) {
        Debuger::LogError("idx >= letter count, ", index, ":", mLetters.size());
        return nullptr;
    }
    const LetterStruct& letter = mLetters[static_cast<size_t>(index)];
    auto mail = std::make_shared<MailInfo>();
    mail->Title = letter.Title;
    mail->Content = letter.Content;
    mail->Inscriber = letter.End;
    // The pick does not mark the letter as owned, so repeated calls return the same one until
    // IsOwner is set elsewhere.
    mail->Id = index + 1;
    return mail;
}

std::shared_ptr<MailInfo> TextInfo::GetPostCardMail(const std::vector<int>& choices,
                                                    TableRandom& random) const {
    if (choices.empty()) {
        return nullptr;
    }
    // RangeInt includes both ends, hence the - 1. With choices {2, 5, 9} a draw of 1 picks number
    // 5, which is entry 4 of mPostCards. A number listed twice is twice as likely.
    const int number = choices[static_cast<size_t>(random.RangeInt(0, static_cast<int>(choices.size()) - 1))];
    if (number < 1 || static_cast<size_t>(number) > mPostCards.size()) {
        Debuger::LogError("no postcard numbered ", number, ", postcard count ", mPostCards.size());
        return nullptr;
    }
    auto mail = std::make_shared<MailInfo>();
    mail->Content = mPostCards[static_cast<size_t>(number - 1)].Content;
    mail->Id = number;
    return mail;
}

// Takes no lock: it touches only the two reward lists, which AddContent never uses, so both
// parsers can run at once. Type 0 and negative types also land in the letter list.
void TextInfo::AddLetterAwardContent(int letterType, int randomRate, int mult) {
    if (letterType >= 3) {
        mLetterAdAwardInfos.push_back(LetterAdAwardStruct{letterType, randomRate, mult});
        return;
    }
    const auto type = static_cast<LetterType>(letterType);
    if (std::any_of(mLetterAwardInfos.begin(), mLetterAwardInfos.end(),
                    [type](const LetterAwardStruct& stored) { return stored.AwardLetter == type; })) {
        return;
    }
    LetterAwardStruct award;
    award.RandomRate = randomRate;
    award.Multiple = mult;
    award.AwardLetter = type;
    mLetterAwardInfos.push_back(std::move(award));
}

int TextInfo::GetUnGetLetterIndex() const {
    for (size_t i = 0; i < mLetters.size(); ++i) {
        if (!mLetters[i].IsOwner) {
            return static_cast<int>(i);
        }
    }
    // The same answer as for an unowned first letter, so a caller cannot tell from it that all are
    // owned.
    return 0;
}

int TextInfo::GetLetterIdByTitle(std::string_view title) const {
    for (size_t i = 0; i < mLetters.size(); ++i) {
        if (mLetters[i].Title == title) {
            return static_cast<int>(i + 1);
        }
    }
    return 1;
}

std::string TextInfo::LabelText(std::string_view key) const {
    std::optional<std::string> text = GetContentByKey(key);
    // A missing key or language was already logged by GetContentByKey; callers see "" both then
    // and for a text that is itself empty.
    return text ? ReplaceAll(std::move(*text), "\\n", "\n") : std::string();
}

std::string TextInfo::GetPostCardIf(int id, const GlobalInfo& global) const {
    const std::optional<int> order = global.GetCardIfIndex(id);
    // Fetched before `order` is tested, so a missing text is logged even when the postcard has no
    // number.
    const std::string format = LabelText("May receive after unlocking the 4th fireworks");
    if (!order || format.empty()) {
        return {};
    }
    return ReplaceAll(format, "{0}", std::to_string(*order) + CheckEnglishOrder(*order));
}

std::string TextInfo::GetLetterIf(int id, int startingFireworks) const {
    // With `id` 2 and 20 starting fireworks the order is 22, and in English "{0}" becomes "22nd".
    const int order = id + startingFireworks;
    const std::string format = LabelText("Will receive when find x firework");
    if (format.empty()) {
        return {};
    }
    return ReplaceAll(format, "{0}", std::to_string(order) + CheckEnglishOrder(order));
}

std::string TextInfo::CheckEnglishOrder(int order) const {
    if (mLanguage == SystemLanguage::Chinese) {
        return {};
    }
    // The last two digits go first because 11 to 13 take "th": 111 leaves 11 and gives "th", while
    // 121 leaves 21, falls through to 1 and gives "st". The remainder of a negative number is
    // negative in C++, hence std::abs, applied after the % so that it cannot overflow.
    const int lastTwo = std::abs(order % 100);
    if (lastTwo >= 11 && lastTwo <= 13) {
        return "th";
    }
    switch (std::abs(order % 10)) {
        case 1:
            return "st";
        case 2:
            return "nd";
        case 3:
            return "rd";
        default:
            return "th";
    }
}

namespace {

using JsonText::Json;

struct TextCell {
    std::string key;
    std::string column;
    std::string text;
};

// The cells of the text table in reading order, or nothing when the file cannot be read. The columns
// are the first row's keys in file order.
std::optional<std::vector<TextCell>> ReadTextCells(std::string_view bytes) {
    std::vector<std::string> columns;
    std::vector<TextCell> cells;
    // Cleared when row 0 names no columns. It is tested beside the status at the end, so a read
    // stopped for that reason yields nothing.
    bool named = true;
    const JsonText::StreamResult status = JsonText::StreamTableRows(
        bytes, "t_language",
        [&] {
            // Column names and cells are dropped together, so nothing gathered before this call
            // reaches the result.
            columns.clear();
            cells.clear();
        },
        [&](size_t index, const Json& row) {
            // Row 0 names the columns and then continues below as an ordinary data row. Refusing
            // an empty row here is what makes columns[0] valid for every later row.
            if (index == 0) {
                if (!row.is_object() || row.empty()) {
                    Debuger::LogError("parse t_language error: row 0 names no columns, ",
                                      JsonText::RowText(row));
                    named = false;
                    return false;
                }
                for (const auto& [name, value] : row.items()) {
                    columns.push_back(name);
                }
            }
            const auto keyCell = row.is_object() ? row.find(columns[0]) : row.end();
            if (keyCell == row.end()) {
                Debuger::LogError("parse t_language error: ", index, " ,", columns[0]);
                // Returning true skips just this row and keeps reading; returning false would stop
                // the table.
                return true;
            }
            const std::string key = JsonText::ValueText(*keyCell);
            // Only the columns of row 0 are looked up, so a member that first appears in a later
            // row is ignored without a log line. A missing cell costs one language, not the row.
            for (size_t c = 1; c < columns.size(); ++c) {
                const auto cell = row.find(columns[c]);
                if (cell == row.end()) {
                    Debuger::LogError("parse t_language error: ", index, " ,", columns[c]);
                    continue;
                }
                cells.push_back(TextCell{key, columns[c], JsonText::ValueText(*cell)});
            }
            return true;
        });
    if (status == JsonText::StreamResult::Failed || !named) {
        return std::nullopt;
    }
    return cells;
}

}  // namespace

bool ParseLanguageTable(std::string_view bytes, TextInfo& text) {
    const std::optional<std::vector<TextCell>> cells = ReadTextCells(bytes);
    if (!cells) {
        return false;
    }
    // A repeated key keeps its first text and builds no letter or postcard; the rest of the table is
    // still read, so one slip in the texts never keeps the game from becoming ready.
    for (const TextCell& cell : *cells) {
        // Cells arrive row by row, which keeps the three parts of a letter in sequence.
        // UnknownLanguage needs no handling here because AddContent has logged it.
        if (text.AddContent(cell.key, cell.column, cell.text) == TextInfo::AddResult::DuplicateKey) {
            Debuger::LogError("same text key in one language: ", cell.key, ", Language: ", cell.column);
        }
    }
    return true;
}

bool ParseLetterControlTable(std::string_view bytes, TextInfo& text) {
    std::vector<std::array<int, 3>> rows;
    const JsonText::StreamResult status = JsonText::StreamTableRows(
        bytes, "letter_control", [&rows] { rows.clear(); },
        [&rows](size_t index, const Json& row) {
            // A cell stays empty both when its member is missing and when its text is not a whole
            // number, so one test below covers both cases.
            std::optional<int> cells[3];
            const char* names[3] = {"rc_type", "random_rate", "multiple"};
            for (int c = 0; c < 3; ++c) {
                const auto cell = row.is_object() ? row.find(names[c]) : row.end();
                if (cell != row.end()) {
                    cells[c] = TableText::ParseInt(JsonText::ValueText(*cell));
                }
            }
            if (cells[0] && cells[1] && cells[2]) {
                // The row {"rc_type": 1, "random_rate": 70, "multiple": 30} is kept as {1, 70, 30}
                // and later joins the letter types; with rc_type 3 it would join the ad reward
                // multiples.
                rows.push_back({*cells[0], *cells[1], *cells[2]});
            } else {
                Debuger::LogError("parse letter_control error: ", index, " ,", JsonText::RowText(row));
            }
            return true;
        });
    if (status != JsonText::StreamResult::Done) {
        return false;
    }
    // Table order matters here, because the first row of a type below 3 wins and later ones are
    // dropped silently.
    for (const auto& [type, rate, multiple] : rows) {
        text.AddLetterAwardContent(type, rate, multiple);
    }
    return true;
}
