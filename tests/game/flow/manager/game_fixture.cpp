/*
 * Builds a whole running game for tests and takes it down again. SetUp puts in the fake clock, the
 * random source and the native side before the runtime; StartGame then adds the managers and steps
 * frames until the game reports its start. The member `now` is the only wall clock: Frame moves it
 * together with the runtime, Away moves it alone. Restart repeats the start on the same data
 * folder.
 */
#include "tests/game/flow/manager/game_fixture.h"

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/crash/crash_reporter.h"
#include "engine/storage/wall_clock.h"
#include "game/flow/data_response.h"
#include "game/flow/game_clock.h"
#include "game/flow/manager/game_start_state.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/native_side.h"
#include "tests/game/support/game_statics.h"

namespace game_test {

std::int64_t StartTicks() {
    return engine::TicksFromCivil(2030, 3, 10, 12, 0, 0);
}

int ScriptedRandom::Range(int min, int max) {
    mDraws.push_back(std::to_string(min) + ".." + std::to_string(max));
    if (mValues.empty()) {
        return min;
    }
    const int value = mValues.front();
    mValues.pop_front();
    // A value outside the bounds is used up and fails the test, but the game still gets the
    // minimum, so it never sees a number it did not ask for.
    if (value < min || value > max) {
        ADD_FAILURE() << "scripted draw " << value << " outside " << min << ".." << max;
        return min;
    }
    return value;
}

void GameFixture::SetUp() {
    ResetGameStatics();
    now = StartTicks();
    // The clock reads the member on every call, so later changes to `now` take effect at once.
    GameClock::SetSource([this] { return now; });
    GameRandom::Shared().SetSource(&random);
    native->Answer("InitGameSDK", engine::NativeValue(std::string("test_ads,test_analytics")));
    native->Answer("GetAppVersion", engine::NativeValue(std::string("1.6.0")));
    NativeSide::Install(native);
    runtime = std::make_unique<engine::Runtime>();
}

void GameFixture::TearDown() {
    mEnterGame.Unsubscribe();
    // The runtime goes first, while the native side and the clock are still in place for objects
    // that use them on their way out.
    runtime.reset();
    NativeSide::Install(nullptr);
    GameClock::SetSource({});
    GameRandom::Shared().SetSource(nullptr);
    engine::DisableCrashReporter();
    ResetGameStatics();
}

void GameFixture::StartGame(const std::map<std::string, std::string>& tables) {
    // What the game logic listener does until it exists: the ad manager is made when the data is
    // ready, and something listens to the ready event, so the game is entered.
    DataMgr::Hooks().initGameLogic = [] { AdManager::Instance(); };
    mEnterGame = DataResponse::onInitGameDataSuc.Subscribe([](const GameStartMsg&) {});
    engine::GameObject* entry = runtime->scene().CreateGameObject("GameMgr");
    DataMgr* data = entry->AddComponent<DataMgr>();
    // The loader is set before the first frame runs, so loading begins with the fixture tables.
    data->SetTableLoader(std::make_shared<LockstepTableLoader>(
        std::make_shared<data_test::MemoryTableLoader>(data_test::FixtureResources(tables))));
    data->SetLockstepLoading(true);
    entry->AddComponent<GameMgr>();
    // The limit of 30 frames turns a start that never comes into a failed test and not an endless
    // loop.
    for (int i = 0; i < 30 && !GameStartState::HasStarted(); ++i) {
        Frame();
        // The start step sets warnings; the tests read every line.
        Debuger::SetDebugLevel(DebugLevel::LOG);
        Debuger::SetEnableDebugTime(false);
    }
    ASSERT_TRUE(GameStartState::HasStarted()) << "the game did not start";
}

void GameFixture::Restart(const std::map<std::string, std::string>& tables) {
    // Pausing is what makes the game save, so it has to happen before the runtime is destroyed.
    // `now` is left as it is, and the next run goes on from the same wall clock time.
    runtime->SetApplicationPaused(true);
    mEnterGame.Unsubscribe();
    runtime.reset();
    folder.ReopenStore();
    ResetGameStatics();
    runtime = std::make_unique<engine::Runtime>();
    StartGame(tables);
}

void GameFixture::Frame(double seconds) {
    // The clock moves before the step, so code in the frame already sees the new time. Rounding to
    // the nearest tick keeps the clock from falling behind over many frames.
    now += static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(engine::kTicksPerSecond)));
    runtime->Step(seconds);
}

void GameFixture::Play(double seconds) {
    // Summed frame times can end a hair below the target; the small allowance prevents an extra
    // frame. Play(1.0) is 45 frames. Unscaled time is used so that the loop also ends while the
    // game is paused.
    const double end = runtime->time().unscaledTime() + seconds - 1e-9;
    while (runtime->time().unscaledTime() < end) {
        Frame();
    }
}

void GameFixture::Away(double seconds) {
    now += static_cast<std::int64_t>(std::llround(seconds * static_cast<double>(engine::kTicksPerSecond)));
}

std::vector<std::string> GameFixture::TakeAnalytics() {
    std::vector<std::string> events;
    for (const engine::RecordedNativeCall& call : native->Calls()) {
        if (call.method == "SendFlurryEvent" && call.args.size() == 2) {
            events.push_back(std::get<std::string>(call.args[0]) + " " + std::get<std::string>(call.args[1]));
        }
    }
    // This forgets all recorded native calls, not just the events, so NativeCalls has to be read
    // before it.
    native->ClearCalls();
    return events;
}

std::vector<std::string> GameFixture::NativeCalls(std::string_view method) const {
    std::vector<std::string> calls;
    for (const engine::RecordedNativeCall& call : native->Calls()) {
        if (call.method == method) {
            calls.push_back(call.Text());
        }
    }
    return calls;
}

void GameFixture::UnlockInRecord(std::initializer_list<const char*> names) {
    for (const char* name : names) {
        if (FireworkMsg* entry = Record().GetFireworks(name)) {
            entry->IsUnLock = true;
        } else {
            ADD_FAILURE() << "no firework " << name << " in the record";
        }
    }
}

}  // namespace game_test
