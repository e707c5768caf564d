// The game booted as the app boots it: the start-up spine over the simulated native side, a new
// player's ten minutes of play, a letter collected by video, two hours away, and what is left on disk.

#include "game/boot/game_boot.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/crash/crash_reporter.h"
#include "engine/storage/wall_clock.h"
#include "framework/settings/settings_store.h"
#include "game/data/big_value.h"
#include "game/data/manager/archive_scramble.h"
#include "game/data/manager/data_mgr.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_clock.h"
#include "game/flow/game_response.h"
#include "game/flow/manager/game_mgr.h"
#include "game/flow/manager/game_start_state.h"
#include "game/sdk/ad_manager.h"
#include "game/sdk/desktop/simulated_ad_overlay.h"
#include "game/sdk/native_side.h"
#include "game/sdk/sdk_android.h"
#include "tests/framework/support/debuger_capture.h"
#include "tests/game/data/manager/data_fixture.h"
#include "tests/game/support/game_statics.h"

namespace {

using nlohmann::json;

// A frame is 1/45 s, so 600 seconds of game time take about 27000 frames.
constexpr double kFrame = 1.0 / 45.0;

// Reads in binary mode so that scrambled bytes arrive unchanged. A file that can't be opened gives
// an empty string, not an error.
std::string ReadText(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return std::move(text).str();
}

// The fixture owns the wall clock: the game reads the time from now, which a test can move
// independently of game time. Static game state is reset on both sides of each test, because it
// outlives the runtime.
class GameBootTest : public ::testing::Test {
protected:
    void SetUp() override {
        game_test::ResetGameStatics();
        assets = folder.Path() / "assets";
        std::filesystem::create_directories(assets / "Config");
        for (const auto& [name, text] : data_test::FixtureTables()) {
            std::ofstream(assets / "Config" / (name + ".json"), std::ios::binary) << text;
        }
        // The start is 20:00. Ten minutes of play and two hours away end near 22:10, so the run
        // stays within one calendar day.
        now = engine::TicksFromCivil(2030, 3, 10, 20, 0, 0);
        GameClock::SetSource([this] { return now; });
        // A fixed seed makes the random choices the same on each run.
        engine::Random::Seed(11);
        runtime = std::make_unique<engine::Runtime>();
    }
    void TearDown() override {
        // The runtime goes first, while the clock source it may still read is in place. A test may
        // already have released it, and then this does nothing.
        runtime.reset();
        GameClock::SetSource({});
        engine::DisableCrashReporter();
        game_test::ResetGameStatics();
    }

    void Boot() {
        GameBootOptions options;
        options.assets = assets;
        options.lockstepLoading = true;
        SimulatedNativeConfig config;
        // The video is ready one second after it starts loading and plays for three. Those three
        // seconds come back in the time-away total that the long test checks.
        config.videoLoadSeconds = 1.0;
        config.videoPlaySeconds = 3.0;
        config.appVersion = "1.6.0";
        options.nativeConfig = config;
        BuildGameScene(*runtime, options);
    }
    // One frame; the wall clock moves with the frame's real length.
    void Frame() {
        // Counted before the step, which may itself pause or resume the application. The sum is
        // later compared with the online time in the saved record.
        if (!runtime->applicationPaused()) {
            foreground += kFrame;
        }
        // The clock counts 10 million ticks a second, so a frame is 222222.2 ticks, rounded to
        // 222222. Over 27000 frames the loss is about 6000 ticks, or 0.6 ms, far below the whole
        // seconds checked later.
        now += static_cast<std::int64_t>(std::llround(kFrame * 1e7));
        runtime->Step(kFrame);
        Debuger::SetDebugLevel(DebugLevel::LOG);  // the start step sets warnings; the test reads all
        Debuger::SetEnableDebugTime(false);
    }

