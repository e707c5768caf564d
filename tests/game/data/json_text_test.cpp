/*
 * Checks the JSON layer: strict parsing, the text form of values, reading one named table row by
 * row, and splitting a row into parts. Parse yields a value or nothing, and ValueText and RowText
 * write values back as text. StreamTableRows drives two callbacks, one at the start of an attempt
 * and one per row; the Stream helper records both. RowReader offers two views of one row, the
 * pieces of its written text and its real members.
 */
#include "game/data/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/data/log_capture.h"

namespace {

using JsonText::Json;

// Integers that fit 64 bits keep every digit. Other numbers are written with at most 15
// significant digits, so the 30-digit integer ends up as 1.23456789012346E+29. The exponent form
// starts at 1E+15 and again for small values: 0.0001 is still written plainly, 0.00002 is not.
TEST(JsonText, ValueTextOfEveryKind) {
    struct Case {
        const char* json;
        const char* text;
    };
    const Case cases[] = {
        {R"("plain")", "plain"},
        {"7", "7"},
        {"-12", "-12"},
        {"18446744073709551615", "18446744073709551615"},
        {"2.5", "2.5"},
        {"3.0", "3"},
        {"0.1", "0.1"},
        {"1.5e20", "1.5E+20"},
        {"1e15", "1E+15"},
        {"123456789012345", "123456789012345"},
        {"0.0001", "0.0001"},
        {"0.00002", "2E-05"},
        {"123456789012345678901234567890", "1.23456789012346E+29"},
        {"true", "True"},
        {"false", "False"},
        {"null", ""},
        {"[1,\"a\"]", "[1,\"a\"]"},
    };
    for (const Case& c : cases) {
        const auto value = JsonText::Parse(c.json);
        ASSERT_TRUE(value) << c.json;
        EXPECT_EQ(JsonText::ValueText(*value), c.text) << c.json;
    }
}

// Members are listed in file order, not sorted. The second "a" overwrites the value 2 with 4 but
// stays in the place of the first, between z and m.
TEST(JsonText, ObjectsKeepFileOrderAndRepeatedKeysKeepFirstPlaceLastValue) {
    const auto value = JsonText::Parse(R"({"z":1,"a":2,"m":3,"a":4})");
    ASSERT_TRUE(value);
    std::vector<std::string> keys;
    for (const auto& [key, member] : value->items()) {
        keys.push_back(key + "=" + JsonText::ValueText(member));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"z=1", "a=4", "m=3"}));
}

TEST(JsonText, AcceptsStrictJsonOnly) {
    const char* accepted[] = {
        "0",
        "-0",
        "-12.5e-3",
        "1E+2",
        "[]",
        "{}",
        " \t\r\n[ 1 , 2 ] ",
        "\"\"",
        "\"a\\\"b\\\\\\/\\b\\f\\n\\r\\t\"",
        "\"\\u00e9\\u4e2d\\ud83d\\ude00\"",
        "\"\xC3\xA9\xE4\xB8\xAD\xF0\x9F\x98\x80\"",
        "\xEF\xBB\xBF{\"a\":null}",
        "[true,false,null]",
        "1e-310",
    };
    for (const char* text : accepted) {
        EXPECT_TRUE(JsonText::Parse(text)) << text;
    }
    // Numbers outside the range of a double are refused in both directions: 1e999 overflows and
    // 1e-999 vanishes, while 1e-310 above is still representable. Surrogate escapes must come as a
    // high and low pair. The raw byte cases are a control character and malformed UTF-8: an
    // impossible byte, an overlong form, an encoded surrogate, a code point above U+10FFFF and a
    // sequence cut short.
    const char* refused[] = {
        "",
        " ",
        "01",
        "1.",
        ".5",
        "-",
        "+1",
        "1e",
        "1e+",
        "0x10",
        "NaN",
        "Infinity",
        "1e999",
        "1e-999",
        "tru",
        "nul",
        "[1,]",
        "[,1]",
        "{\"a\"}",
        "{\"a\":}",
        "{\"a\":1,}",
        "{a:1}",
        "{'a':1}",
        "[1 2]",
        "[1] 2",
        "\"abc",
        "\"\\x\"",
        "\"\\u12\"",
        "\"\\ud800\"",
        "\"\\udc00\"",
        "\"\\ud800\\u0041\"",
        "\"\x01\"",
        "\"\xFF\"",
        "\"\xC0\xAF\"",
        "\"\xED\xA0\x80\"",
        "\"\xF4\x90\x80\x80\"",
        "\"\xE4\xB8\"",
        "{\"a\":1",
    };
    for (const char* text : refused) {
        EXPECT_FALSE(JsonText::Parse(text)) << text;
    }
    const auto decoded = JsonText::Parse("\"\\u00e9\\ud83d\\ude00\\n\"");
    ASSERT_TRUE(decoded);
    EXPECT_EQ(decoded->get<std::string>(), "\xC3\xA9\xF0\x9F\x98\x80\n");
}

