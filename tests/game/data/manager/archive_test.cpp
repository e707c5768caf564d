/*
 * Checks the rules a saved record keeps: version comparison, money and experience limits, how
 * often changes trigger a save, ownership bits, and values derived from the configuration tables.
 * Apart from the version checks, the tests change the archive inside a FakeOwner, which supplies
 * the parsed fixture tables and counts the saves the archive asks for. Results are read from the
 * archive's fields, the owner's counters and saved texts, the text lists in the tables,
 * DataResponse messages and captured log lines. The new-player flag is global, so tests of the
 * save count set it themselves.
 */
#include "game/data/manager/archive.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/data/manager/archive_json.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "tests/game/data/log_capture.h"
#include "tests/game/data/manager/data_fixture.h"

namespace {

using data_test::FakeOwner;

// Matches a part of a line, so a test does not depend on the rest of the log text.
bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

// ---- CheckVersion ----

struct VersionCase {
    const char* oldV;
    const char* newV;
    // The expected result: true when oldV is older than newV.
    bool older;
};

class CheckVersionTest : public ::testing::TestWithParam<VersionCase> {};

TEST_P(CheckVersionTest, ComparesTheFirstThreePieces) {
    const VersionCase& c = GetParam();
    LogCapture log;
    EXPECT_EQ(Archive::CheckVersion(c.oldV, c.newV), c.older) << c.oldV << " vs " << c.newV;
}

// Pieces compare as numbers: 1.10.0 is not older than 1.5.0 because 10 > 5, although plain text
// order would say so. The empty text is not symmetrical: as the old version it is older even than
// "alpha", while as the new version nothing is older than it.
INSTANTIATE_TEST_SUITE_P(
    Cases, CheckVersionTest,
    ::testing::Values(VersionCase{"1.3.9", "1.4.0", true}, VersionCase{"1.4.2", "1.4.0", false},
                      VersionCase{"1.10.0", "1.5.0", false}, VersionCase{"2.0.0", "1.4.0", false},
                      VersionCase{"1.5.0", "1.5.0", false}, VersionCase{"1.4.9", "1.5.0", true},
                      VersionCase{"", "1.0.0", true}, VersionCase{"", "alpha", true},
                      VersionCase{"alpha", "9.9.9", false}, VersionCase{"1.0.0-alpha", "9.9.9", false},
                      // Pieces after the third are ignored; missing pieces are 0.
                      VersionCase{"1.4.0.9", "1.4.0", false}, VersionCase{"1.4", "1.4.0", false},
                      VersionCase{"1.3", "1.4.0", true}, VersionCase{"1", "1.0.1", true},
                      // Versions that are not numbers are never older, and never throw.
                      VersionCase{"1.6.0", "alpha", false},
                      VersionCase{"1.6.0", "alpha(not init sdk)", false},
                      VersionCase{"1.x.0", "1.4.0", false}, VersionCase{"1.4.0", "", false},
                      VersionCase{"1..0", "1.4.0", false}, VersionCase{"-1.0.0", "1.4.0", false},
                      VersionCase{"99999999999999999999.0.0", "1.0.0", false}));

TEST(CheckVersion, AVersionThatIsNotANumberWarns) {
    LogCapture log;
    EXPECT_FALSE(Archive::CheckVersion("1.2.0", "alpha"));
    EXPECT_TRUE(Contains(log.Lines(), "version is not a number: alpha"));
}

// ---- Money, experience and the save cadence ----

struct CadenceCase {
    bool newer;
    int changes;
    // Saves expected after all the changes, not the change at which one happens.
    int saves;
};

class SaveCadence : public ::testing::TestWithParam<CadenceCase> {};

TEST_P(SaveCadence, SavesAfterTheCountOfMoneyChanges) {
    const CadenceCase& c = GetParam();
    FakeOwner owner;
    owner.archive.Fireworks.resize(1);
    GameFlags::SetNewer(c.newer);
    for (int i = 1; i <= c.changes; ++i) {
        // The i-th change stores the value i, so a saved text shows which change triggered it.
        owner.archive.SetFireAllGold(std::to_string(i));
    }
    EXPECT_EQ(owner.saves, c.saves);
    // FakeOwner counts each Save but keeps a text only when CanSave() holds, so equal counts mean
    // that each save had a record fit to write. ASSERT is needed because the first text is indexed
    // below.
    ASSERT_EQ(owner.savedTexts.size(), static_cast<size_t>(c.saves));
    if (c.saves > 0) {
        // The save carries the change that triggered it.
        const int at = c.newer ? 5 : 30;
        // This is the first save: ten changes by a new player save twice, and the first text holds
        // "5", not "10".
        EXPECT_EQ(ArchiveJson::Read(owner.savedTexts[0])->AllGold, std::to_string(at));
    }
}

// The counts sit on both sides of each limit: 4 and 5, 9 and 10 for a new player, 29 and 30, 59
// and 60 for a returning one. The second pair shows that the cadence repeats after the first save.
INSTANTIATE_TEST_SUITE_P(Cases, SaveCadence,
                         ::testing::Values(CadenceCase{true, 4, 0}, CadenceCase{true, 5, 1},
                                           CadenceCase{true, 9, 1}, CadenceCase{true, 10, 2},
                                           CadenceCase{false, 29, 0}, CadenceCase{false, 30, 1},
                                           CadenceCase{false, 59, 1}, CadenceCase{false, 60, 2}));

TEST(ArchiveMoney, AnnouncesEveryChangeAndRefusesWhatIsNotMoney) {
    FakeOwner owner;
    // The flag is global and would otherwise keep what an earlier test left in it.
    GameFlags::SetNewer(false);
    std::vector<std::string> announced;
    // The listener writes to `announced` by reference, so the token is declared after it and
    // destroyed before it.
    engine::Subscription token =
        DataResponse::onAllValueChange.Subscribe([&](const All& all) { announced.push_back(all.AllValue); });
    LogCapture log;
    owner.archive.SetFireAllGold("15");
    // A negative number, an empty text, an exponent and a trailing space are all refused, which
    // gives the four errors below. A refused value is not announced, leaves AllGold at "15" and
    // does not count towards the next save.
    for (const char* bad : {"-1", "", "1e5", "12 "}) {
        owner.archive.SetFireAllGold(bad);
    }
    EXPECT_EQ(announced, std::vector<std::string>{"15"});
    EXPECT_EQ(owner.archive.AllGold, "15");
    EXPECT_EQ(owner.archive.SaveCount(), 1);
    EXPECT_EQ(log.Errors().size(), 4u);
    EXPECT_TRUE(Contains(log.Errors(), "refused money value: -1"));
}

struct ExpCase {
    int level;
    const char* exp;
    // What PlayerExp holds afterwards, once `exp` is capped at the level's need.
    const char* stored;
    float ratio;
};

class ArchiveExperience : public ::testing::TestWithParam<ExpCase> {};

// The ratio is the stored experience over the level's need. At level 1 (need 100) "250" is stored
// as "100" with ratio 1, and at level 2 (need 200) "50" gives 0.25.
TEST_P(ArchiveExperience, IsCappedAtTheNeedAndAnnouncedWithItsRatio) {
    const ExpCase& c = GetParam();
    FakeOwner owner;
    owner.archive.PlayerLv = c.level;
    ExpChangeMsg last;
    engine::Subscription token =
        DataResponse::onExpChange.Subscribe([&](const ExpChangeMsg& msg) { last = msg; });
    owner.archive.SetFirePlayerExp(c.exp);
    EXPECT_EQ(owner.archive.PlayerExp, c.stored);
    // The message carries the capped value, not the one passed in.
    EXPECT_EQ(last.Exp, c.stored);
    EXPECT_FLOAT_EQ(last.ExpRate, c.ratio);
    EXPECT_FLOAT_EQ(owner.archive.GetLvRate(), c.ratio);
}

// Needs: level 1 "100", level 2 "200", level 4 "0".
INSTANTIATE_TEST_SUITE_P(Cases, ArchiveExperience,
                         ::testing::Values(ExpCase{1, "0", "0", 0.0f}, ExpCase{1, "33", "33", 0.33f},
                                           ExpCase{1, "100", "100", 1.0f}, ExpCase{1, "250", "100", 1.0f},
                                           ExpCase{2, "50", "50", 0.25f},
                                           // A need of "0": nothing left to earn, the bar is full.
                                           ExpCase{4, "0", "0", 1.0f}, ExpCase{4, "70", "0", 1.0f}));

// A level without a need has nothing left to earn: the bar is full rather than a division by nothing.
TEST(ArchiveExperience, AnUnknownLevelGivesRatioOneWithoutFailing) {
    FakeOwner owner;
    owner.archive.PlayerLv = 9;
    LogCapture log;
    owner.archive.SetFirePlayerExp("40");
    // The fixture has role levels 1 to 4, so level 9 has no need to cap against and "40" is stored
    // unchanged.
    EXPECT_EQ(owner.archive.PlayerExp, "40");
    EXPECT_EQ(owner.archive.GetLvRate(), 1.0f);
    EXPECT_TRUE(Contains(log.Errors(), "lv: 9 not existed!"));
}

// ---- Postcards, letters and their bounds ----

TEST(ArchiveMarks, AddPostCardMarksItOwnedAndNewAnnouncesAndSavesOnce) {
    FakeOwner owner;
    owner.archive.Fireworks.resize(1);
    owner.archive.AllGold = "1";
    std::vector<GetPostCardMsg> got;
    engine::Subscription token =
        DataResponse::onGetPostCard.Subscribe([&](const GetPostCardMsg& msg) { got.push_back(msg); });
    owner.archive.AddPostCard(3);
    // Adding a card that is already owned changes nothing: one message and one save are expected
    // for both calls together.
    owner.archive.AddPostCard(3);
    // Number n uses bit n, so card 3 is the value 8 and bit 0 stays unused. The lists start at 0,
    // so the same card is entry 2.
    EXPECT_EQ(owner.archive.PlayerPostCards, 1 << 3);
    EXPECT_EQ(owner.archive.PlayerPostCardsNew, 1 << 3);
    // A reference into the tables' own list, so the checks after CleanPostCardNew see the change
    // without fetching the card again.
    const PostCardStruct& card = owner.tables->Text().GetAllPostCardsContent()[2];
    EXPECT_TRUE(card.IsOwner);
    EXPECT_TRUE(card.IsNew);
    EXPECT_EQ(card.Id, 3);
    // The third entry of cardRes "5|6|7|8".
    EXPECT_EQ(card.ResId, 7);
    ASSERT_EQ(got.size(), 1u);
    EXPECT_EQ(got[0].Number, 3);
    EXPECT_EQ(got[0].Content, "Card three");
    EXPECT_EQ(owner.saves, 1);

    // Clears the new marks in both the bits and the list, and leaves ownership alone.
    owner.archive.CleanPostCardNew();
    EXPECT_EQ(owner.archive.PlayerPostCardsNew, 0);
    EXPECT_FALSE(card.IsNew);
    EXPECT_TRUE(card.IsOwner);
}

TEST(ArchiveMarks, AddLetterLeavesTheListsNewMarkForTheNextLoad) {
    FakeOwner owner;
    owner.archive.AddLetter(2);
    EXPECT_EQ(owner.archive.PlayerLetters, 1 << 2);
    EXPECT_EQ(owner.archive.PlayerLettersNew, 1 << 2);
    const LetterStruct& letter = owner.tables->Text().GetAllLetter()[1];
    EXPECT_TRUE(letter.IsOwner);
    // The new bit is already set while the list entry is not marked, whereas AddPostCard changes
    // both at once. InitLetters is what copies letter bits into the list.
    EXPECT_FALSE(letter.IsNew);
    EXPECT_EQ(owner.saves, 1);
    owner.archive.CleanLetterNew();
    EXPECT_EQ(owner.archive.PlayerLettersNew, 0);
}

TEST(ArchiveMarks, NumbersOutsideTheListsAndTheBitSetAreRefused) {
    FakeOwner owner;
    LogCapture log;
    // There are four postcards, so 5 is the first number past the list. 63 is the last bit of the
    // 64-bit set, and 64 is no valid shift for it, so a number has to be refused before it is used
    // as a shift count.
    for (int n : {0, -1, 4 + 1, 63, 64, 1000}) {
        owner.archive.AddPostCard(n);
    }
    for (int n : {0, 3 + 1, 64, -64}) {
        owner.archive.AddLetter(n);
    }
    EXPECT_EQ(owner.archive.PlayerPostCards, 0);
    EXPECT_EQ(owner.archive.PlayerLetters, 0);
    EXPECT_EQ(owner.saves, 0);
    // Six postcard numbers and four letter numbers, one error each.
    EXPECT_EQ(log.Errors().size(), 10u);
}

TEST(ArchiveMarks, LoadedBitsMarkOnlyItemsThatExist) {
    FakeOwner owner;
    // The cast gives -1, so the sign bit is set too. The loading code has to cope with a negative
    // set and with bits that have no card behind them.
    owner.archive.PlayerPostCards = static_cast<std::int64_t>(~std::uint64_t{0});  // every bit, 63 included
    owner.archive.PlayerPostCardsNew = 1 << 2;
    owner.archive.PlayerLetters = (1 << 1) | (1 << 3);
    owner.archive.PlayerLettersNew = 1 << 3;
    // The Init calls copy the bits into the text lists, so the fields must be filled in first.
    owner.archive.InitPostCards();
    owner.archive.InitLetters();
    const auto& cards = owner.tables->Text().GetAllPostCardsContent();
    ASSERT_EQ(cards.size(), 4u);
    for (int n = 1; n <= 4; ++n) {
        EXPECT_TRUE(cards[n - 1].IsOwner) << n;
        EXPECT_EQ(cards[n - 1].Id, n);
        EXPECT_EQ(cards[n - 1].ResId, 4 + n);
        EXPECT_EQ(cards[n - 1].IsNew, n == 2) << n;
    }
    const auto& letters = owner.tables->Text().GetAllLetter();
    EXPECT_TRUE(letters[0].IsOwner);
    // Bits 1 and 3 are set, which are entries 0 and 2; entry 1 is letter 2.
    EXPECT_FALSE(letters[1].IsOwner);
    EXPECT_TRUE(letters[2].IsOwner);
    EXPECT_TRUE(letters[2].IsNew);
    EXPECT_FALSE(letters[0].IsNew);
}

// ---- Fireworks of the record ----

TEST(ArchiveFireworks, InitFireworksDerivesEveryFieldFromTheTable) {
    FakeOwner owner;
    // These entries are given only a level. Their position picks the firework in table order:
    // Hand, Ra, Rb.
    owner.archive.Fireworks.resize(3);
    owner.archive.Fireworks[0].FireworkLv = 5;  // Hand's top level
    owner.archive.Fireworks[1].FireworkLv = 2;
    owner.archive.Fireworks[2].FireworkLv = 1;
    owner.archive.InitFireworks();
    const auto& f = owner.archive.Fireworks;
    EXPECT_EQ(f[0].FireworkName, "Hand");
    EXPECT_TRUE(f[0].IsMax);
    EXPECT_EQ(f[0].FireEarnings, "10");  // 5 x FireStep 2
    // Level 5 is Hand's last, so there is no next cost and the text is empty. The unlock cost
    // below is still the current level's cost, 160.
    EXPECT_EQ(f[0].FireLvUpCost, "");
    EXPECT_EQ(f[0].FireUnLockCost, "160");
    EXPECT_EQ(f[1].FireworkName, "Ra");
    EXPECT_FALSE(f[1].IsMax);
    EXPECT_EQ(f[1].FireEarnings, "12");  // 4 x 3
    // Ra is at level 2: levelling up costs what the level 3 row says, 200, while the unlock cost
    // comes from the level 2 row, 100.
    EXPECT_EQ(f[1].FireLvUpCost, "200");
    EXPECT_EQ(f[1].FireUnLockCost, "100");
    // The row with lv 0 holds this step instead of a revenue; for Ra it is 3.
    EXPECT_EQ(f[1].FireTimeStep, 3);
    EXPECT_TRUE(f[1].IsGet);
    EXPECT_EQ(f[2].FireworkName, "Rb");
    // Role level 2 both unlocks Rb ("unlock":"Rb") and discovers it ("discover":"Rb|40").
    EXPECT_EQ(f[2].UnLockLv, 2);
    EXPECT_EQ(f[2].FindLv, 2);
    EXPECT_EQ(owner.archive.GetEarningMap("Rb"), "20");  // 5 x 4
    // Rc is in the tables but not in this record, so there is no earning to give.
    EXPECT_FALSE(owner.archive.GetEarningMap("Rc"));
}

TEST(ArchiveFireworks, ListAccessByName) {
    FakeOwner owner;
    owner.archive.AddFireworks("Hand", 1);
    owner.archive.AddFireworks("Rb", 2);
    // The second call for Rb is ignored: the list keeps one Rb, and the level checked below is
    // still 2.
    owner.archive.AddFireworks("Rb", 3);  // already held
    LogCapture log;
    owner.archive.AddFireworks("Nope", 1);
    owner.archive.UnlockFirework("Nope");
    // One error for each call with an unknown name; neither adds an entry.
    EXPECT_EQ(log.Errors().size(), 2u);
    EXPECT_EQ(owner.archive.GetAllOwnerFireworks(), (std::vector<std::string>{"Hand", "Rb"}));
    ASSERT_NE(owner.archive.GetFireworks("Rb"), nullptr);
    // A copy, so the checks below describe Rb as it was before UnlockFirework.
    const FireworkMsg rb = *owner.archive.GetFireworks("Rb");
    EXPECT_EQ(rb.FireNumber, 2);
    EXPECT_EQ(rb.FireworkLv, 2);
    EXPECT_FALSE(rb.IsUnLock);
    EXPECT_EQ(rb.FireEarnings, "5");  // the level 1 revenue, as a found firework is listed
    // The cost of Rb's level 2 row. The earnings above are the bare level 1 revenue, 5, not
    // multiplied by Rb's step of 4.
    EXPECT_EQ(rb.FireLvUpCost, "1000");
    owner.archive.UnlockFirework("Rb");
    EXPECT_TRUE(owner.archive.GetFireworks("Rb")->IsUnLock);
    EXPECT_TRUE(owner.archive.IsExistFirework("Hand"));
    EXPECT_FALSE(owner.archive.IsExistFirework("Ra"));
}

// The two counters have a ceiling of 5, so 9 and 7 both become 5. The trigger step has a floor
// instead: 10 is raised to 30, while 45 is kept.
TEST(ArchiveFields, CappedSetters) {
    FakeOwner owner;
    owner.archive.SetOffLineEarningsTimes(9);
    owner.archive.SetMailEarningsTimes(7);
    owner.archive.SetMailTriggerStep(10);
    EXPECT_EQ(owner.archive.OffLineEarningsTimes(), 5);
    EXPECT_EQ(owner.archive.MailEarningsTimes(), 5);
    EXPECT_EQ(owner.archive.MailTriggerStep(), 30);
    owner.archive.SetMailTriggerStep(45);
    EXPECT_EQ(owner.archive.MailTriggerStep(), 45);
}

}  // namespace
