// Creating a new record and reading a saved one: the fall-backs, the upgrades and the repairs.

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "game/data/manager/archive.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "tests/game/data/log_capture.h"
#include "tests/game/data/manager/data_fixture.h"

namespace {

using data_test::Bytes;
using data_test::FakeOwner;
using data_test::Scrambled;

// Matches a substring, so callers can pass just the telling part of a line, such as "v1.4.x", and
// ignore prefixes or values around it.
bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// A returning player's record in the fixture's terms: Hand at 3 and Ra at 2, both unlocked.
std::string SavedText(const std::string& gold = "777") {
    // Other tests edit this text by searching for exact fragments such as "PlayerLv":2, so
    // changing a value or the spacing here breaks them. The gold is inserted unchecked, which lets
    // a case pass bad money such as 12x. In the masks, bit n stands for list entry n - 1:
    // PlayerPostCards 6 is binary 110, the first two postcards, and PlayerPostCardsNew 4 marks the
    // second as new.
    return R"({"GameVersionCode":"1.6.0","Fireworks":[{"FireNumber":1,"FireworkLv":3,"IsUnLock":true},)"
           R"({"FireNumber":2,"FireworkLv":2,"IsUnLock":true}],"AllGold":")" +
           gold +
           R"(","AllPersistenceGold":"9000","LeaveTime":638396640000000000,"OnLineAllTime":60,"OffLineAllTime":7,)"
           R"("OffLineEarningsTimesReal":3,"MailEarningsTimesReal":1,"MailTriggerStepReal":45,"PushMsg":false,)"
           R"("PlayerLv":2,"PlayerExp":"150","IsRate":true,"PlayerPostCards":6,"PlayerLetters":2,)"
           R"("PlayerPostCardsNew":4,"PlayerLettersNew":0})";
}

TEST(InitArchive, GivesANewPlayerTheStartingRecordSavesItAndHandsItOver) {
    FakeOwner owner;
    owner.appVersion = "1.6.0";
    // Cleared first, because the flag is global: only then does finding it set at the end prove
    // that InitArchive set it.
    GameFlags::SetNewer(false);
    std::vector<std::string> money;
    // Subscribed before InitArchive, so that the money announcement made during the call is
    // caught. Exactly one is expected, already carrying the starting 10.
    engine::Subscription token =
        DataResponse::onAllValueChange.Subscribe([&](const All& all) { money.push_back(all.AllValue); });
    owner.archive.InitArchive();

    const Archive& a = owner.archive;
    EXPECT_EQ(money, std::vector<std::string>{"10"});
    EXPECT_EQ(a.AllGold, "10");
    EXPECT_EQ(a.AllPersistenceGold, "10");
    EXPECT_EQ(a.PlayerLv, 1);
    EXPECT_EQ(a.PlayerExp, "0");
    EXPECT_EQ(a.OffLineEarningsTimesReal, 2);
    EXPECT_EQ(a.MailTriggerStepReal, 90);
    EXPECT_TRUE(a.PushMsg);
    EXPECT_EQ(a.GameVersionCode, "1.6.0");
    EXPECT_EQ(AppConst::GameVerison, "1.6.0");
    ASSERT_EQ(a.Fireworks.size(), 2u);
    EXPECT_EQ(a.Fireworks[0].FireworkName, "Hand");
    EXPECT_EQ(a.Fireworks[1].FireworkName, "Ra");
    EXPECT_EQ(a.Fireworks[1].FireNumber, 2);
    EXPECT_EQ(a.Fireworks[1].FireEarnings, "6");  // 2 x FireStep 3
    EXPECT_EQ(a.Fireworks[1].FireLvUpCost, "50");
    EXPECT_EQ(a.Fireworks[1].FireUnLockCost, "50");
    EXPECT_FALSE(a.Fireworks[1].IsUnLock);
    EXPECT_EQ(a.GetEarningMap("Ra"), "6");

    EXPECT_EQ(owner.saves, 1);
    ASSERT_EQ(owner.savedTexts.size(), 1u);
    // The saved text must equal a fresh write of the live archive, so a saved member changed after
    // the save, or one filled in too late for it, would show up here.
    EXPECT_EQ(owner.savedTexts[0], ArchiveJson::Write(a));
    EXPECT_EQ(owner.readies, 1);
    EXPECT_TRUE(GameFlags::IsNewer());
}

