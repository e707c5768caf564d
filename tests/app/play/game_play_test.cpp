// Two minutes of the real game, headless, as the app runs it: a returning player with the three
// fireworks of the first role level. The automatic launchers fire on their cadence, every automatic
// burst pays exactly the table's earnings, scripted touches fire the player's launcher at the clouds
// (each hit paying its share of the hand launcher's earnings) and the first wave burns away.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "app/app_host.h"
#include "app/game_setup.h"
#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/crash/crash_reporter.h"
#include "engine/platform/event_source.h"
#include "engine/render/camera.h"
#include "engine/resources/basic_assets.h"
#include "engine/resources/resources.h"
#include "engine/ui/widgets/button.h"
#include "framework/window/ui_manager.h"
#include "game/clouds/cloud_spawner.h"
#include "game/clouds/cloud_sprite.h"
#include "game/data/big_value.h"
#include "game/data/enter_game_flag.h"
#include "game/data/fireworks_info.h"
#include "game/data/game_ex.h"
#include "game/data/manager/archive.h"
#include "game/data/manager/data_mgr.h"
#include "game/data/manager/game_flags.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/flow/app_const.h"
#include "game/flow/data_response.h"
#include "game/flow/game_flow_state.h"
#include "game/flow/game_helper.h"
#include "game/flow/game_response.h"
#include "game/ui/game_windows.h"
#include "tests/framework/support/debuger_capture.h"
#include "tests/game/data/manager/data_fixture.h"

namespace {

constexpr double kSeconds = 120.0;
constexpr double kFrame = 1.0 / 45.0;
constexpr const char* kHand = "Ember";

// A returning player: role level 1 with its three fireworks bought at level 1, 10 money, never away.
constexpr const char* kSave =
    R"({"GameVersionCode":"alpha","Fireworks":[{"FireNumber":1,"FireworkLv":1,"IsUnLock":true},)"
    R"({"FireNumber":2,"FireworkLv":1,"IsUnLock":true},{"FireNumber":3,"FireworkLv":1,"IsUnLock":true}],)"
    R"("AllGold":"10","AllPersistenceGold":"10","LeaveTime":0,"OnLineAllTime":0,"OffLineAllTime":0,)"
    R"("OffLineEarningsTimesReal":2,"MailEarningsTimesReal":0,"MailTriggerStepReal":90,"PushMsg":true,)"
    R"("PlayerLv":1,"PlayerExp":"0","IsRate":false,"PlayerPostCards":0,"PlayerLetters":0,)"
    R"("PlayerPostCardsNew":0,"PlayerLettersNew":0})";

void ResetGameStatics() {
    GameFlags::SetNewer(false);
    GameFlags::SetLockAD(false);
    EnterGameFlag::Set(false);
    GameFlowState::Reset();
    DataMgr::Hooks() = {};
    GameHelper::Hooks() = {};
    CloudSpawner::Hooks() = {};
    AppConst::GameVerison = "alpha";
}

// What the run saw, gathered from the game's own events.
struct Journal {
    bool started = false;
    double startTime = 0.0;
    std::string startMoney;
    std::string money;
    std::map<std::string, std::vector<double>> autoBursts;  // first-burst times per kind
    std::map<std::string, std::vector<std::string>> autoGains;
    std::vector<float> playerHitPercents;  // every blast of the hand launcher
    int shots = 0;
    int cloudHits = 0;
    int cloudsFinished = 0;
    int wavesCleared = 0;
    int wavesSpawned = 0;
    // While a letter is open the shooters are paused: [start, end) in game time.
    std::vector<std::pair<double, double>> pauses;
    std::vector<std::string> letterPayouts;  // every collected letter's amount
};

class GamePlayTest : public ::testing::Test {
protected:
    void SetUp() override {
        ResetGameStatics();
        const std::vector<std::uint8_t> save = data_test::Scrambled(kSave);
        folder.WriteArchiveFile({reinterpret_cast<const char*>(save.data()), save.size()});
    }
    void TearDown() override {
        subscriptions.clear();
        engine::DisableCrashReporter();
        ResetGameStatics();
    }

