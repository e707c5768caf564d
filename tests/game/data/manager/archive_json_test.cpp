/*
 * These tests pin how a player record turns into JSON text and back. Writing is checked against an
 * exact string, then by a round trip with awkward values and by bytes that are not UTF-8. Reading
 * is checked with single tests for defaults and money text, then with a table of accepted and
 * rejected inputs that all run through one parameterised body. A small builder supplies the record
 * that the writing tests start from and modify.
 */
#include "game/data/manager/archive_json.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "game/data/manager/archive_scramble.h"
#include "tests/game/data/manager/data_fixture.h"

namespace {

// Builds two locked level 1 fireworks and the non-zero starting values. The times, postcards and
// letters are left unset, so the expected text in the first test also proves that a fresh record
// has them at 0.
ArchiveRecord NewPlayerRecord() {
    ArchiveRecord record;
    record.GameVersionCode = "1.6.0";
    for (int i = 1; i <= 2; ++i) {
        FireworkMsg msg;
        msg.FireNumber = i;
        msg.FireworkLv = 1;
        msg.IsUnLock = false;
        record.Fireworks.push_back(msg);
    }
    record.AllGold = record.AllPersistenceGold = "10";
    record.OffLineEarningsTimesReal = 2;
    record.MailTriggerStepReal = 90;
    record.PushMsg = true;
    record.PlayerLv = 1;
    record.PlayerExp = "0";
    return record;
}

TEST(ArchiveJson, WritesTheMembersCompactlyInTheirFixedOrder) {
    const std::string text = ArchiveJson::Write(NewPlayerRecord());
    // The whole string is compared, so moving, renaming or adding a member in the writer fails
    // here, as does any whitespace between tokens.
    EXPECT_EQ(
        text,
        R"({"GameVersionCode":"1.6.0","Fireworks":[{"FireNumber":1,"FireworkLv":1,"IsUnLock":false},)"
        R"({"FireNumber":2,"FireworkLv":1,"IsUnLock":false}],"AllGold":"10","AllPersistenceGold":"10",)"
        R"("LeaveTime":0,"OnLineAllTime":0,"OffLineAllTime":0,"OffLineEarningsTimesReal":2,)"
        R"("MailEarningsTimesReal":0,"MailTriggerStepReal":90,"PushMsg":true,"PlayerLv":1,"PlayerExp":"0",)"
        R"("IsRate":false,"PlayerPostCards":0,"PlayerLetters":0,"PlayerPostCardsNew":0,"PlayerLettersNew":0})");
    EXPECT_EQ(text.size(), 452u);

    // The file's first bytes with the scrambling byte.
    const std::vector<std::uint8_t> scrambled = data_test::Scrambled(text);
    const std::vector<std::uint8_t> head(scrambled.begin(), scrambled.begin() + 24);
    EXPECT_EQ(head, (std::vector<std::uint8_t>{0x21, 0x78, 0x1d, 0x3b, 0x37, 0x3f, 0x0c, 0x3f,
                                               0x28, 0x29, 0x33, 0x35, 0x34, 0x19, 0x35, 0x3e,
                                               0x3f, 0x78, 0x60, 0x78, 0x6b, 0x74, 0x6c, 0x74}));
    // The 24 bytes above cover only the start of the text; this loop checks that the high bit
    // stays clear through to the end.
    for (std::uint8_t byte : scrambled) {
        EXPECT_LT(byte, 0x80);
    }
}

TEST(ArchiveJson, RoundTripKeepsEveryValueAndTheTextStaysAscii) {
    ArchiveRecord record = NewPlayerRecord();
    record.GameVersionCode = "2.0 \"beta\"\\ 测试 \xF0\x9F\x8E\x86";  // quotes, backslash, CJK, an emoji
    record.Fireworks[1].FireworkLv = 57;
    record.Fireworks[1].IsUnLock = true;
    // 63 digits, far past what a 64-bit integer holds, so money has to travel as a string and
    // never through a number.
    record.AllGold = "123456789012345678901234567890123456789012345678901234567890123";
    record.LeaveTime = 638396640000000000;
    record.PlayerPostCards = std::int64_t{1} << 40;
    // Bit 63 is the sign bit of the signed field, so the mask is written as the negative number
    // -9223372036854775808 and must come back with the same bit set.
    record.PlayerPostCardsNew = static_cast<std::int64_t>(std::uint64_t{1} << 63);  // bit 63
    record.PlayerLetters = -1;
    record.IsRate = true;

    const std::string text = ArchiveJson::Write(record);
    // The CJK characters and the emoji must appear as escapes: a raw UTF-8 byte of either is 0x80
    // or more and would fail the upper bound.
    for (char c : text) {
        EXPECT_GE(static_cast<unsigned char>(c), 0x20);
        EXPECT_LT(static_cast<unsigned char>(c), 0x7F);
    }
    EXPECT_NE(text.find(R"("PlayerPostCards":1099511627776)"), std::string::npos);
    EXPECT_NE(text.find(R"("PlayerPostCardsNew":-9223372036854775808)"), std::string::npos);

    std::string error;
    const auto read = ArchiveJson::Read(text, &error);
    ASSERT_TRUE(read) << error;
    // Writing the parsed record again compares all written members at once; the checks after it
    // name single fields, so a failure is easier to place.
    EXPECT_EQ(ArchiveJson::Write(*read), text);
    EXPECT_EQ(read->GameVersionCode, record.GameVersionCode);
    EXPECT_EQ(read->Fireworks[1].FireworkLv, 57);
    EXPECT_EQ(read->PlayerPostCardsNew, record.PlayerPostCardsNew);
    EXPECT_EQ(read->LeaveTime, record.LeaveTime);
}

TEST(ArchiveJson, BytesThatAreNotUtf8AreWrittenAsReplacementCharacters) {
    ArchiveRecord record = NewPlayerRecord();
    // Two kinds of bad input: 0xFF can't occur in UTF-8, and 0xC3 starts a two-byte sequence that
    // the string ends too early to finish. Each yields one replacement character, and the result
    // is readable again, while the reader refuses a raw 0xFF.
    record.GameVersionCode = "1.0\xFF\xC3";
    const std::string text = ArchiveJson::Write(record);
    EXPECT_NE(text.find(R"("GameVersionCode":"1.0\ufffd\ufffd")"), std::string::npos);
    EXPECT_TRUE(ArchiveJson::Read(text));
}

TEST(ArchiveJson, MoneyTextIsDigitsOnly) {
    // Leading zeros are fine and there is no upper limit: the last value is 1000 times 2^64.
    // Signs, spaces, fractions and exponents are refused below.
    for (const char* money : {"0", "7", "007", "120", "18446744073709551616000"}) {
        EXPECT_TRUE(ArchiveJson::IsMoneyText(money)) << money;
    }
    for (const char* other : {"", "-", "-1", "+1", "1.5", "1e5", " 1", "1 ", "12a", "--1"}) {
        EXPECT_FALSE(ArchiveJson::IsMoneyText(other)) << other;
    }
}

TEST(ArchiveJson, MissingMembersKeepTheirDefaults) {
    // The text has a version, so it must also carry money and a fireworks list to be readable at
    // all. The empty object still counts as one firework with zero values, and the unknown member
    // X is skipped.
    const auto read =
        ArchiveJson::Read(R"({"GameVersionCode":"1.2.0","AllGold":"5","Fireworks":[{}],"X":[1,2]})");
    ASSERT_TRUE(read);
    EXPECT_EQ(read->AllGold, "5");
    EXPECT_EQ(read->AllPersistenceGold, "");
    EXPECT_EQ(read->PlayerExp, "");
    EXPECT_EQ(read->PlayerLv, 0);
    EXPECT_FALSE(read->PushMsg);
    ASSERT_EQ(read->Fireworks.size(), 1u);
    EXPECT_EQ(read->Fireworks[0].FireworkLv, 0);
    EXPECT_EQ(read->Fireworks[0].FireNumber, 0);
}

struct ReadCase {
    const char* name;
    std::string text;
    bool readable;
};

class ArchiveJsonRead : public ::testing::TestWithParam<ReadCase> {};

TEST_P(ArchiveJsonRead, AcceptsOnlyRecordsOfTheRightShape) {
    const ReadCase& c = GetParam();
    std::string error;
    const auto read = ArchiveJson::Read(c.text, &error);
    // The error text must be filled in on failure; on success it is only printed, not checked.
    EXPECT_EQ(read.has_value(), c.readable) << c.text << " -> " << error;
    if (!c.readable) {
        EXPECT_FALSE(error.empty());
    }
}

// Left without outer braces and without AllGold, so that a case can add its own money. Because it
// has a version, a case that adds no money is rejected.
const std::string kGood =
    R"("GameVersionCode":"1.6.0","Fireworks":[{"FireNumber":1,"FireworkLv":1,"IsUnLock":true}])";

// Most rejected cases change one thing in an otherwise readable text. For masks,
// 18446744073709551615 (2^64 - 1) is accepted although it exceeds the signed range, while a level
// of 4294967296 (2^32) is rejected. The last lambda turns the name into the test name, so names
// must be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveJsonRead,
    ::testing::Values(
        ReadCase{"Valid", "{" + kGood + R"(,"AllGold":"10"})", true},
        ReadCase{"LeadingZerosInMoney", "{" + kGood + R"(,"AllGold":"0010"})", true},
        ReadCase{"NullTextIsAbsent", R"({"AllGold":null})", true},
        ReadCase{"UnversionedWithoutMoneyOrFireworks", "{}", true},
        ReadCase{"UnsignedBitSet", "{" + kGood + R"(,"AllGold":"1","PlayerLetters":18446744073709551615})",
                 true},
        ReadCase{"Empty", "", false}, ReadCase{"Garbage", "not json", false},
        ReadCase{"Truncated", "{" + kGood + R"(,"AllGold":"1)", false}, ReadCase{"Array", "[1,2]", false},
        ReadCase{"VersionedWithoutMoney", "{" + kGood + "}", false},
        ReadCase{"VersionedWithoutFireworks", R"({"GameVersionCode":"1.6.0","AllGold":"10"})", false},
        ReadCase{"NegativeMoney", "{" + kGood + R"(,"AllGold":"-5"})", false},
        ReadCase{"MoneyWithLetters", "{" + kGood + R"(,"AllGold":"12a"})", false},
        ReadCase{"MoneyAsNumber", "{" + kGood + R"(,"AllGold":12})", false},
        ReadCase{"LevelAsText", "{" + kGood + R"(,"AllGold":"1","PlayerLv":"3"})", false},
        ReadCase{"LevelAsFraction", "{" + kGood + R"(,"AllGold":"1","PlayerLv":1.5})", false},
        ReadCase{"LevelOutOfRange", "{" + kGood + R"(,"AllGold":"1","PlayerLv":4294967296})", false},
        ReadCase{"FlagAsNumber", "{" + kGood + R"(,"AllGold":"1","PushMsg":1})", false},
        ReadCase{"FireworksNotAList", R"({"Fireworks":5})", false},
        ReadCase{"FireworkNotAnObject", R"({"Fireworks":[1]})", false},
        ReadCase{"FireworkLevelAsBool", R"({"Fireworks":[{"FireworkLv":true}]})", false},
        ReadCase{"TooManyFireworks",
                 [] {
                     std::string text = R"({"Fireworks":[)";
                     // Runs from 0 to 1024 inclusive, giving 1025 entries. Empty objects are valid
                     // fireworks, so only their number can cause the rejection.
                     for (int i = 0; i <= 1024; ++i) {
                         text += i == 0 ? "{}" : ",{}";
                     }
                     return text + "]}";
                 }(),
                 false},
        ReadCase{"TooDeep", R"({"X":)" + std::string(100, '[') + std::string(100, ']') + "}", false},
        ReadCase{"TooLong", R"({"X":")" + std::string(ArchiveJson::kMaxTextSize, 'a') + R"("})", false},
        ReadCase{"InvalidUtf8", "{" + kGood + ",\"AllGold\":\"1\",\"GameVersionCode\":\"\xFF\"}", false}),
    [](const ::testing::TestParamInfo<ReadCase>& param) { return std::string(param.param.name); });

}  // namespace