// ---- The fall-back ladder ----

enum class Source { File, FileAsStored, Copy, NewRecord };

struct LadderCase {
    const char* name;
    // A missing file (nullopt) and an empty one (no bytes) are separate inputs, but both are
    // expected to log "local data length = 0" and move on to the copy.
    std::optional<std::vector<std::uint8_t>> bytes;  // what ReadFileFree hands over (unscrambled)
    std::string copy;
    Source source;
    std::vector<std::string> lines;  // expected in this order
};

class ReadArchiveLadder : public ::testing::TestWithParam<LadderCase> {};

// The sources are told apart by their money: 777 comes from the file, 555 from the copy and 10
// from a new record. Whichever is taken, the owner must be told exactly once that the data is
// ready.
TEST_P(ReadArchiveLadder, TakesTheFirstReadableSource) {
    const LadderCase& c = GetParam();
    FakeOwner owner;
    owner.copy = c.copy;
    GameFlags::SetNewer(false);
    LogCapture log;
    owner.archive.ReadArchive(c.bytes);

    EXPECT_EQ(owner.readies, 1);
    // Both file sources end with the same values, so this switch can't separate them; the check
    // for "set ^" after it does.
    switch (c.source) {
        case Source::File:
        case Source::FileAsStored:
            EXPECT_EQ(owner.archive.AllGold, "777");
            break;
        case Source::Copy:
            EXPECT_EQ(owner.archive.AllGold, "555");
            break;
        case Source::NewRecord:
            EXPECT_EQ(owner.archive.AllGold, "10");
            EXPECT_EQ(owner.archive.Fireworks.size(), 2u);
            EXPECT_TRUE(GameFlags::IsNewer());
            break;
    }
    // "set ^" marks the second attempt, with the bytes scrambled again. It is expected when there
    // are bytes that could not be read as handed over, so not for a file read at once, nor for an
    // empty or missing one.
    EXPECT_EQ(Contains(log.Lines(), "set ^"), c.source != Source::File && c.bytes && !c.bytes->empty());
    const std::vector<std::string> lines = log.Lines();
    auto at = lines.begin();
    for (const std::string& expected : c.lines) {
        // The search resumes at the previous match rather than at the start, which is what
        // enforces the order. Unrelated lines in between are allowed.
        at = std::find_if(at, lines.end(),
                          [&](const std::string& line) { return line.find(expected) != line.npos; });
        ASSERT_NE(at, lines.end()) << "missing, or out of order: " << expected;
    }
}

// Has money of its own, 555, so that a load from the copy can't be mistaken for one from the file
// with 777.
const std::string kCopy = SavedText("555");

