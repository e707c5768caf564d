/*
 * Checks how long digit texts are shortened to a few digits and a unit, as in 1234 to 1.23K.
 * ToBigValueString() gives the finished text, while Convert() gives the parts, whose ToString()
 * joins number and identifier. The expected units are listed here on their own, so the unit table
 * is compared with a second source and the boundary cases can be built from list positions. Each
 * test gets its own log capture, which tells a refused negative amount from inputs that stay
 * silent.
 */
#include "game/data/big_value_string_util.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/data/log_capture.h"

namespace {

// The position gives the size: entry i drops 3 * (i + 1) digits, so K at 0 drops 3 and az at 55
// drops 168. Inserting a unit shifts every later one.
const char* const kUnits[] = {"K",  "M",  "B",  "T",  "a",  "b",  "c",  "d",  "e",  "f",  "g",  "h",
                              "i",  "j",  "k",  "l",  "m",  "n",  "o",  "p",  "q",  "r",  "s",  "t",
                              "u",  "v",  "w",  "x",  "y",  "z",  "aa", "ab", "ac", "ad", "ae", "af",
                              "ag", "ah", "ai", "aj", "ak", "al", "am", "an", "ao", "ap", "aq", "ar",
                              "as", "at", "au", "av", "aw", "ax", "ay", "az"};

class BigValueStringUtilTest : public ::testing::Test {
protected:
    LogCapture log;
};

TEST_F(BigValueStringUtilTest, UnitTable) {
    const std::vector<ValueInfo>& infos = BigValueStringUtil::ValueInfos();
    // Stops the test on a size mismatch, as the loop below could otherwise read past the end of
    // kUnits.
    ASSERT_EQ(infos.size(), std::size(kUnits));
    for (std::size_t i = 0; i < infos.size(); ++i) {
        EXPECT_EQ(infos[i].identifier, kUnits[i]);
        EXPECT_EQ(infos[i].numberCount, static_cast<int>(3 * (i + 1)));
    }
}

TEST_F(BigValueStringUtilTest, ShortForms) {
    struct Case {
        std::string src;
        std::string shown;
    };
    // Leading zeros do not count, at most two decimals are kept, and trailing zeros among them are
    // dropped: 1050 gives 1.05K, but 1005 gives 1.00 and so 1K.
    const Case cases[] = {
        {"0", "0"},
        {"000", "0"},
        {"7", "7"},
        {"999", "999"},
        {"1000", "1K"},
        {"1005", "1K"},
        {"1050", "1.05K"},
        {"1500", "1.5K"},
        {"1234", "1.23K"},
        {"1999", "1.99K"},  // cut off, not rounded
        {"0001234", "1.23K"},
        {"123456", "123.45K"},
        {"999999", "999.99K"},
        {"1234567", "1.23M"},
        {"1234" + std::string(9, '0'), "1.23T"},
        {"5" + std::string(15, '0'), "5a"},
        {"1" + std::string(90, '0'), "1z"},
        {"1" + std::string(93, '0'), "1aa"},
        {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(BigValueStringUtil::ToBigValueString(c.src), c.shown) << c.src;
    }
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BigValueStringUtilTest, EveryUnitBoundary) {
    for (std::size_t i = 0; i < std::size(kUnits); ++i) {
        const std::size_t removed = 3 * (i + 1);
        const std::string unit = kUnits[i];
        // The first value of the unit, the last one, and the last one of the unit below.
        EXPECT_EQ(BigValueStringUtil::ToBigValueString("1" + std::string(removed, '0')), "1" + unit);
        EXPECT_EQ(BigValueStringUtil::ToBigValueString(std::string(removed + 3, '9')), "999.99" + unit);
        // For K this is 10005: the two decimals kept are 00, so the final 5 must vanish without
        // leaving a point behind.
        EXPECT_EQ(BigValueStringUtil::ToBigValueString("10" + std::string(removed - 1, '0') + "5"),
                  "10" + unit);
        const std::string below = std::string(removed, '9');
        EXPECT_EQ(BigValueStringUtil::ToBigValueString(below),
                  i == 0 ? "999" : "999.99" + std::string(kUnits[i - 1]));
    }
}

TEST_F(BigValueStringUtilTest, TooLongShowsTheOverflowMarker) {
    // With az dropping 168 digits, these lengths leave one to three whole digits. A length of 172
    // would leave four, so the marker takes the place of the number.
    for (std::size_t length : {169, 170, 171}) {
        const BigValueString parts = BigValueStringUtil::Convert("2" + std::string(length - 1, '0'), true);
        EXPECT_EQ(parts.identifier, "az") << length;
    }
    for (std::size_t length : {172, 500}) {
        const BigValueString parts = BigValueStringUtil::Convert(std::string(length, '9'), true);
        EXPECT_EQ(parts.number, "") << length;
        EXPECT_EQ(parts.identifier, "xxxxxxxx") << length;
        EXPECT_EQ(parts.ToString(), "xxxxxxxx");
    }
}

TEST_F(BigValueStringUtilTest, NegativeAmounts) {
    // With true as the second argument a negative amount gets no number part, only the marker, and
    // its source text is logged.
    const BigValueString parts = BigValueStringUtil::Convert("-1234", true);
    EXPECT_EQ(parts.number, "");
    EXPECT_EQ(parts.identifier, "----");
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"BigValueStringUtil.Convert(): src = -1234"});
    EXPECT_EQ(BigValueStringUtil::ToBigValueString("-1"), "----");