    void Listen(engine::Runtime& runtime) {
        auto& r = subscriptions;
        r.push_back(DataResponse::onInitGameDataSuc.Subscribe([this](const GameStartMsg& msg) {
            journal.startMoney = msg.AllValue;
            journal.money = msg.AllValue;
        }));
        r.push_back(DataResponse::onStartGame.Subscribe([this, &runtime] {
            journal.started = true;
            journal.startTime = runtime.time().time();
        }));
        r.push_back(DataResponse::onAllValueChange.Subscribe(
            [this](const All& all) { journal.money = all.AllValue; }));
        r.push_back(DataResponse::onBoomGain.Subscribe([this](const FireworksBoomMsg& msg) {
            if (msg.FireName != kHand) {
                journal.autoGains[msg.FireName].push_back(msg.Gain);
            }
        }));
        r.push_back(
            DataResponse::onTriggerCloudShow.Subscribe([this](const CloudMsg&) { ++journal.wavesSpawned; }));
        r.push_back(GameResponse::Firework::onFireworkExplode.Subscribe(
            [this, &runtime](engine::Object*, const FireworkExplodeArgs* args) {
                if (!args->explodeInfo.isPlayerShoot) {
                    journal.autoBursts[args->nameID].push_back(runtime.time().time());
                }
            }));
        r.push_back(GameResponse::Firework::onFireworkParticleRealExplode.Subscribe(
            [this](engine::Object*, const FireworkParticleRealExplodeArgs* args) {
                if (args->explodeInfo.isPlayerShoot) {
                    journal.playerHitPercents.push_back(args->hitPercent);
                }
            }));
        r.push_back(GameResponse::Firework::onPlayerShooterProcess.Subscribe(
            [this](engine::Object*, const PlayerShooterProcessArgs* args) {
                journal.shots += args->phase == StatePhase::PressEndAndShoot ? 1 : 0;
            }));
        r.push_back(GameResponse::Firework::onCloudHit.Subscribe(
            [this](engine::Object*, const CloudHitArgs*) { ++journal.cloudHits; }));
        r.push_back(GameResponse::Firework::onCloudFinishDestroyed.Subscribe(
            [this](engine::Object*, const CloudFinishDestroyedArgs*) { ++journal.cloudsFinished; }));
        r.push_back(GameResponse::Firework::onAllCloudFinishDestroyed.Subscribe(
            [this](engine::Object*, const AllCloudFinishDestroyedArgs*) { ++journal.wavesCleared; }));
        r.push_back(GameResponse::Firework::onShooterPauseOrResume.Subscribe(
            [this, &runtime](engine::Object*, const ShooterPauseOrResumeArgs* args) {
                const double now = runtime.time().time();
                if (args->isPauseState) {
                    journal.pauses.emplace_back(now, kSeconds);
                } else if (!journal.pauses.empty()) {
                    journal.pauses.back().second = now;
                }
            }));
        r.push_back(DataResponse::onClickCollect.Subscribe([this](const CollectEarningsMsg& msg) {
            if (msg.CollectType != CollectEarningsType::OffLine &&
                msg.CollectType != CollectEarningsType::LvUp) {
                journal.letterPayouts.push_back(msg.EarningsValue);
            }
        }));
    }

    // Seconds of [from, to) during which the shooters were paused.
    double PausedWithin(double from, double to) const {
        double paused = 0.0;
        for (const auto& [start, end] : journal.pauses) {
            paused += std::max(0.0, std::min(end, to) - std::max(start, from));
        }
        return paused;
    }

    // A player who reads the mail: the mail box is tapped as soon as it is in, and the letter then
    // collected plainly as soon as its buttons are in.
    static void CollectLetters() {
        UIManager* windows = UIManager::InstanceNotAutoCreate();
        if (windows == nullptr) {
            return;
        }
        for (BaseWindow* window : windows->GetAllShownWindows()) {
            if (dynamic_cast<BaseLetterPanel*>(window) == nullptr || window->IsLock()) {
                continue;
            }
            const char* name =
                dynamic_cast<Panel_PickLetter*>(window) != nullptr ? "btn_PickLetter" : "btn_collect";
            for (engine::Button* button :
                 window->gameObject()->GetComponentsInChildren<engine::Button>(true)) {
                if (button->gameObject()->name() == name && button->gameObject()->activeInHierarchy()) {
                    button->Press();
                }
            }
        }
    }