// The damaged inputs fail in different ways: cut off after 100 characters, not JSON at all, or
// valid JSON of the wrong shape, as with Fireworks being 7. All must fall through to the next
// source instead of loading in part.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReadArchiveLadder,
    ::testing::Values(
        LadderCase{"ScrambledFile", Bytes(SavedText()), kCopy, Source::File, {"Init Local Data...."}},
        // A file holding the plain text unscrambles to garbage; scrambled again it is the text.
        LadderCase{
            "PlainFile", Scrambled(SavedText()), kCopy, Source::FileAsStored, {"set ^", "Init Local Data"}},
        LadderCase{"DamagedFileGoodCopy",
                   Bytes(SavedText().substr(0, 100)),
                   kCopy,
                   Source::Copy,
                   {"set ^", "local data read from the key-value copy: " + kCopy, "Init Local Data"}},
        LadderCase{"DamagedFileNoCopy",
                   Bytes("\x01\x02garbage"),
                   "",
                   Source::NewRecord,
                   {"set ^", "Local data is destroyed, Reset game data."}},
        LadderCase{"BothDamaged",
                   Bytes("{\"AllGold\":"),
                   "{not json",
                   Source::NewRecord,
                   {"set ^", "Local data is destroyed, Reset game data."}},
        LadderCase{"EmptyFileGoodCopy",
                   std::vector<std::uint8_t>{},
                   kCopy,
                   Source::Copy,
                   {"local data length = 0", "local data read from the key-value copy", "Init Local Data"}},
        LadderCase{"MissingFileGoodCopy",
                   std::nullopt,
                   kCopy,
                   Source::Copy,
                   {"local data length = 0", "local data read from the key-value copy"}},
        LadderCase{"EmptyFileNoCopy",
                   std::vector<std::uint8_t>{},
                   "",
                   Source::NewRecord,
                   {"local data length = 0", "Local data is destroyed, Reset game data."}},
        LadderCase{"EmptyFileDamagedCopy",
                   std::vector<std::uint8_t>{},
                   "{\"Fireworks\":7}",
                   Source::NewRecord,
                   {"local data length = 0", "Local data is destroyed, Reset game data."}},
        // Money that is not money makes the source unreadable; the copy is used instead.
        LadderCase{
            "FileWithBadMoney", Bytes(SavedText("12x")), kCopy, Source::Copy, {"set ^", "key-value copy"}}),
    [](const ::testing::TestParamInfo<LadderCase>& param) { return std::string(param.param.name); });

TEST(ReadArchive, CopiesEveryValueAndRebuildsTheMarks) {
    FakeOwner owner;
    owner.appVersion = "1.7.0";
    GameFlags::SetNewer(false);
    LogCapture log;
    owner.archive.ReadArchive(Bytes(SavedText()));
    const Archive& a = owner.archive;
    // The saved version 1.6.0 is replaced by the running app's version, both in the record and in
    // AppConst, so the next load compares against 1.7.0.
    EXPECT_EQ(a.GameVersionCode, "1.7.0");
    EXPECT_EQ(AppConst::GameVerison, "1.7.0");
    EXPECT_EQ(a.AllGold, "777");
    EXPECT_EQ(a.AllPersistenceGold, "9000");
    EXPECT_EQ(a.LeaveTime, 638396640000000000);
    EXPECT_EQ(a.OnLineAllTime, 60);
    EXPECT_EQ(a.OffLineAllTime, 7);
    EXPECT_EQ(a.OffLineEarningsTimesReal, 3);
    EXPECT_EQ(a.MailEarningsTimesReal, 1);
    EXPECT_EQ(a.MailTriggerStepReal, 45);
    EXPECT_FALSE(a.PushMsg);
    EXPECT_EQ(a.PlayerLv, 2);
    EXPECT_EQ(a.PlayerExp, "150");
    EXPECT_TRUE(a.IsRate);
    EXPECT_FALSE(a.PlayerLvIsMax);
    EXPECT_EQ(a.MuValue, "0");
    ASSERT_EQ(a.Fireworks.size(), 2u);
    EXPECT_EQ(a.Fireworks[0].FireworkName, "Hand");
    EXPECT_EQ(a.Fireworks[0].FireEarnings, "6");
    // Costs aren't in the saved text; they are worked out again from the level. Ra costs 200 at
    // level 2, against 50 at level 1 for a new player.
    EXPECT_EQ(a.Fireworks[1].FireLvUpCost, "200");
    const auto& cards = owner.tables->Text().GetAllPostCardsContent();
    // The saved masks are spread over the text tables: bits 1 and 2 of PlayerPostCards own cards 0
    // and 1, and bit 2 of PlayerPostCardsNew marks only card 1 as new.
    EXPECT_TRUE(cards[0].IsOwner);
    EXPECT_TRUE(cards[1].IsOwner);
    EXPECT_TRUE(cards[1].IsNew);
    EXPECT_FALSE(cards[0].IsNew);
    EXPECT_FALSE(cards[2].IsOwner);
    EXPECT_TRUE(owner.tables->Text().GetAllLetter()[0].IsOwner);
    for (const char* line : {"Start init fireworks", "Start init postcards", "Start init letters"}) {
        EXPECT_TRUE(Contains(log.Lines(), line)) << line;
    }
    // 1.6.0 is older than 1.7.0, but newer than every upgrade.
    EXPECT_TRUE(Contains(log.Lines(), "start check version"));
    EXPECT_FALSE(Contains(log.Lines(), "reset old player data"));
}

