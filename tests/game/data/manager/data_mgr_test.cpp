/*
 * Runs DataMgr through whole game sessions: starting, loading the tables, handing over to the
 * game, saving, quitting and starting again. Start gives the manager a loader and begins loading,
 * and then frames are stepped by hand until the data is ready. Destroying the runtime ends the
 * session, and the tests rely on the pending file write being done by then. Results are read from
 * the save file, the plain copy in the settings store, the hooks, and the DataResponse messages.
 * Flags and hooks are process-wide, so the fixture resets them around each test.
 */
#include "game/data/manager/data_mgr.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/runtime.h"
#include "framework/settings/settings_store.h"
#include "game/data/enter_game_flag.h"
#include "game/data/manager/archive_json.h"
#include "game/data/manager/archive_scramble.h"
#include "game/data/manager/game_flags.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "tests/game/data/log_capture.h"
#include "tests/game/data/manager/data_fixture.h"

namespace {

using namespace std::chrono_literals;
using data_test::FixtureResources;
using data_test::MemoryTableLoader;

constexpr double kFrame = 1.0 / 45.0;

bool Contains(const std::vector<std::string>& lines, const std::string& part) {
    return std::any_of(lines.begin(), lines.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
}

class DataMgrTest : public ::testing::Test {
protected:
    void SetUp() override {
        GameFlags::SetNewer(false);
        GameFlags::SetLockAD(false);
        EnterGameFlag::Set(false);
        // Hooks live outside the runtime, so one set by an earlier test would still be called with
        // references to that test's variables.
        DataMgr::Hooks() = {};
        DataMgr::Hooks().getAppVersion = [] { return std::string("1.6.0"); };
        runtime = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        // Goes first because ending the run writes the pending record, which must land in the
        // temporary folder. The folder itself is removed later, when the fixture object is
        // destroyed.
        runtime.reset();
        DataMgr::Hooks() = {};
        EnterGameFlag::Set(false);
    }

    // The data manager of the current run, loading from `loader` (the fixture tables by default).
    DataMgr* Start(std::shared_ptr<TableLoader> loader = nullptr) {
        DataMgr* data = DataMgr::Instance();
        // The loader must be set before InitGameData, because that call already requests the
        // tables.
        data->SetTableLoader(loader ? std::move(loader)
                                    : std::make_shared<MemoryTableLoader>(FixtureResources()));
        data->InitGameData(SystemLanguage::English);
        return data;
    }

    // Steps frames until the game data is ready; false when it is not within `limit` of real time.
    bool StepUntilReady(DataMgr* data, std::chrono::milliseconds limit = 10s) {
        // The limit is real time and not a count of frames, because loading may run on other
        // threads, whose speed has nothing to do with the stepped frames.
        const auto end = std::chrono::steady_clock::now() + limit;
        while (!data->IsGameDataReady()) {
            if (std::chrono::steady_clock::now() > end) {
                return false;
            }
            runtime->Step(kFrame);
            // Gives loading threads a chance to run between frames.
            std::this_thread::sleep_for(1ms);
        }
        return true;
    }

    // Ends this run (the data manager goes away with it) and starts the next one.
    void Restart() {
        // The order matters: ending the run finishes its writes, then the store is reopened from
        // the folder, and only then does the next run start and read it.
        runtime.reset();
        folder.ReopenStore();
        runtime = std::make_unique<engine::Runtime>();
    }

    // The unscrambled copy of the record in the settings store; empty when none has been saved.
    std::string Copy() { return SettingsStore::Get().GetString(AppConst::ArchiveKey); }

    // Declared before the runtime so that it is destroyed after it.
    data_test::TempDataFolder folder;
    std::unique_ptr<engine::Runtime> runtime;
};

// ---- New or returning player ----

struct NewerCase {
    const char* name;
    bool file;
    bool copy;
    bool newer;
};

class DataMgrNewer : public DataMgrTest, public ::testing::WithParamInterface<NewerCase> {};

TEST_P(DataMgrNewer, AReturningPlayerHasAFileOrACopy) {
    const NewerCase& c = GetParam();
    if (c.file) {
        // This is not a readable record, but no frame is stepped here, so only the file's presence
        // counts.
        folder.WriteArchiveFile("x");
    }
    if (c.copy) {
        SettingsStore::Get().SetString(AppConst::ArchiveKey, "{}");
    }
    // Starts from the wrong value, so the check passes only if Start sets the flag itself.
    GameFlags::SetNewer(!c.newer);
    Start();
    EXPECT_EQ(GameFlags::IsNewer(), c.newer);
    // A new player gets an empty file; a returning player's file is left as it is.
    const auto file = folder.ReadArchiveFile();
    ASSERT_EQ(file.has_value(), c.file || c.newer);
    // With neither file nor copy, an empty file has been created. With only a copy there is no
    // file at all, and value_or makes that count as empty too. An existing file still holds its
    // "x".
    EXPECT_EQ(file.value_or("").empty(), !c.file);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DataMgrNewer,
    ::testing::Values(NewerCase{"Neither", false, false, true}, NewerCase{"FileOnly", true, false, false},
                      NewerCase{"CopyOnly", false, true, false}, NewerCase{"Both", true, true, false}),
    [](const ::testing::TestParamInfo<NewerCase>& param) { return std::string(param.param.name); });

// ---- Loading ----

TEST_F(DataMgrTest, LoadsTheSixCommittedTablesOnThreadsTakingOneTokenPerFrame) {
    std::vector<GameStartMsg> started;
    engine::Subscription token =
        DataResponse::onInitGameDataSuc.Subscribe([&](const GameStartMsg& msg) { started.push_back(msg); });
    LogCapture log;
    // Uses the game's own tables and not the fixture, so the number of fireworks is checked only
    // against a lower bound and against itself.
    DataMgr* data = Start(std::make_shared<AssetFolderTableLoader>());
    // One token per table, counted down to 0 as the results are taken.
    EXPECT_EQ(data->ReadQueueMax(), 6);
    EXPECT_FALSE(data->IsGameDataReady());

    int previous = data->ReadQueueMax();
    int frames = 0;
    const auto end = std::chrono::steady_clock::now() + 20s;
    while (!data->IsGameDataReady() && std::chrono::steady_clock::now() < end) {
        runtime->Step(kFrame);
        ++frames;
        const int now = data->ReadQueueMax();
        // Several tables may be finished at the same time, yet a frame takes one token at most.
        EXPECT_TRUE(now == previous || now == previous - 1) << previous << " -> " << now;
        // The record is built in the frame that takes the sixth token, not before or after.
        EXPECT_EQ(data->IsGameDataReady(), now == 0);
        previous = now;
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_TRUE(data->IsGameDataReady()) << "tables still outstanding: " << data->ReadQueueMax();
    EXPECT_GE(frames, 7);  // a frame for the reads, then one frame per token
    // The streamed text is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(log.Errors().empty()) << log.Errors().front();

    const size_t kinds = data->GetFireworks().size();
    EXPECT_GE(kinds, 12u);
    ASSERT_EQ(started.size(), 1u);
    EXPECT_EQ(started[0].AllFireworks.size(), kinds);
    EXPECT_EQ(started[0].FireList.size(), kinds);
    EXPECT_EQ(started[0].AllValue, "10");
    EXPECT_TRUE(EnterGameFlag::IsSet());
    // The data folder is fresh, so this is a new player's record, which begins with the default
    // fireworks.
    EXPECT_EQ(data->GetArchive()->Fireworks.size(), data->GetDefaultFireworks().size());
    EXPECT_FALSE(data->GetLocalLetters().empty());
}

TEST_F(DataMgrTest, TheTablesAreRequestedInTableOrder) {
    auto loader = std::make_shared<MemoryTableLoader>(FixtureResources());
    Start(loader);
    // No frame has been stepped, so all six requests are made inside Start.
    EXPECT_EQ(loader->requested,
              (std::vector<std::string>{"Config/economic", "Config/fireworkEffect", "Config/t_language",
                                        "Config/role_levels", "Config/letter_control", "Config/global"}));
}

struct BrokenTableCase {
    const char* name;
    const char* table;
    const char* text;  // "" = the resource is missing
    // A part of the expected error line, not the whole of it.
    const char* logged;
};

class DataMgrBrokenTable : public DataMgrTest, public ::testing::WithParamInterface<BrokenTableCase> {};

TEST_P(DataMgrBrokenTable, LeavesTheGameNotReadyWithoutCrashing) {
    const BrokenTableCase& c = GetParam();
    LogCapture log;
    DataMgr* data = Start(std::make_shared<MemoryTableLoader>(FixtureResources({{c.table, c.text}})));
    // False is the wanted result here, so the limit is short. It still has to leave the other five
    // tables enough time to finish.
    EXPECT_FALSE(StepUntilReady(data, 100ms));
    // Five good tables give up their tokens and the broken one keeps its own: 6 - 5 = 1. Zero is
    // never reached, so the record is not built.
    EXPECT_EQ(data->ReadQueueMax(), 1);
    EXPECT_FALSE(EnterGameFlag::IsSet());
    EXPECT_TRUE(Contains(log.Errors(), c.logged)) << c.logged;
}

// The empty text removes the table from the loader, the second case is JSON cut off inside its
// array, and the third gives blastAtt as "1.5" where the fixture has two pieces, as in "1.5|3".
INSTANTIATE_TEST_SUITE_P(
    Cases, DataMgrBrokenTable,
    ::testing::Values(BrokenTableCase{"Missing", "global", "", "load table error: Config/global"},
                      BrokenTableCase{"NotJson", "role_levels", "{\"role_levels\":[", "read table error: "},
                      BrokenTableCase{"EffectRowThatEndsTheTable", "fireworkEffect",
                                      R"({"fireworkEffect":[{"e_level":1,"Ra_a@blastAtt":"1.5"}]})",
                                      "Parse fireworkEffect error: "}),
    [](const ::testing::TestParamInfo<BrokenTableCase>& param) { return std::string(param.param.name); });

// ---- Saving and loading across runs ----

TEST_F(DataMgrTest, ANewPlayersRecordIsInTheFileScrambledAndInThePlainCopy) {
    DataMgr* data = Start();
    ASSERT_TRUE(StepUntilReady(data));
    EXPECT_TRUE(GameFlags::IsNewer());
    const std::string copy = Copy();
    const auto record = ArchiveJson::Read(copy);
    ASSERT_TRUE(record) << copy;
    EXPECT_EQ(record->AllGold, "10");
    EXPECT_EQ(record->GameVersionCode, "1.6.0");
    // Role level 1 unlocks "Hand|Ra", so a new player holds two fireworks.
    ASSERT_EQ(record->Fireworks.size(), 2u);

    runtime.reset();  // the pending file write is done before the data manager goes
    const auto file = folder.ReadArchiveFile();
    ASSERT_TRUE(file);
    std::vector<std::uint8_t> bytes(file->begin(), file->end());
    // Scrambling the copy must give exactly the file's bytes, so both places hold the same text.
    EXPECT_EQ(bytes, data_test::Scrambled(copy));
}

TEST_F(DataMgrTest, AScrambledRecordReadsBackInTheNextRun) {
    DataMgr* data = Start();
    ASSERT_TRUE(StepUntilReady(data));
    GameFlags::SetNewer(false);
    // Thirty digits do not fit a 64-bit integer, so this fails if money passes through a number
    // type on its way to the file and back.
    data->GetArchive()->SetFireAllGold("123456789012345678901234567890");
    data->GetArchive()->UnlockFirework("Ra");
    // The save writes the whole record, so the money and the unlocked firework set above go with
    // it.
    data->GetArchive()->AddPostCard(2);  // saves
    Restart();

    SettingsStore::Get().DeleteKey(AppConst::ArchiveKey);  // only the file is left to read
    // Reopened so that the next run reads the store from the folder, with the copy already gone.
    folder.ReopenStore();
    LogCapture log;
    data = Start();
    EXPECT_FALSE(GameFlags::IsNewer());
    ASSERT_TRUE(StepUntilReady(data));
    const Archive& archive = *data->GetArchive();
    EXPECT_EQ(archive.AllGold, "123456789012345678901234567890");
    EXPECT_TRUE(archive.Fireworks[1].IsUnLock);
    // Entry 1 is postcard 2. Its new mark also survives the restart, since nothing cleared it.
    EXPECT_TRUE(data->GetLocalPostCards()[1].IsOwner);
    EXPECT_TRUE(data->GetLocalPostCards()[1].IsNew);
    EXPECT_FALSE(Contains(log.Lines(), "set ^"));
    EXPECT_FALSE(GameFlags::IsNewer());
}

TEST_F(DataMgrTest, QuittingRightAfterABurstOfSavesKeepsTheLastOne) {
    DataMgr* data = Start();
    ASSERT_TRUE(StepUntilReady(data));
    for (int i = 1; i <= 20; ++i) {
        data->GetArchive()->SetFireAllGold(std::to_string(1000 + i));
        data->Save();
    }
    // The saves come faster than the file writer works through them, so records are still queued
    // when the run ends.
    EXPECT_GT(data->PendingFileWrites(), 0u);
    runtime.reset();
    const auto file = folder.ReadArchiveFile();
    ASSERT_TRUE(file);
    std::vector<std::uint8_t> bytes(file->begin(), file->end());
    ScrambleBytes(bytes);
    const auto record = ArchiveJson::Read(std::string(bytes.begin(), bytes.end()));
    ASSERT_TRUE(record);
    // The last of the twenty saves: 1000 + 20. Older queued records may be skipped, but the newest
    // must reach the file.
    EXPECT_EQ(record->AllGold, "1020");
    EXPECT_EQ(ArchiveJson::Read(Copy())->AllGold, "1020");
}

TEST_F(DataMgrTest, NothingIsSavedBeforeTheRecordExists) {
    DataMgr* data = Start();
    // The tables are requested but no frame has run, so there is no record yet. Saving then must
    // leave both the copy and the write queue untouched, or an empty record could replace a real
    // one.
    data->Save();
    EXPECT_EQ(Copy(), "");
    EXPECT_EQ(data->PendingFileWrites(), 0u);
}

TEST_F(DataMgrTest, AMissingFileWithACopyIsAReturningPlayerReadFromTheCopy) {
    SettingsStore::Get().SetString(
        AppConst::ArchiveKey,
        R"({"GameVersionCode":"1.6.0","Fireworks":[{"FireNumber":1,"FireworkLv":2,"IsUnLock":true}],"AllGold":"42"})");
    LogCapture log;
    DataMgr* data = Start();
    EXPECT_FALSE(GameFlags::IsNewer());
    ASSERT_TRUE(StepUntilReady(data));
    EXPECT_EQ(data->GetArchive()->AllGold, "42");
    // Start creates no file for a player who has a copy, so this error is part of the normal path
    // here, followed by the fallback to the copy.
    EXPECT_TRUE(Contains(log.Errors(), "local data length = 0"));
    EXPECT_TRUE(Contains(log.Errors(), "local data read from the key-value copy"));
    EXPECT_FALSE(GameFlags::IsNewer());
}

// ---- Handing over to the game ----

TEST_F(DataMgrTest, ReadyGameBuildsTheStartMessageAndRunsTheHooks) {
    // Hand at level 1, Ra at level 21 and Rb at level 3, not yet unlocked. Rc is left out, so the
    // message has to fill it in from the tables. The adjacent literals join into one JSON text.
    SettingsStore::Get().SetString(
        AppConst::ArchiveKey,
        R"({"GameVersionCode":"1.6.0","Fireworks":[{"FireNumber":1,"FireworkLv":1,"IsUnLock":true},)"
        R"({"FireNumber":2,"FireworkLv":21,"IsUnLock":true},{"FireNumber":3,"FireworkLv":3,"IsUnLock":false}],)"
        R"("AllGold":"500","PlayerLv":2,"PlayerExp":"50","PushMsg":false})");
    std::vector<std::string> calls;
    DataMgrHooks& hooks = DataMgr::Hooks();
    hooks.initGameLogic = [&] { calls.push_back("initGameLogic"); };
    hooks.startAnimator = [&] {
        // Notes whether the game counted as entered at the moment of the call. The plain
        // "startAnimator" expected below means the flag is set only later, although it is set by
        // the end of loading.
        calls.push_back(EnterGameFlag::IsSet() ? "startAnimator after entering" : "startAnimator");
    };
    hooks.setPush = [&](bool on) { calls.push_back(on ? "push on" : "push off"); };
    std::vector<GameStartMsg> started;
    engine::Subscription token = DataResponse::onInitGameDataSuc.Subscribe([&](const GameStartMsg& msg) {
        calls.push_back("onInitGameDataSuc");
        started.push_back(msg);
    });
    LogCapture log;
    DataMgr* data = Start();
    ASSERT_TRUE(StepUntilReady(data));

    // The game logic is set up before the listeners hear of the start. The last call passes on the
    // record's "PushMsg":false.
    EXPECT_EQ(calls,
              (std::vector<std::string>{"initGameLogic", "startAnimator", "onInitGameDataSuc", "push off"}));
    ASSERT_EQ(started.size(), 1u);
    const GameStartMsg& msg = started[0];
    EXPECT_EQ(msg.AllValue, "500");
    EXPECT_EQ(msg.PlayerLv, 2);
    EXPECT_FLOAT_EQ(msg.ExpRate, 0.25f);  // 50 of 200
    EXPECT_FALSE(msg.IsPlayerMax);
    EXPECT_TRUE(msg.IsOpenSpeedUp);
    EXPECT_TRUE(GameFlags::IsLockAD());
    ASSERT_EQ(msg.AllFireworks.size(), 4u);
    // Ra's saved level 21 is past its 5 levels: loaded as 5.
    EXPECT_EQ(msg.AllFireworks[1].FireworkLv, 5);
    EXPECT_EQ(msg.FireList[1].Lv, 5);
    EXPECT_FLOAT_EQ(msg.FireList[1].ratio, 5.0f / 19.0f);
    // The bare revenue of Ra's level 5 row, not multiplied by its step of 3.
    EXPECT_EQ(msg.FireList[1].EarningsSingle, "32");
    // Ra is at its top level, so there is no next cost. This list shows "0" for that.
    EXPECT_EQ(msg.FireList[1].Cost, "0");
    EXPECT_TRUE(msg.FireList[1].IsSuc);
    ASSERT_EQ(msg.FireList[1].FireList.size(), 2u);  // blastAtt: range and penetration
    EXPECT_EQ(msg.FireList[1].FireList[0].EffectType, FireEffectType::BoomRange);
    EXPECT_FLOAT_EQ(msg.FireList[0].ratio, 0.0f);  // level 1
    // Rc is not in the record: shown, not owned.
    const FireworkMsg& rc = msg.AllFireworks[3];
    EXPECT_EQ(rc.FireworkName, "Rc");
    EXPECT_EQ(rc.FireNumber, 4);
    EXPECT_FALSE(rc.IsGet);
    // Level 1 revenue 9 times Rc's step of 5. The unlock cost below is the cost in the same level
    // 1 row.
    EXPECT_EQ(rc.FireEarnings, "45");
    EXPECT_EQ(rc.FireUnLockCost, "5000");
    EXPECT_EQ(rc.UnLockLv, 3);
    EXPECT_EQ(rc.FindLv, 3);
    // Showing Rc does not add it: the message lists four fireworks while the record keeps its
    // three.
    EXPECT_EQ(data->GetArchive()->Fireworks.size(), 3u);
    EXPECT_TRUE(EnterGameFlag::IsSet());
}

TEST_F(DataMgrTest, WithoutAListenerTheGameIsNotEntered) {
    bool animator = false;
    DataMgr::Hooks().startAnimator = [&] { animator = true; };
    DataMgr* data = Start();
    // The data still becomes ready. Being ready and entering the game are separate, and only the
    // second needs a listener for onInitGameDataSuc.
    ASSERT_TRUE(StepUntilReady(data));
    EXPECT_FALSE(animator);
    EXPECT_FALSE(EnterGameFlag::IsSet());
    EXPECT_FALSE(GameFlags::IsLockAD());
}

TEST_F(DataMgrTest, TheBannerIsAskedForAfterTwoSecondsOfGameTimeThenEvery150) {
    int banners = 0;
    DataMgr::Hooks().playBanner = [&] { ++banners; };
    DataMgr* data = Start();
    ASSERT_TRUE(StepUntilReady(data));
    const auto stepSeconds = [&](double seconds) {
        // Steps half a second of game time at once, so 1.5 gives three steps. The small tolerance
        // keeps rounding from adding another.
        for (double t = 0; t < seconds - 1e-9; t += 0.5) {
            runtime->Step(0.5);
        }
    };
    stepSeconds(1.5);
    EXPECT_EQ(banners, 0);
    stepSeconds(1.0);
    EXPECT_EQ(banners, 1);
    // Game time is now 151.5 s after loading. The first banner came at about 2 s, so the second is
    // due near 152 s and appears in the next 1.5 s.
    stepSeconds(149.0);
    EXPECT_EQ(banners, 1);
    stepSeconds(1.5);
    EXPECT_EQ(banners, 2);
    runtime->time().SetTimeScale(0);  // a paused game asks for nothing
    // Longer than two banner intervals, but with a time scale of 0 no game time passes.
    stepSeconds(400.0);
    EXPECT_EQ(banners, 2);
}

TEST_F(DataMgrTest, PushValueSwitchesTheNativeSideOnlyOnAChange) {
    std::vector<bool> switched;
    DataMgr* data = Start();
    ASSERT_TRUE(StepUntilReady(data));
    // Set only after loading, so the list holds nothing but the calls caused below.
    DataMgr::Hooks().setPush = [&](bool on) { switched.push_back(on); };
    EXPECT_TRUE(data->PushValue());
    data->SetPushValue(true);
    data->SetPushValue(false);
    data->SetPushValue(false);
    // Push starts on, so setting true changes nothing, the first false switches it off and the
    // second false is no change: one call in all.
    EXPECT_EQ(switched, std::vector<bool>{false});
    EXPECT_FALSE(data->GetArchive()->PushMsg);
}

TEST_F(DataMgrTest, GameTextByKey) {
    DataMgr* data = Start();
    ASSERT_TRUE(StepUntilReady(data));
    EXPECT_EQ(data->GetGameTextInfo<std::string>("title"), "Fireworks");
    LogCapture log;
    // The key exists but its text is no number. The result is empty, with the same error as for an
    // unknown key.
    EXPECT_EQ(data->GetGameTextInfo<int>("title"), std::nullopt);
    EXPECT_TRUE(Contains(log.Errors(), "no key named: title"));
    EXPECT_EQ(data->GetGameTextInfo<std::string>("nope"), std::nullopt);
    EXPECT_EQ(data->GetLetterIf(1), "With the 3rd firework");
    // The fourth entry of cardUnlock "1|1|2|3" is 3, which goes into "After the {0} firework" as
    // the ordinal "3rd".
    EXPECT_EQ(data->GetPostCardsIf(4), "After the 3rd firework");
}

}  // namespace
