#include "game/data/json_text.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/data/log_capture.h"

namespace {

using JsonText::Json;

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

TEST(JsonText, ObjectsKeepFileOrderAndRepeatedKeysKeepFirstPlaceLastValue) {
    const auto value = JsonText::Parse(R"({"z":1,"a":2,"m":3,"a":4})");
    ASSERT_TRUE(value);
    std::vector<std::string> keys;
    for (const auto& [key, member] : value->items()) {
        keys.push_back(key + "=" + JsonText::ValueText(member));
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"z=1", "a=4", "m=3"}));
}

TEST(JsonText, RefusesMalformedAndTooDeepText) {
    EXPECT_FALSE(JsonText::Parse(R"({"a":1)"));
    EXPECT_FALSE(JsonText::Parse("\"\xff\""));
    EXPECT_FALSE(JsonText::Parse("[1] 2"));
    EXPECT_TRUE(
        JsonText::Parse(std::string(JsonText::kMaxDepth, '[') + std::string(JsonText::kMaxDepth, ']')));
    std::string error;
    const std::string deep(JsonText::kMaxDepth + 1, '[');
    EXPECT_FALSE(JsonText::Parse(deep + std::string(JsonText::kMaxDepth + 1, ']'), &error));
    EXPECT_NE(error.find("nesting"), std::string::npos);
}

TEST(JsonText, ReadTableRowsSkipsAByteOrderMarkAndLogsWhatItCannotRead) {
    LogCapture log;
    const auto rows = JsonText::ReadTableRows("\xEF\xBB\xBF{\"global\":[{\"a\":1}]}", "global");
    ASSERT_TRUE(rows);
    EXPECT_EQ(rows->size(), 1u);
    // Three junk bytes are skipped on the second attempt too.
    EXPECT_TRUE(JsonText::ReadTableRows("xyz{\"global\":[]}", "global"));
    EXPECT_TRUE(log.Lines().empty());

    EXPECT_FALSE(JsonText::ReadTableRows("{\"global\":[", "global"));
    EXPECT_FALSE(JsonText::ReadTableRows("{\"other\":[]}", "global"));
    EXPECT_FALSE(JsonText::ReadTableRows("{\"global\":{}}", "global"));
    EXPECT_FALSE(JsonText::ReadTableRows("[]", "global"));
    ASSERT_EQ(log.Lines().size(), 4u);
    for (const std::string& line : log.Lines()) {
        EXPECT_EQ(line.rfind("read table error: global, ", 0), 0u) << line;
    }
}

TEST(JsonText, RowPartsFollowTheWrittenBackText) {
    const auto row = JsonText::Parse(R"({"lv":1,"A_r":"10","A_c":"2,5","B_x":{"k":true}})");
    ASSERT_TRUE(row);
    const JsonText::RowReader reader(*row);
    EXPECT_EQ(reader.Text(), R"({"lv":1,"A_r":"10","A_c":"2,5","B_x":{"k":true}})");
    EXPECT_EQ(reader.Parts(), (std::vector<std::string_view>{"lv:1", "A_r:10", "A_c:2", "5", "B_x:k:true"}));
    EXPECT_EQ(JsonText::RowReader::PartKey("A_c:2"), "A_c");
    EXPECT_EQ(JsonText::RowReader::PartKey("5"), "5");
    // The value is found by key, with or without a right position hint.
    ASSERT_NE(reader.Value("A_c", 2), nullptr);
    EXPECT_EQ(JsonText::ValueText(*reader.Value("A_c", 2)), "2,5");
    ASSERT_NE(reader.Value("lv", 3), nullptr);
    EXPECT_EQ(JsonText::ValueText(*reader.Value("lv", 3)), "1");
    EXPECT_EQ(reader.Value("5", 3), nullptr);
}

}  // namespace