TEST(ReadArchive, SpecialValuesOfTheCopyRules) {
    FakeOwner owner;
    GameFlags::SetNewer(false);
    // Zero, empty or out-of-range values that a load replaces: level 0 becomes 1, empty experience
    // "0", an offline multiple of 0 becomes 2, a mail multiple of 9 drops to 5 and a mail step of
    // 3 rises to 30. The saved text used elsewhere shows the other side, where 1 and 45 pass
    // unchanged.
    const std::string text =
        R"({"GameVersionCode":"1.6.0","Fireworks":[{"FireNumber":1,"FireworkLv":1,"IsUnLock":true}],"AllGold":"5",)"
        R"("PlayerLv":0,"PlayerExp":"","OffLineEarningsTimesReal":0,"MailEarningsTimesReal":9,"MailTriggerStepReal":3})";
    owner.archive.ReadArchive(Bytes(text));
    const Archive& a = owner.archive;
    EXPECT_EQ(a.AllPersistenceGold, "5");  // absent: the money
    EXPECT_EQ(a.PlayerExp, "0");
    EXPECT_EQ(a.PlayerLv, 1);
    EXPECT_EQ(a.OffLineEarningsTimesReal, 2);
    EXPECT_EQ(a.MailEarningsTimesReal, 5);
    EXPECT_EQ(a.MailTriggerStepReal, 30);
}

TEST(ReadArchive, TopLevelIsMarkedMax) {
    FakeOwner owner;
    GameFlags::SetNewer(false);
    std::string text = SavedText();
    // 12 is the length of the fragment being replaced. Level 4 is the last one in the fixture's
    // role table, the same level that a saved 40 is cut down to.
    text.replace(text.find("\"PlayerLv\":2"), 12, "\"PlayerLv\":4");
    owner.archive.ReadArchive(Bytes(text));
    EXPECT_EQ(owner.archive.PlayerLv, 4);
    EXPECT_TRUE(owner.archive.PlayerLvIsMax);
}

// ---- Upgrades ----