    // Every two seconds a press at an intact point of a live cloud, held just long enough for the
    // hand launcher's straight flight to burst there, and released.
    void Play(engine::HeadlessEventSource& source) {
        ++frame;
        if (frame % 9 == 0) {
            CollectLetters();
        }
        if (releaseFrame > 0 && frame >= releaseFrame) {
            source.Inject(engine::PointerEvent{0, engine::PointerAction::Up, touchPoint.x, touchPoint.y});
            releaseFrame = 0;
            return;
        }
        if (!journal.started || releaseFrame > 0 || frame % kTouchPeriod != 0 ||
            CloudSprite::AllClouds().empty()) {
            return;
        }
        const engine::Camera* camera = engine::Camera::main();
        engine::GameObject* hand = engine::GameObject::Find(std::string("emitter_") + kHand);
        glm::vec3 target;
        if (camera == nullptr || hand == nullptr ||
            !CloudSprite::AllClouds().front()->TryGetAimPosition(target)) {
            return;
        }
        const auto* launcher = hand->GetComponent<FireworkEmitterController>();
        const float distance = glm::length(target - hand->transform()->position());
        const float speed = distance / launcher->fireworks.front().fireTime;
        const MinMaxNum range = launcher->startSpeed_PlayerShoot;
        const float progress = std::clamp((speed - range.min) / (range.max - range.min), 0.0f, 1.0f);
        const int holdFrames =
            std::max(1, static_cast<int>(std::lround(progress * launcher->maxPressTime / kFrame)));
        const glm::vec3 screen = camera->WorldToScreenPoint(target);
        touchPoint = {screen.x, screen.y};
        source.Inject(engine::PointerEvent{0, engine::PointerAction::Down, touchPoint.x, touchPoint.y});
        releaseFrame = frame + holdFrames;
    }

    static constexpr int kTouchPeriod = 90;