    data_test::TempDataFolder folder;
    testing_support::DebugerCapture log;
    std::filesystem::path assets;
    std::int64_t now = 0;
    double foreground = 0;
    std::unique_ptr<engine::Runtime> runtime;
};

TEST_F(GameBootTest, TheSpineStartsTheGameThroughTheOpeningAnimation) {
    Boot();
    int readyFrame = 0;
    int startFrame = 0;
    // The loop stops at the start of the game or after 200 frames, about 4.4 s. If the game never
    // starts, startFrame stays 0 and the duration checks below fail instead of the test hanging.
    for (int frame = 1; frame <= 200 && startFrame == 0; ++frame) {
        Frame();
        if (readyFrame == 0 && GameMgr::IsEnterGame()) {
            readyFrame = frame;
        }
        if (GameStartState::HasStarted()) {
            startFrame = frame;
        }
    }
    // The tables come in on fixed frames, and the opening plays its length after them.
    EXPECT_EQ(readyFrame, 8);
    EXPECT_GE((startFrame - readyFrame) * kFrame, kOpeningSeconds);
    // The 0.1 s of slack is four and a half frames, room for the frames around the end of the
    // animation.
    EXPECT_LE((startFrame - readyFrame) * kFrame, kOpeningSeconds + 0.1);
    EXPECT_TRUE(log.Contains("Start Game!"));
    EXPECT_TRUE(log.Contains("Game data ready: role level 1, money 10, 4 fireworks"));
    EXPECT_FALSE(log.Contains("no start animator"));
    EXPECT_NE(dynamic_cast<SDK_Android*>(SDKManager::Instance()), nullptr);
    EXPECT_NE(AdManager::InstanceNotAutoCreate(), nullptr);
    EXPECT_EQ(AppConst::GameVerison, "1.6.0");
}

// What the screens and the fireworks do, played by the test: the automatic shooters fire every
// FireStep seconds of game time, the player's launcher every two, the buttons are pressed when their
// price is there.
class Player {
public:
    // Successful level-ups are counted from the game's reply, not from the clicks. The callback
    // captures this, so a Player must not be moved.
    Player() {
        mBought = DataResponse::onLvUpComplete.Subscribe(
            [this](const InformFire& m) { purchases += m.IsSuc ? 1 : 0; });
    }

    void Step(double gameTime) {
        DataMgr& data = *DataMgr::Instance();
        Archive& record = *data.GetArchive();
        // Starts at 1 because the first entry is the player's own launcher, which is fired
        // separately below.
        for (std::size_t i = 1; i < record.Fireworks.size(); ++i) {
            const FireworkMsg& entry = record.Fireworks[i];
            double& next = mNextShot[entry.FireworkName];
            if (!entry.IsUnLock) {
                // While a firework is locked its next shot is pushed ahead on each call, so it
                // first fires one full step after unlocking and does not work off shots missed
                // before.
                next = gameTime + entry.FireTimeStep;
                continue;
            }
            if (gameTime >= next) {
                // Adding the step to the planned time, not to the current time, keeps the average
                // rate exact although frames overshoot a little. At most one shot per firework is
                // fired in a call.
                next += entry.FireTimeStep;
                FireworkExplodeArgs args;
                args.nameID = entry.FireworkName;
                args.explodedNodeName = "burst_0";
                GameResponse::Firework::onFireworkExplode.Raise(nullptr, &args);
            }
        }
        if (gameTime >= mNextHand) {
            // The plan starts at 0 although play begins later. If the first call comes at 5 s, the
            // shots due at 0, 2 and 4 are fired on three successive frames.
            mNextHand += 2.0;
            static constexpr float kFractions[] = {0.9f, 0.5f, 0.2f, 0.0f, 0.9f, 0.9f};
            FireworkExplodeArgs launch;
            launch.nameID = record.Fireworks.front().FireworkName;
            launch.explodeInfo.isPlayerShoot = true;
            GameResponse::Firework::onFireworkExplode.Raise(nullptr, &launch);  // paid by the blast below
            FireworkParticleRealExplodeArgs blast;
            blast.explodeInfo.isPlayerShoot = true;
            // Six hit fractions repeat in turn, so the income is the same on each run. The fourth
            // is 0 and counts as a miss, so one launch in six hits nothing. The divisor must match
            // the length of kFractions.
            blast.hitPercent = kFractions[mShots++ % 6];
            blast.isHit = blast.hitPercent > 0;
            GameResponse::Firework::onFireworkParticleRealExplode.Raise(nullptr, &blast);
        }
        if (gameTime >= mNextShopping) {
            mNextShopping += 5.0;
            Shop(data, record);
        }
    }