TEST(ArchiveUpgrade, ARecordWithoutVersionGetsAllThreeUpgradesInOrder) {
    // A missing version counts as older than all the upgrades. They build on each other: the first
    // resets the money and reworks the old levels, the second puts a firework in front, and the
    // third grants letters and postcards from the four entries that result, so another order would
    // give other marks.
    FakeOwner owner;
    owner.appVersion = "1.6.0";
    GameFlags::SetNewer(false);
    // The first release: three fireworks, no version, no hand-launched firework.
    const std::string text =
        R"({"Fireworks":[{"FireNumber":7,"FireworkLv":2,"IsUnLock":true},{"FireNumber":8,"FireworkLv":4,"IsUnLock":true},)"
        R"({"FireNumber":9,"FireworkLv":3,"IsUnLock":false}],"AllGold":"99999","PlayerLv":2,"PlayerExp":"5"})";
    LogCapture log;
    owner.archive.ReadArchive(Bytes(text));

    const std::vector<std::string> lines = log.Lines();
    // Gives the index of the first matching line, or the number of lines if there is none. The
    // three comparisons that follow form a rising chain, and the last one, against the size,
    // proves that the final line was found and with it the earlier ones.
    const auto position = [&](const std::string& part) {
        return std::find_if(lines.begin(), lines.end(),
                            [&](const std::string& line) { return line.find(part) != line.npos; }) -
               lines.begin();
    };
    EXPECT_LT(position("start check version"), position("reset old player data to v1.1.x"));
    EXPECT_LT(position("reset old player data to v1.1.x"), position("reset old player data to v1.4.x"));
    EXPECT_LT(position("reset old player data to v1.4.x"), position("reset old player data to v1.5.x"));
    EXPECT_LT(position("reset old player data to v1.5.x"), static_cast<long>(lines.size()));

    const Archive& a = owner.archive;
    EXPECT_EQ(a.AllGold, "0");  // the first upgrade resets the money
    ASSERT_EQ(a.Fireworks.size(), 4u);
    // The hand-launched firework in front, then the old entries: top level (Ra, 5), 10 clamped to Rb's 3, 1.
    EXPECT_EQ(a.Fireworks[0].FireNumber, 0);
    EXPECT_EQ(a.Fireworks[0].FireworkLv, 1);
    EXPECT_TRUE(a.Fireworks[0].IsUnLock);
    // The old levels 2, 4 and 3 aren't carried over; the new ones follow from the first upgrade
    // and the fixture's tables.
    EXPECT_EQ(a.Fireworks[1].FireworkLv, 5);
    EXPECT_EQ(a.Fireworks[2].FireworkLv, 3);
    EXPECT_EQ(a.Fireworks[3].FireworkLv, 1);
    // The saved numbers 7, 8 and 9 are replaced by the position in the list, 1 to 3, behind the
    // new entry 0.
    EXPECT_EQ(a.Fireworks[1].FireNumber, 1);
    EXPECT_EQ(a.Fireworks[3].FireNumber, 3);
    // 4 fireworks, 2 starting: letter 1 (trunc 1.6); 3 unlocked: postcards 1 and 2 (trunc 2.4).
    EXPECT_EQ(a.PlayerLetters, 1 << 1);
    EXPECT_EQ(a.PlayerLettersNew, 1 << 1);
    // Marks start at bit 1 and bit 0 stays clear. Three unlocked fireworks give 0.8 x 3 = 2.4, cut
    // to two postcards, so bits 1 and 2 are set, or 6. What has just been granted is also marked
    // as new.
    EXPECT_EQ(a.PlayerPostCards, (1 << 1) | (1 << 2));
    EXPECT_EQ(a.PlayerPostCardsNew, (1 << 1) | (1 << 2));
    EXPECT_TRUE(owner.tables->Text().GetAllPostCardsContent()[1].IsNew);
    EXPECT_EQ(owner.readies, 1);
}

struct UpgradeCase {
    const char* oldVersion;
    // Whether each upgrade is expected to run. There is no field for the first one, because none
    // of the listed versions may trigger it.
    bool v1d4;
    bool v1d5;
};

class ArchiveUpgradeByVersion : public ::testing::TestWithParam<UpgradeCase> {};

TEST_P(ArchiveUpgradeByVersion, AppliesTheUpgradesOfNewerVersionsOnly) {
    const UpgradeCase& c = GetParam();
    FakeOwner owner;
    owner.appVersion = "1.6.0";
    GameFlags::SetNewer(false);
    std::string text = SavedText();
    // The first "1.6.0" in the text is the saved GameVersionCode, so only the record's version
    // changes while the app stays at 1.6.0.
    text.replace(text.find("1.6.0"), 5, c.oldVersion);
    LogCapture log;
    owner.archive.ReadArchive(Bytes(text));
    EXPECT_EQ(Contains(log.Lines(), "v1.4.x"), c.v1d4) << c.oldVersion;
    EXPECT_EQ(Contains(log.Lines(), "v1.5.x"), c.v1d5) << c.oldVersion;
    EXPECT_FALSE(Contains(log.Lines(), "v1.1.x"));
    // The 1.4 upgrade adds one firework to the two saved ones, so the list length confirms what
    // the log line says. Money still at 777 shows that the first upgrade, which resets it, did not
    // run.
    EXPECT_EQ(owner.archive.Fireworks.size(), c.v1d4 ? 3u : 2u);
    EXPECT_EQ(owner.archive.AllGold, "777");
    EXPECT_FALSE(Contains(log.Errors(), "parse local data error"));
}