TEST(JsonText, RefusesNestingDeeperThanTheLimit) {
    // Exactly kMaxDepth open brackets are still accepted; one more is refused with an error text
    // that mentions nesting.
    EXPECT_TRUE(
        JsonText::Parse(std::string(JsonText::kMaxDepth, '[') + std::string(JsonText::kMaxDepth, ']')));
    std::string error;
    const std::string deep(JsonText::kMaxDepth + 1, '[');
    EXPECT_FALSE(JsonText::Parse(deep + std::string(JsonText::kMaxDepth + 1, ']'), &error));
    EXPECT_NE(error.find("nesting"), std::string::npos) << error;
}

// Streams a table and returns its rows as compact JSON, with the number of attempts made.
struct Streamed {
    JsonText::StreamResult result;
    std::vector<std::string> rows;
    // Counts calls of the first callback; a value of 2 means reading began again from the start.
    int attempts = 0;
};

// stopAt is the number of rows to take: the row callback returns false on row stopAt - 1, so 2
// delivers two rows and then stops. The default takes every row.
Streamed Stream(std::string_view bytes, std::string_view table, size_t stopAt = SIZE_MAX) {
    Streamed streamed;
    streamed.result = JsonText::StreamTableRows(
        bytes, table,
        [&] {
            ++streamed.attempts;
            // A new attempt delivers the rows again from index 0, so rows gathered before must be
            // dropped or they would be doubled.
            streamed.rows.clear();
        },
        [&](size_t index, const Json& row) {
            // Row numbers must run from 0 without gaps within an attempt.
            EXPECT_EQ(index, streamed.rows.size());
            streamed.rows.push_back(JsonText::RowText(row));
            return index + 1 < stopAt;
        });
    return streamed;
}

TEST(JsonText, StreamTableRowsHandsOverEachRowOfTheNamedMember) {
    LogCapture log;
    // Only the first "global" member is read; the second one and the nested value of "note" are
    // passed over. Rows may be plain numbers or arrays too.
    const Streamed plain = Stream(
        R"({"note":{"deep":[1,{"x":2}]},"global":[{"b":1,"a":2},7,[3]],"global":[{"ignored":0}],"tail":[]})",
        "global");
    EXPECT_EQ(plain.result, JsonText::StreamResult::Done);
    EXPECT_EQ(plain.rows, (std::vector<std::string>{R"({"b":1,"a":2})", "7", "[3]"}));
    EXPECT_EQ(plain.attempts, 1);

    // A byte-order mark, or any three bytes before the object, are skipped.
    EXPECT_EQ(Stream("\xEF\xBB\xBF{\"global\":[{\"a\":1}]}", "global").rows.size(), 1u);
    const Streamed junk = Stream("xyz{\"global\":[{\"a\":1}]}", "global");
    EXPECT_EQ(junk.result, JsonText::StreamResult::Done);
    // The first attempt begins at the "x" and fails; the second begins after the three bytes.
    EXPECT_EQ(junk.attempts, 2);
    EXPECT_EQ(junk.rows.size(), 1u);

    const Streamed stopped = Stream(R"({"global":[1,2,3]})", "global", 2);
    EXPECT_EQ(stopped.result, JsonText::StreamResult::Stopped);
    EXPECT_EQ(stopped.rows.size(), 2u);
    EXPECT_TRUE(log.Lines().empty());
}