    int purchases = 0;
    int roleLevelUps = 0;

private:
    // Buys as a player would, through the same click events that the screens raise. Nothing but
    // the unlock is tried until Ra is unlocked, and upgrades begin on the next visit, five seconds
    // later.
    void Shop(DataMgr& data, Archive& record) {
        const FireworkMsg& ra = *record.GetFireworks("Ra");
        if (!ra.IsUnLock) {
            if (BigValue::IsBiggerAndEqual(record.AllGold, "50")) {
                FireworkUnlockClickArgs args;
                args.nameID = "Ra";
                GameResponse::UI::onFireworkUnlockClick.Raise(nullptr, &args);
            }
            return;
        }
        // Ra comes first and so has the first claim on the money. The balance is read again for
        // Hand, after Ra's purchase has been handled.
        for (const char* name : {"Ra", "Hand"}) {
            const FireworkMsg& entry = *record.GetFireworks(name);
            if (!entry.IsMax && !entry.FireLvUpCost.empty() &&
                BigValue::IsBiggerAndEqual(record.AllGold, entry.FireLvUpCost)) {
                LevelUpClickArgs args;
                args.nameID = name;
                GameResponse::UI::onLevelUpClick.Raise(nullptr, &args);
            }
        }
        // The level test keeps this to a single level-up. If a click failed to raise the level, it
        // would be made again on a later visit, so the expected count of 1 also shows that the
        // first one worked.
        if (record.PlayerLv == 1 && BigValue::IsBiggerAndEqual(record.PlayerExp, data.GetLvUpExp(1))) {
            GameResponse::UI::onRoleLevelUpClick.Raise(nullptr, nullptr);
            ++roleLevelUps;
        }
    }