// An upgrade applies only to versions strictly below it: 1.3.0 gets both, 1.4.0 and 1.4.9 only the
// 1.5 one, 1.5.0 none. Text that isn't a version, such as "alpha" or "1.x", gets no upgrade,
// unlike a missing version, which gets all three.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveUpgradeByVersion,
    ::testing::Values(UpgradeCase{"1.3.0", true, true}, UpgradeCase{"1.4.0", false, true},
                      UpgradeCase{"1.4.9", false, true}, UpgradeCase{"1.5.0", false, false},
                      UpgradeCase{"1.6.0", false, false}, UpgradeCase{"9.0.0", false, false},
                      UpgradeCase{"alpha", false, false}, UpgradeCase{"1.x", false, false}));

TEST(ArchiveUpgrade, AnAppVersionThatIsNotANumberUpgradesNothingAndStillLoads) {
    FakeOwner owner;
    owner.appVersion = "alpha(not init sdk)";
    GameFlags::SetNewer(false);
    std::string text = SavedText();
    // With a numeric app version a record from 1.3.0 would get two upgrades, so the missing "start
    // check version" line shows that the app's version alone stops the check. The record still
    // loads, can be saved and takes over the odd version text.
    text.replace(text.find("1.6.0"), 5, "1.3.0");
    LogCapture log;
    owner.archive.ReadArchive(Bytes(text));
    EXPECT_FALSE(Contains(log.Lines(), "start check version"));
    EXPECT_FALSE(Contains(log.Errors(), "parse local data error"));
    EXPECT_EQ(owner.archive.AllGold, "777");
    EXPECT_TRUE(owner.archive.CanSave());
    EXPECT_EQ(owner.archive.GameVersionCode, "alpha(not init sdk)");
}

TEST(ArchiveUpgrade, PostcardAndLetterMarksAreCappedAtTheLists) {
    FakeOwner owner;
    ArchiveRecord record;
    record.Fireworks.resize(200);  // trunc(0.8 x 198) = 158 letters, far past bit 63
    for (FireworkMsg& msg : record.Fireworks) {
        msg.IsUnLock = true;
    }
    // Called directly on a bare record, so neither loading nor repairs can influence the masks.
    // The counts must be limited before they become bits, because shifting a 64-bit value by 64 or
    // more is undefined in C++. Three letters give bits 1 to 3 (14) and four postcards bits 1 to 4
    // (30).
    Archive::PatchForV1d5d0(record, *owner.tables);
    EXPECT_EQ(record.PlayerLetters, 0b1110);     // the fixture's 3 letters
    EXPECT_EQ(record.PlayerPostCards, 0b11110);  // and 4 postcards
    EXPECT_EQ(record.PlayerPostCardsNew, 0b11110);
}

// ---- Saved values out of range ----

struct RepairCase {
    const char* name;
    // Has to occur word for word in the saved text; its first occurrence is swapped for the
    // replacement below.
    std::string from;
    std::string to;
    std::string field;  // named in the log line
};

class ArchiveRepair : public ::testing::TestWithParam<RepairCase> {};

TEST_P(ArchiveRepair, PutsValuesInRangeWithALogLine) {
    const RepairCase& c = GetParam();
    FakeOwner owner;
    GameFlags::SetNewer(false);
    std::string text = SavedText();
    const size_t at = text.find(c.from);
    // Stops the case before the replacement, since replacing at npos would throw and hide which
    // fragment was not found.
    ASSERT_NE(at, std::string::npos) << c.from;
    text.replace(at, c.from.size(), c.to);
    LogCapture log;
    owner.archive.ReadArchive(Bytes(text));
    EXPECT_TRUE(Contains(log.Errors(), "repaired saved value " + c.field)) << text;
    EXPECT_FALSE(Contains(log.Errors(), "parse local data error"));
    // The file's own money shows that one bad value is put right in place and doesn't cost the
    // player the whole record, and saving must stay possible afterwards.
    EXPECT_EQ(owner.archive.AllGold, "777");
    EXPECT_TRUE(owner.archive.CanSave());
}

