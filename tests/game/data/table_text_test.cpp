/*
 * Pins the text helpers that read table cells: number parsing, splitting, prefix cutting and the
 * digit check. Each parser is run over a list of text and expected value, where nullopt means the
 * text is refused. The cases concentrate on the edges, such as range limits, surrounding blanks,
 * signs and empty text.
 */
#include "game/data/table_text.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace {

TEST(TableText, ParseIntReadsWholeNumbersInRangeOnly) {
    // Blanks around the number are dropped, but a blank after the sign is not. The lowest int is
    // written as -2147483647 - 1 because 2147483648 does not fit an int literal.
    const std::pair<const char*, std::optional<int>> cases[] = {
        {"7", 7},
        {" -3 ", -3},
        {"+12", 12},
        {"0", 0},
        {"2147483647", 2147483647},
        {"-2147483648", -2147483647 - 1},
        {"2147483648", std::nullopt},
        {"1.5", std::nullopt},
        {"", std::nullopt},
        {"1e3", std::nullopt},
        {"+-1", std::nullopt},
        {"- 1", std::nullopt},
        {"12a", std::nullopt},
        {"   ", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TableText::ParseInt(text), expected) << '"' << text << '"';
    }
}

TEST(TableText, ParseFloatReadsTheInvariantFormOnly) {
    // A value too large for a float, such as 1e99, is refused instead of becoming infinity.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"1.5", 1.5f},          {"-0.25", -0.25f},     {" 3 ", 3.0f},          {"2e3", 2000.0f},
        {"+1.1", 1.1f},         {"1,5", std::nullopt}, {"inf", std::nullopt},  {"nan", std::nullopt},
        {"1e99", std::nullopt}, {"", std::nullopt},    {"0.5x", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(TableText::ParseFloat(text), expected) << '"' << text << '"';
    }
}

TEST(TableText, SplitKeepsEmptyPieces) {
    using Pieces = std::vector<std::string_view>;
    // Two separators give three pieces, and empty text gives one empty piece, not none.
    EXPECT_EQ(TableText::Split("a||b", '|'), (Pieces{"a", "", "b"}));
    EXPECT_EQ(TableText::Split("", '|'), (Pieces{""}));
    EXPECT_EQ(TableText::Split("a|", '|'), (Pieces{"a", ""}));
    EXPECT_EQ(TableText::UpTo("Comet_burst_2", '_'), "Comet");
    EXPECT_EQ(TableText::UpTo("Comet", '_'), "Comet");
}

TEST(TableText, DigitTextIsAnOptionalMinusAndDigits) {
    EXPECT_TRUE(TableText::IsDigitText("0"));
    EXPECT_TRUE(TableText::IsDigitText("-12"));
    // Only the form is checked, so 200 digits pass although ParseInt could not hold them.
    EXPECT_TRUE(TableText::IsDigitText(std::string(200, '9')));
    EXPECT_FALSE(TableText::IsDigitText(""));
    EXPECT_FALSE(TableText::IsDigitText("-"));
    EXPECT_FALSE(TableText::IsDigitText("1-2"));
    EXPECT_FALSE(TableText::IsDigitText("1.5"));
    EXPECT_FALSE(TableText::IsDigitText("+3"));
}

}  // namespace