    data_test::TempDataFolder folder;
    testing_support::DebugerCapture log;
    std::vector<engine::Subscription> subscriptions;
    Journal journal;
    FireworksTable economic;
    std::map<std::string, double> fireTimes;  // of each kind's first burst
    int frame = 0;
    int releaseFrame = 0;
    glm::vec2 touchPoint{0.0f};
};

TEST_F(GamePlayTest, TwoMinutesOfPlayPayEveryBurstAndClearAWave) {
    AppOptions options;
    options.headless = true;
    options.seconds = kSeconds;
    options.seed = 7;
    options.noNative = true;
    options.dataDir = folder.Path().string();
    GameSetup setup = MakeGameSetup(options);
    bool listening = false;
    setup.script = [&](engine::Runtime& runtime, engine::HeadlessEventSource& source) {
        if (!listening) {
            listening = true;
            Listen(runtime);
            auto text = runtime.Service<engine::Resources>().Load<engine::TextAsset>("Config/economic");
            ASSERT_NE(text, nullptr);
            economic = ParseEconomicTable(text->text).value;
            for (const char* kind : {"Peony", "Willow"}) {
                engine::GameObject* templ = engine::GameObject::Find(std::string("emitter_") + kind);
                const auto* launcher =
                    templ != nullptr ? templ->GetComponent<FireworkEmitterController>() : nullptr;
                ASSERT_NE(launcher, nullptr);
                const std::vector<FireworkEmitter>& bursts = launcher->fireworks;
                float first = 1.0e9f;
                for (std::size_t i = 0; i < bursts.size(); ++i) {
                    first = std::min(first, bursts[i].fireTime);
                }
                fireTimes[kind] = first;
            }
        }
        Play(source);
        // The game's start step logs warnings only; this run reads its normal lines too.
        Debuger::SetDebugLevel(DebugLevel::LOG);
    };
    ASSERT_EQ(RunApp(options, setup), 0);
    ASSERT_TRUE(journal.started);
    ASSERT_EQ(journal.startMoney, "10");

    // Cadence: Peony every 2 s and Willow every 3 s of game time from the start, each first burst its
    // fireTime after the launch, no launch while a letter is open; none of the hand launcher's launches
    // is automatic.
    EXPECT_EQ(journal.autoBursts.count(kHand), 0u);
    std::string expectedMoney = journal.startMoney;
    for (const char* kind : {"Peony", "Willow"}) {
        const FireworksInfo* info = economic.GetFireworksByName(kind);
        ASSERT_NE(info, nullptr);
        const std::vector<double>& bursts = journal.autoBursts[kind];
        const double step = info->FireStep();
        const double fireTime = fireTimes[kind];
        const double paused = PausedWithin(journal.startTime, kSeconds);
        const int expected =
            static_cast<int>(std::floor((kSeconds - journal.startTime - fireTime - paused) / step));
        // Each pause may cost up to one launch of rounding.
        EXPECT_NEAR(static_cast<double>(bursts.size()), expected,
                    1.0 + static_cast<double>(journal.pauses.size()))
            << kind;
        ASSERT_GE(bursts.size(), 10u) << kind;
        EXPECT_NEAR(bursts.front() - journal.startTime, step + fireTime, 0.1) << kind;
        for (std::size_t i = 1; i < bursts.size(); ++i) {
            // Launches are fireTime before their bursts; an interval with a pause in it is longer.
            if (PausedWithin(bursts[i - 1] - fireTime, bursts[i] - fireTime) > 0.0) {
                EXPECT_GE(bursts[i] - bursts[i - 1], step - kFrame * 1.5) << kind << " burst " << i;
                continue;
            }
            EXPECT_NEAR(bursts[i] - bursts[i - 1], step, kFrame * 1.5) << kind << " burst " << i;
        }
        // Every burst paid the level's revenue for the interval it took.
        const std::string perBurst =
            BigValue(info->GetFireWorksProperty(1)->Revenue()) * BigValue(std::to_string(info->FireStep()));
        const std::vector<std::string>& gains = journal.autoGains[kind];
        EXPECT_EQ(gains.size(), bursts.size()) << kind;
        EXPECT_TRUE(
            std::all_of(gains.begin(), gains.end(), [&](const std::string& g) { return g == perBurst; }))
            << kind << " pays " << perBurst;
        expectedMoney =
            BigValue(expectedMoney) + BigValue(perBurst) * BigValue(std::to_string(bursts.size()));
    }

    // The player's shots: each blast that hit pays its hit share of the hand launcher's earnings.
    const FireworksInfo* hand = economic.GetFireworksByName(kHand);
    ASSERT_NE(hand, nullptr);
    const BigValue handEarnings(BigValue(hand->GetFireWorksProperty(1)->Revenue()) *
                                BigValue(std::to_string(hand->FireStep())));
    int hits = 0;
    for (float h : journal.playerHitPercents) {
        if (h != 0.0f) {
            ++hits;
            expectedMoney =
                BigValue(expectedMoney) +
                BigValue(
                    GameEx::TryBigValueMultiplyDecimal(handEarnings, DataMgr::GetHitFactor(h)).value_or("0"));
        }
    }
    // Every letter collected paid its amount.
    for (const std::string& payout : journal.letterPayouts) {
        expectedMoney = BigValue(expectedMoney) + BigValue(payout);
    }
    EXPECT_GE(journal.shots, 5);
    EXPECT_GT(hits, 0);
    EXPECT_EQ(journal.money, expectedMoney);

    // The first wave was spawned, burnt and cleared.
    EXPECT_GE(journal.wavesSpawned, 1);
    EXPECT_GT(journal.cloudHits, 0);
    EXPECT_GE(journal.cloudsFinished, 1);
    EXPECT_GE(journal.wavesCleared, 1);
    EXPECT_TRUE(log.Contains("所有云都被消灭了！"));
    // Each cleared wave brought a letter; collecting it drew the next wave and the shooters went on.
    EXPECT_GE(journal.letterPayouts.size(), 1u);
    EXPECT_GE(journal.wavesSpawned, 1 + static_cast<int>(journal.letterPayouts.size()));
    ASSERT_FALSE(journal.pauses.empty());
    EXPECT_LT(journal.pauses.front().second, kSeconds);
    std::printf(
        "game play: start at %.2f s, Peony %zu and Willow %zu bursts, %d shots (%d hits), %d cloud hits, "
        "%d waves cleared, %zu letters, money %s -> %s\n",
        journal.startTime, journal.autoBursts["Peony"].size(), journal.autoBursts["Willow"].size(),
        journal.shots, hits, journal.cloudHits, journal.wavesCleared, journal.letterPayouts.size(),
        journal.startMoney.c_str(), journal.money.c_str());
}

}  // namespace