    engine::Subscription mBought;
    std::map<std::string, double> mNextShot;
    double mNextHand = 0;
    double mNextShopping = 0;
    int mShots = 0;
};

TEST_F(GameBootTest, ANewPlayersTenMinutes) {
    // The screens' side of the events.
    std::vector<LetterAwardStruct> letters;
    std::vector<OffLineEarningsMsg> offers;
    std::vector<std::string> money;
    int waves = 0;
    bool videoWatched = false;
    // The subscriptions are made before Boot because the first cloud wave is announced during the
    // start-up and would otherwise be missed.
    engine::Subscription s1 = DataResponse::onLotteryLetter.Subscribe([&](const LetterMsg& m) {
        letters.push_back(m.Letter);
        // The player collects it with a video.
        AdManager::WatchVideoAD(AppConst::AdRewardVideoKey, [&letters, &videoWatched](bool watched) {
            videoWatched = watched;
            LetterCollectArgs collect;
            collect.isVideoCollect = watched;
            collect.srcData = letters.back();
            GameResponse::UI::onLetterCollect.Raise(nullptr, &collect);
        });
    });
    engine::Subscription s2 =
        DataResponse::onOffLineEarnings.Subscribe([&](const OffLineEarningsMsg& m) { offers.push_back(m); });
    engine::Subscription s3 = DataResponse::onTriggerCloudShow.Subscribe([&](const CloudMsg& m) {
        EXPECT_FALSE(m.Clouds.empty());
        ++waves;
    });
    engine::Subscription s4 =
        DataResponse::onAllValueChange.Subscribe([&](const All& m) { money.push_back(m.AllValue); });

    Boot();
    while (!GameStartState::HasStarted()) {
        ASSERT_LT(runtime->time().frameCount(), 200);
        Frame();
    }
    EXPECT_EQ(waves, 1);
    Player player;
    bool cleared = false;
    bool away = false;
    while (runtime->time().time() < 600.0) {
        const double t = runtime->time().time();
        // While the video covers the game the application is paused, and the player neither shoots
        // nor shops.
        if (!runtime->applicationPaused()) {
            player.Step(t);
        }
        // Reporting the clouds destroyed once, at 200 s, is what leads to the letter. Collecting
        // the letter brings the second wave, hence the two waves expected below.
        if (!cleared && t >= 200.0) {
            cleared = true;
            GameResponse::Firework::onAllCloudFinishDestroyed.Raise(nullptr, nullptr);
        }
        // Waits for the video to be over, so that the two pauses don't overlap.
        if (!away && t >= 300.0 && !runtime->applicationPaused()) {
            away = true;
            runtime->SetApplicationPaused(true);
            // Moves the wall clock and not the game time, so the game sees 7200 s of absence
            // without running a frame. Pausing and resuming are handled inside the calls, which is
            // why the offer can be checked at once.
            now += std::int64_t{7200} * engine::kTicksPerSecond;
            runtime->SetApplicationPaused(false);
            ASSERT_EQ(offers.size(), 1u) << "the video loaded long ago: the reward is offered at once";
            OfflineEarningCollectArgs collect;
            collect.offLineEarnings = offers[0].OffLineEarnings;
            collect.multiple = offers[0].Mutiple;
            collect.offlineTotalTime = offers[0].Seconds;
            GameResponse::UI::onOfflineEarningsCollect.Raise(nullptr, &collect);
        }
        Frame();
    }
    // The clock does not move after this line, so the leave time saved at the pause must match it
    // to the tick.
    const std::int64_t quitTicks = now;

    // What the play did.
    ASSERT_EQ(letters.size(), 1u);
    EXPECT_NE(letters[0].AwardLetter, static_cast<LetterType>(0));
    EXPECT_TRUE(videoWatched);
    EXPECT_EQ(waves, 2);
    EXPECT_EQ(player.roleLevelUps, 1);
    EXPECT_GE(player.purchases, 3);
    ASSERT_EQ(offers.size(), 1u);
    EXPECT_EQ(offers[0].Seconds, 7200);
    EXPECT_EQ(offers[0].Mutiple, 2);
    EXPECT_EQ(DataMgr::Instance()->VideoCount(), 1);

    // Quitting goes through the pause path: the record is saved and the save thread writes it out.
    runtime->SetApplicationPaused(true);
    const std::string lastMoney = money.back();
    // Destroying the runtime comes before reading the archive file, which the save thread writes.
    runtime.reset();

    const std::string copy = SettingsStore::Get().GetString(AppConst::ArchiveKey);
    std::string file = ReadText(folder.ArchiveFile());
    std::vector<std::uint8_t> bytes(file.begin(), file.end());
    // Running ScrambleBytes over the stored bytes gives back the plain text, which must equal the
    // copy in the settings store character for character.
    ScrambleBytes(bytes);
    const std::string fileText(bytes.begin(), bytes.end());
    EXPECT_EQ(fileText, copy);
    const json saved = json::parse(copy);
    EXPECT_EQ(saved["GameVersionCode"], "1.6.0");
    EXPECT_EQ(saved["AllGold"], lastMoney);
    EXPECT_EQ(saved["PlayerLv"], 2);
    EXPECT_EQ(saved["LeaveTime"], quitTicks);
    EXPECT_EQ(saved["OffLineEarningsTimesReal"], 3);  // one plain collection after two hours away
    // Away: two hours, and the seconds the letter's video covered the game.
    EXPECT_GE(saved["OffLineAllTime"].get<std::int64_t>(), 7203);
    EXPECT_LE(saved["OffLineAllTime"].get<std::int64_t>(), 7205);
    // Online: the seconds in the foreground, each whole second once (three pauses, each truncating).
    EXPECT_LE(saved["OnLineAllTime"].get<double>(), foreground);
    EXPECT_GE(saved["OnLineAllTime"].get<double>(), std::floor(foreground) - 3);
    ASSERT_GE(saved["Fireworks"].size(), 2u);
    EXPECT_EQ(saved["Fireworks"][1]["IsUnLock"], true);
    EXPECT_GE(saved["Fireworks"][1]["FireworkLv"].get<int>(), 2);
    // Amounts are stored as text, so they are compared through BigValue: as plain strings "9"
    // would sort after "10".
    EXPECT_TRUE(BigValue::IsBiggerAndEqual(saved["AllPersistenceGold"].get<std::string>(), lastMoney));
    switch (letters[0].AwardLetter) {
        case LetterType::PostCard:
            // Collected cards are kept as a bit mask with one bit per id, so a card with id 3
            // gives 8. The 64-bit one keeps the shift valid for ids above 31.
            EXPECT_EQ(saved["PlayerPostCards"], std::int64_t{1} << letters[0].Content->Id);
            break;
        case LetterType::SpecialLetter:
            EXPECT_EQ(saved["PlayerLetters"], std::int64_t{1} << letters[0].Content->Id);
            // A special letter also brings a firework, which makes the third entry.
            EXPECT_EQ(saved["Fireworks"].size(), 3u);
            break;
        default:
            EXPECT_EQ(saved["PlayerPostCards"], 0);
            EXPECT_EQ(saved["PlayerLetters"], 0);
    }

    // The analytics log: every event the run sent, in order.
    std::vector<std::string> names;
    std::vector<json> lines;
    std::istringstream analytics(ReadText(folder.Path() / "native" / "analytics.jsonl"));
    for (std::string line; std::getline(analytics, line);) {
        lines.push_back(json::parse(line));
        // Each line of the log is either an event or a user property. The prefix keeps the two
        // apart, and names and lines share their indexes, so a position found in one is valid in
        // the other.
        names.push_back(lines.back().contains("event")
                            ? lines.back()["event"].get<std::string>()
                            : "property " + lines.back()["property"].get<std::string>());
    }
    std::vector<std::string> expected = {"property activeDay"};
    for (int i = 0; i < player.purchases; ++i) {
        expected.push_back("level_up");
    }
    // The order of the purchases, the level-up, the letter and the return comes from the play; check
    // the names as a multiset first, then the fixed order of the milestones.
    std::vector<std::string> sortedNames = names;
    expected.insert(expected.end(), {"role_level_up", "shot", "m_mail", "enter"});
    // Sorting both lists compares them as multisets: a missing, extra or doubled event fails the
    // check wherever it occurred.
    std::sort(sortedNames.begin(), sortedNames.end());
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(sortedNames, expected);
    // Gives the position of the first match. It is used for names expected once, so the position
    // is unambiguous.
    const auto at = [&](const std::string& name) {
        return std::find(names.begin(), names.end(), name) - names.begin();
    };
    EXPECT_EQ(at("property activeDay"), 0);
    EXPECT_LT(at("role_level_up"), at("shot"));  // the level-up came within the first 200 s
    EXPECT_EQ(at("shot") + 1, at("m_mail"));     // the letter, then its collection's next wave
    EXPECT_LT(at("m_mail"), at("enter"));
    const json& mail = lines[static_cast<std::size_t>(at("m_mail"))]["params"];
    // Level 2 because the level-up came before the letter, which ties the logged value to the
    // state at that moment.
    EXPECT_EQ(mail["role_level"], 2);
    EXPECT_EQ(mail["m_type"], std::to_string(static_cast<int>(letters[0].AwardLetter)));
    EXPECT_EQ(mail["cotype"], std::to_string(letters[0].AdAwardMul));
    const json& enter = lines[static_cast<std::size_t>(at("enter"))]["params"];
    EXPECT_EQ(enter["off_time_once"], 7200);
    EXPECT_EQ(enter["co_type"], "1");  // a video could be watched
    EXPECT_EQ(lines[static_cast<std::size_t>(at("role_level_up"))]["params"]["role_level"], 2);
}

TEST_F(GameBootTest, TheSimulatedSidesAdsAndBannersAreDrawnByTheOverlayAndTheBareBridgeHasNone) {
    // Runs the boot twice, with the simulated native side and without it. The trace names the pass
    // in a failure message.
    for (const bool simulated : {true, false}) {
        SCOPED_TRACE(simulated);
        runtime = std::make_unique<engine::Runtime>();
        GameBootOptions options;
        options.assets = assets;
        options.simulatedNative = simulated;
        BuildGameScene(*runtime, options);
        Frame();
        engine::GameObject* overlay = engine::GameObject::Find(SimulatedAdOverlay::kObjectName);
        ASSERT_EQ(overlay != nullptr, simulated);
        if (simulated) {
            // The call goes through the installed native side, as the game's own calls would, and
            // the overlay must react by activating its bottom banner.
            ASSERT_TRUE(NativeSide::Installed()->CallVoid("ShowBottomADBannar", {"bottom"}).Ok());
            EXPECT_TRUE(overlay->transform()->Find("banner_bottom")->gameObject()->activeSelf());
        } else {
            EXPECT_EQ(NativeSide::Installed(), nullptr);
        }
        runtime.reset();
        // Clears what the first pass left in static state, so that the second starts as a fresh
        // test does and can't find the first pass's native side.
        game_test::ResetGameStatics();
    }
}

}  // namespace