// Malformed experience or lifetime money is only repaired, whereas malformed AllGold makes the
// source unreadable. In BitZero, 7 is binary 111: bits 1 and 2 are real postcards, but bit 0
// belongs to none. The last case grows the list from two entries to five by splicing three in
// before its closing bracket.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArchiveRepair,
    ::testing::Values(
        RepairCase{"LevelZero", R"("FireworkLv":3)", R"("FireworkLv":0)", "FireworkLv of Hand"},
        RepairCase{"LevelPastTheTable", R"("FireworkLv":2)", R"("FireworkLv":99)", "FireworkLv of Ra"},
        RepairCase{"RoleLevelPastTheTable", R"("PlayerLv":2)", R"("PlayerLv":40)", "PlayerLv"},
        RepairCase{"NegativeRoleLevel", R"("PlayerLv":2)", R"("PlayerLv":-3)", "PlayerLv"},
        RepairCase{"OfflineMultipleOne", R"("OffLineEarningsTimesReal":3)", R"("OffLineEarningsTimesReal":1)",
                   "OffLineEarningsTimesReal"},
        RepairCase{"OfflineMultipleNegative", R"("OffLineEarningsTimesReal":3)",
                   R"("OffLineEarningsTimesReal":-7)", "OffLineEarningsTimesReal"},
        RepairCase{"MailMultipleNegative", R"("MailEarningsTimesReal":1)", R"("MailEarningsTimesReal":-1)",
                   "MailEarningsTimesReal"},
        RepairCase{"ExperienceNotADigitText", R"("PlayerExp":"150")", R"("PlayerExp":"-150")", "PlayerExp"},
        RepairCase{"LifetimeMoneyNotADigitText", R"("AllPersistenceGold":"9000")",
                   R"("AllPersistenceGold":"9e3")", "AllPersistenceGold"},
        RepairCase{"NegativeLeaveTime", R"("LeaveTime":638396640000000000)", R"("LeaveTime":-5)",
                   "LeaveTime"},
        RepairCase{"NegativeOnlineTime", R"("OnLineAllTime":60)", R"("OnLineAllTime":-60)", "OnLineAllTime"},
        RepairCase{"BitZero", R"("PlayerPostCards":6)", R"("PlayerPostCards":7)", "PlayerPostCards"},
        RepairCase{"MoreFireworksThanTheTable", R"(],"AllGold")",
                   R"(,{"FireworkLv":1},{"FireworkLv":1},{"FireworkLv":1}],"AllGold")", "Fireworks"}),
    [](const ::testing::TestParamInfo<RepairCase>& param) { return std::string(param.param.name); });

TEST(ArchiveRepair, RepairedValuesAreTheOnesKept) {
    FakeOwner owner;
    GameFlags::SetNewer(false);
    std::string text = SavedText();
    // The lengths 14, 12 and 28 are those of the searched fragments, so a longer or shorter
    // fragment needs its number changed too.
    text.replace(text.find(R"("FireworkLv":2)"), 14, R"("FireworkLv":99)");
    text.replace(text.find(R"("PlayerLv":2)"), 12, R"("PlayerLv":40)");
    text.replace(text.find(R"("OffLineEarningsTimesReal":3)"), 28, R"("OffLineEarningsTimesReal":-7)");
    LogCapture log;
    owner.archive.ReadArchive(Bytes(text));
    // The cut-down levels must also drive the values derived from them: 99 becomes Ra's top level
    // 5 and 40 the top role level 4, and both are flagged as max. The offline multiple of -7 falls
    // back to 2, the value a new player starts with.
    EXPECT_EQ(owner.archive.Fireworks[1].FireworkLv, 5);
    EXPECT_TRUE(owner.archive.Fireworks[1].IsMax);
    EXPECT_EQ(owner.archive.PlayerLv, 4);
    EXPECT_TRUE(owner.archive.PlayerLvIsMax);
    EXPECT_EQ(owner.archive.OffLineEarningsTimesReal, 2);
}

}  // namespace
