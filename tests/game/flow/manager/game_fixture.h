#pragma once
// Test support for the game flow and the economy: a running game over the small fixture tables, with
// a fake wall clock, a scripted random source and a recording native side.
//
//   class MyTest : public game_test::GameFixture {};
//   TEST_F(MyTest, Something) {
//       StartGame();                       // new player, game entered and started
//       random.Push({71});                 // the next draw answers 71
//       Frame();                           // one frame of 1/45 s (the wall clock moves with it)
//       Away(2 * 3600);                    // the wall clock moves on, no frame runs
//   }
//
// Every static the game keeps between runs (flags, hooks, the clock, the random source, the native
// side, the app constants) is put back before and after each case.

#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/core/subscription.h"
#include "engine/native/testing/recording_native_channel.h"
#include "game/data/manager/data_mgr.h"
#include "game/flow/game_random.h"
#include "game/flow/manager/game_mgr.h"
#include "tests/framework/support/debuger_capture.h"
#include "tests/game/data/manager/data_fixture.h"

namespace game_test {

inline constexpr double kFrame = 1.0 / 45.0;
// 2030-03-10 12:00 local, in ticks.
std::int64_t StartTicks();

// Answers the draws a test pushed, in order; an unscripted draw answers its minimum. Every draw is
// written down as "min..max".
class ScriptedRandom final : public GameRandom::Source {
public:
    int Range(int min, int max) override;
    void Push(std::initializer_list<int> values) { mValues.insert(mValues.end(), values); }
    std::vector<std::string> TakeDraws() { return std::exchange(mDraws, {}); }
    bool Drained() const { return mValues.empty(); }

private:
    std::deque<int> mValues;
    std::vector<std::string> mDraws;
};

class GameFixture : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Builds the game's entry object (DataMgr over the fixture tables with lockstep loading, then
    // GameMgr) and runs frames until the game has started. `tables` replaces fixture tables by name.
    void StartGame(const std::map<std::string, std::string>& tables = {});
    // Ends the run through the pause path (the game saves) and starts the next one on the same data
    // folder, as a player who comes back.
    void Restart(const std::map<std::string, std::string>& tables = {});
    // One frame of `seconds` (the wall clock advances as much).
    void Frame(double seconds = kFrame);
    // Frames of kFrame until `seconds` of unscaled time have passed.
    void Play(double seconds);
    // The wall clock moves on by `seconds` without a frame.
    void Away(double seconds);

    DataMgr& Data() { return *DataMgr::Instance(); }
    GameMgr& Game() { return *GameMgr::Instance(); }
    Archive& Record() { return *DataMgr::Instance()->GetArchive(); }

    // The analytics events sent so far, as "name {json}", and forgotten.
    std::vector<std::string> TakeAnalytics();
    // The native calls of `method` so far, as RecordedNativeCall texts.
    std::vector<std::string> NativeCalls(std::string_view method) const;

    // Unlocks the named fireworks of the record directly (their earnings entries kept).
    void UnlockInRecord(std::initializer_list<const char*> names);

    data_test::TempDataFolder folder;
    testing_support::DebugerCapture log;
    ScriptedRandom random;
    std::int64_t now = 0;
    std::shared_ptr<engine::RecordingNativeChannel> native =
        std::make_shared<engine::RecordingNativeChannel>();
    std::unique_ptr<engine::Runtime> runtime;

private:
    engine::Subscription mEnterGame;
};

}  // namespace game_test