    // Drops the line logged above, so that the last check sees only the signed conversions.
    log.Clear();
    const BigValueString signedParts = BigValueStringUtil::Convert("-1234", false);
    EXPECT_EQ(signedParts.number, "-1.23");
    EXPECT_EQ(signedParts.identifier, "K");
    EXPECT_TRUE(signedParts.isFloat);
    EXPECT_EQ(signedParts.floatCount, 2);
    EXPECT_EQ(BigValueStringUtil::Convert("-12", false).ToString(), "-12");
    EXPECT_TRUE(log.Lines().empty());
}

TEST_F(BigValueStringUtilTest, PartsAndDecimals) {
    struct Case {
        std::string src;
        std::string number;
        std::string identifier;
        bool isFloat;
        int floatCount;
    };
    const Case cases[] = {
        {"1050", "1.05", "K", true, 2}, {"1500", "1.5", "K", true, 1}, {"999", "999", "", false, 0},
        {"1000", "1", "K", false, 0},   {"", "", "", false, 0},        {"0", "0", "", false, 0},
    };
    for (const Case& c : cases) {
        const BigValueString parts = BigValueStringUtil::Convert(c.src, true);
        EXPECT_EQ(parts.number, c.number) << c.src;
        EXPECT_EQ(parts.identifier, c.identifier) << c.src;
        EXPECT_EQ(parts.isFloat, c.isFloat) << c.src;
        EXPECT_EQ(parts.floatCount, c.floatCount) << c.src;
    }
    BigValueString record("12.345", "M");
    EXPECT_FALSE(record.isFloat);
    // After construction isFloat stays false until Process() reads the number text and finds the
    // three digits after the point.
    record.Process();
    EXPECT_TRUE(record.isFloat);
    EXPECT_EQ(record.floatCount, 3);
    EXPECT_EQ(record.ToString(), "12.345M");
}

TEST_F(BigValueStringUtilTest, AffordabilityComparison) {
    EXPECT_TRUE(BigValueStringUtil::IsBiggerAndEqual("1000", "1000"));
    EXPECT_TRUE(BigValueStringUtil::IsBiggerAndEqual("1001", "1000"));
    // As plain text 999 would sort after 1000, so this holds only for a comparison by value.
    EXPECT_FALSE(BigValueStringUtil::IsBiggerAndEqual("999", "1000"));
    EXPECT_FALSE(BigValueStringUtil::IsBiggerAndEqual("-100", "50"));
}

}  // namespace