TEST(JsonText, StreamTableRowsLogsWhatIsNotATable) {
    struct Case {
        const char* bytes;
        const char* reason;
    };
    const Case cases[] = {
        {R"({"global":[)", ""},
        {R"({"other":[]})", "no member named like the table"},
        {R"({"global":{}})", "the member is not an array of rows"},
        {R"({"global":5})", "the member is not an array of rows"},
        {"[]", "the file is not a JSON object"},
        {"12", "the file is not a JSON object"},
        {"", ""},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Stream(c.bytes, "global").result, JsonText::StreamResult::Failed) << c.bytes;
        // One message per table that cannot be read, carrying the table's name and then the
        // reason.
        ASSERT_EQ(log.Errors().size(), 1u) << c.bytes;
        EXPECT_EQ(log.Errors()[0].rfind("read table error: global, ", 0), 0u) << log.Errors()[0];
        EXPECT_NE(log.Errors()[0].find(c.reason), std::string::npos) << log.Errors()[0];
    }
}

// A row is written back as compact JSON, stripped of quotes and braces, and cut at every comma; a
// part's key runs to its first colon. So "A_c":"2,5" falls into "A_c:2" and "5". Square brackets
// stay, as does the backslash that escaped a quote. Values keep their JSON spelling here: true
// stays "true", whereas ValueText gives "True".
TEST(JsonText, RowPartsFollowTheWrittenBackText) {
    struct Case {
        const char* row;
        std::vector<std::string> keys;
        std::vector<std::string> parts;
    };
    const Case cases[] = {
        // An ordinary row: one part per member.
        {R"({"lv":1,"A_r":"10","A_c":2.5,"B@x":true})",
         {"lv", "A_r", "A_c", "B@x"},
         {"lv:1", "A_r:10", "A_c:2.5", "B@x:true"}},
        // Commas in values and structured values split into more parts.
        {R"({"lv":1,"A_c":"2,5","B_x":{"k":true}})",
         {"lv", "A_c", "5", "B_x"},
         {"lv:1", "A_c:2", "5", "B_x:k:true"}},
        // A key holding a colon or a quote is cut at the colon and loses the quote.
        {R"({"a:b":1,"q\"t":2})", {"a", "q\\t"}, {"a:b:1", "q\\t:2"}},
        {"{}", {""}, {""}},
        {"[1,2]", {"[1", "2]"}, {"[1", "2]"}},
    };
    for (const Case& c : cases) {
        const auto row = JsonText::Parse(c.row);
        ASSERT_TRUE(row) << c.row;
        const JsonText::RowReader reader(*row);
        std::vector<std::string> keys;
        std::vector<std::string> parts;
        for (size_t i = 0; i < reader.PartCount(); ++i) {
            keys.emplace_back(reader.PartKey(i));
            parts.push_back(reader.PartText(i));
        }
        EXPECT_EQ(keys, c.keys) << c.row;
        EXPECT_EQ(parts, c.parts) << c.row;
    }
}

// The second argument is just a hint where to look first. Position 1 is right for A_c, while 7
// lies past the end and lv is still found by its key.
TEST(JsonText, RowValueIsFoundByKeyWithOrWithoutAPositionHint) {
    const auto row = JsonText::Parse(R"({"lv":1,"A_c":"2,5"})");
    ASSERT_TRUE(row);
    const JsonText::RowReader reader(*row);
    ASSERT_NE(reader.Value("A_c", 1), nullptr);
    // Value returns the real member, so the comma does not split it as it splits the parts.
    EXPECT_EQ(JsonText::ValueText(*reader.Value("A_c", 1)), "2,5");
    ASSERT_NE(reader.Value("lv", 7), nullptr);
    EXPECT_EQ(JsonText::ValueText(*reader.Value("lv", 7)), "1");
    // "5" is the key of part 2, but the row has no such member.
    EXPECT_EQ(reader.Value("5", 2), nullptr);
    const auto scalar = JsonText::Parse("3");
    // A row that is not an object has no members to find.
    EXPECT_EQ(JsonText::RowReader(*scalar).Value("3", 0), nullptr);
}

}  // namespace
