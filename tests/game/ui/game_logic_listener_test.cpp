// The game logic listener: every data event it handles, with two launcher templates in the scene, the
// game's cloud templates and a UI root holding the windows that have no layout yet (registered by the
// window manager at its start-up, so they show and hide like real windows).
#include <gtest/gtest.h>

#include <string>

#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "framework/window/ui_component_types.h"
#include "framework/window/ui_manager.h"
#include "game/clouds/cloud_auto_destroy_all.h"
#include "game/clouds/cloud_sprite.h"
#include "game/fireworks/shooter.h"
#include "game/flow/data_response.h"
#include "game/flow/game_helper.h"
#include "game/ui/game_logic_listener.h"
#include "game/ui/game_windows.h"
#include "tests/engine/support/deref.h"
#include "tests/framework/support/debuger_capture.h"
#include "tests/game/fireworks/fireworks_fixture.h"
#include "tests/game/ui/ui_root.h"

namespace {

using testing_support::Deref;

// Raises DataResponse events on a running game and checks what GameLogicListener makes of them in
// the shooters, the windows and the clouds. SetUp hangs the hidden windows and the launcher
// templates in the scene before it fetches the listener; a test then raises an event, moves the
// clock with Run and reads the result through Shooters() and windows. Tests that look at a shooter
// raise onInitGameDataSuc first, because the shooters are built from that record. showCount counts
// window shows of every kind, so a window shown twice is noticed even though it looks the same on
// screen.
class ListenerTest : public fireworks_test::FireworksTest {
protected:
    void SetUp() override {
        FireworksTest::SetUp();
        engine::GameObject* root = game_ui_test::MakeUIRoot(*runtime);
        ASSERT_NE(root, nullptr);
        AddWindow<Panel_PickLetter>(*root);
        AddWindow<Panel_PollLetter>(*root);
        AddWindow<Panel_PostCard>(*root);
        AddWindow<Panel_Mail>(*root);
        AddWindow<Panel_MailCollection>(*root);
        AddWindow<Panel_OfflineReward>(*root);
        AddWindow<Panel_CollectEarnings>(*root);
        AddWindow<Panel_CommentRemind>(*root);
        AddWindow<Panel_Guide>(*root);
        AddWindow<Panel_Tips>(*root);
        // The template names have to equal the FireName values in StartRecord, as the record
        // refers to its fireworks by name.
        MakeLauncher("Peony", {{"Peony_burst", 1.0f}});
        MakeLauncher("Willow", {{"Willow_burst", 1.0f}});
        listener = GameLogicListener::Instance();
        ASSERT_NE(listener, nullptr);
        windows = UIManager::InstanceNotAutoCreate();
        ASSERT_NE(windows, nullptr);
        // The callback writes into this fixture, so the subscription must not outlive it; TearDown
        // ends it.
        shows = windows->onWindowShowImmediate.Subscribe([this](BaseWindow*) { ++showCount; });
    }

    void TearDown() override {
        // Goes first, so that a window shown while the game is torn down cannot reach the counter
        // any more.
        shows.Unsubscribe();
        FireworksTest::TearDown();
    }

    // Hangs an object named after the window type under the UI root and puts the window component
    // on it, ready for the listener to show by type.
    template <class W>
    static void AddWindow(engine::GameObject& root) {
        engine::GameObject* object =
            engine::GameObject::Create(std::string(ShortTypeName<W>()), root.transform());
        // Switched off before the component is added, so the window starts hidden and a later
        // IsWindowShown can only come from a real show.
        object->SetActive(false);
        object->AddComponent<W>();
    }

    // Builds the record the game starts from: Peony, unlocked and firing every 2 s, and Willow,
    // locked and firing every 3 s, each with a successful level 1 entry in FireList. The first
    // test expects two shooters and two queued data records from it.
    static GameStartMsg StartRecord() {
        GameStartMsg start;
        FireworkMsg peony = Record("Peony", 2);
        FireworkMsg willow = Record("Willow", 3);
        // Keeps Willow silent at the start, so the first test can tell a start of the unlocked
        // shooters from a start of all of them.
        willow.IsUnLock = false;
        start.AllFireworks = {peony, willow};
        for (const char* name : {"Peony", "Willow"}) {
            InformFire data;
            data.FireName = name;
            data.Lv = 1;
            data.IsSuc = true;
            start.FireList.push_back(data);
        }
        return start;
    }

    // Looks the manager up without creating it, so a check cannot bring into being the manager it
    // wants to find.
    static ShooterManager& Shooters() { return Deref(ShooterManager::InstanceNotAutoCreate()); }

    testing_support::DebugerCapture log;
    GameLogicListener* listener = nullptr;
    UIManager* windows = nullptr;
    engine::Subscription shows;
    int showCount = 0;
};

TEST_F(ListenerTest, GameDataReadyBuildsTheShootersAndTheStartStartsTheUnlockedOnes) {
    EXPECT_EQ(listener->gameStartData(), nullptr);
    // Checked before any event is raised: the sound hook has to be in place from set-up, not from
    // the start record.
    EXPECT_TRUE(static_cast<bool>(GameHelper::Hooks().applySoundSetting));
    DataResponse::onInitGameDataSuc.Raise(StartRecord());
    ASSERT_NE(listener->gameStartData(), nullptr);
    EXPECT_EQ(Deref(listener->gameStartData()).AllFireworks.size(), 2u);
    ASSERT_EQ(Shooters().shooters().size(), 2u);
    EXPECT_EQ(Shooters().queuedDataCount(), 2u);
    // The main panel and the score labels' window open with the record.
    EXPECT_TRUE(windows->IsWindowShown<Panel_Game>());
    EXPECT_TRUE(windows->IsWindowShown<Panel_NumEff>());
    // The letter windows are preloaded, not shown.
    EXPECT_NE(windows->FindWindow(WindowClass::Of<Panel_PickLetter>()), nullptr);
    EXPECT_FALSE(windows->IsWindowShown<Panel_PickLetter>());
    EXPECT_EQ(showCount, 2);  // the main panel and the score labels' window

    DataResponse::onStartGame.Raise();
    // The clock starts with onStartGame and now stands at 2.1 s, just past Peony's first shot.
    Run(2.1);
    EXPECT_EQ(shootSounds.size(), 1u);  // Peony at 2 s; Willow is locked
    // The leading false marks a failed unlock, which must not start Willow. The next second, 2.1
    // to 3.1 s, holds no Peony shot either, so the count stays at 1.
    DataResponse::onLockComplete.Raise(UnLockMsg{false, "Willow", "0", {}});
    Run(1.0);
    EXPECT_EQ(shootSounds.size(), 1u);
    // Now the unlock succeeds at 3.1 s, and Willow's 3 s count from here and not from the start of
    // the game. Its first shot falls at 6.1 s, inside the run that ends at 6.3 s, which gives 1 +
    // 2 + 1 = 4 sounds.
    DataResponse::onLockComplete.Raise(UnLockMsg{true, "Willow", "0", {}});
    Run(3.2);  // Peony at 4 and 6 s, Willow 3 s after it started
    EXPECT_EQ(shootSounds.size(), 4u);

    InformFire level;
    level.FireName = "Peony";
    level.Lv = 2;
    // The count is taken here rather than assumed, since the shooters have been running and may
    // have used up queued records.
    const std::size_t queued = Shooters().queuedDataCount();
    // IsSuc still has its default, and such a level-up must queue nothing; the same record with
    // IsSuc set adds exactly one entry.
    DataResponse::onLvUpComplete.Raise(level);
    EXPECT_EQ(Shooters().queuedDataCount(), queued);
    level.IsSuc = true;
    DataResponse::onLvUpComplete.Raise(level);
    EXPECT_EQ(Shooters().queuedDataCount(), queued + 1);
}

TEST_F(ListenerTest, BoostsSetTheShootersMultipleAndOnlyTheLastTickResetsIt) {
    DataResponse::onInitGameDataSuc.Raise(StartRecord());
    // Reads the front shooter afresh at each call, so each check sees the value after the event
    // just raised.
    const auto multiple = [] { return Shooters().shooters().front()->boostMultiple; };
    // The second number, 3, is the multiple. With the flag false the state leaves the shooters at
    // 1; the same message with true takes them to 3.
    DataResponse::onSpeedState.Raise(SpeedStateMsg{2, 3, false});
    EXPECT_EQ(multiple(), 1);
    DataResponse::onSpeedState.Raise(SpeedStateMsg{2, 3, true});
    EXPECT_EQ(multiple(), 3);
    // A tick with 10 s left and the last flag false must leave the multiple at 3. Only the tick
    // that carries true puts it back to 1.
    DataResponse::onSpeed.Raise(SpeedMsg{2, 3, 10.0f, false});
    EXPECT_EQ(multiple(), 3);
    DataResponse::onSpeed.Raise(SpeedMsg{2, 3, 0.0f, true});
    EXPECT_EQ(multiple(), 1);
}

// Each Cloud entry must give one sprite and one hit target, so three entries give 3 in both lists.
// They are there as soon as the event returns; no frame is stepped in between.
TEST_F(ListenerTest, AWaveRequestSpawnsItsClouds) {
    CloudMsg wave;
    wave.Clouds = {Cloud{1, 1.0f, 2}, Cloud{4, 0.9f, 1}, Cloud{6, 1.1f, 3}};
    DataResponse::onTriggerCloudShow.Raise(wave);
    EXPECT_EQ(CloudSprite::AllClouds().size(), 3u);
    EXPECT_EQ(CloudHitTargets::All().size(), 3u);
}

// The pause has to hold for as long as at least one covering window is open, not just for the
// window that began it. The test walks through a hand-over, a window that covers nothing, and one
// covering window opened on top of another.
TEST_F(ListenerTest, ALetterPausesTheShootersUntilItsReadingPanelCloses) {
    DataResponse::onInitGameDataSuc.Raise(StartRecord());
    LetterMsg letter;
    letter.Letter.AwardLetter = static_cast<LetterType>(2);
    DataResponse::onLotteryLetter.Raise(letter);
    ASSERT_NE(listener->letterData(), nullptr);
    EXPECT_EQ(static_cast<int>(listener->letterData()->Letter.AwardLetter), 2);
    EXPECT_TRUE(windows->IsWindowShown<Panel_PickLetter>());
    EXPECT_TRUE(Shooters().shooters().front()->isPaused);

    // The letter hands over: its reading panel shows first, then the letter hides.
    windows->ShowWindow<Panel_PostCard>(false);
    windows->HideWindow<Panel_PickLetter>(false);
    EXPECT_TRUE(Shooters().shooters().front()->isPaused);
    // A window that covers nothing changes nothing.
    windows->ShowWindow<Panel_CollectEarnings>(false);
    windows->HideWindow<Panel_CollectEarnings>(false);
    EXPECT_TRUE(Shooters().shooters().front()->isPaused);
    windows->HideWindow<Panel_PostCard>(false);
    EXPECT_FALSE(Shooters().shooters().front()->isPaused);
    // One pause and one resume for the whole walk so far: the hand-over and the earnings window
    // caused no extra switch.
    EXPECT_EQ(pauses, (std::vector<bool>{true, false}));

    // The collection, a postcard opened from it, the postcard closed: still paused under the collection.
    windows->ShowWindow<Panel_MailCollection>(false);
    windows->ShowWindow<Panel_PostCard>(false);
    windows->HideWindow<Panel_PostCard>(false);
    EXPECT_TRUE(Shooters().shooters().front()->isPaused);
    windows->HideWindow<Panel_MailCollection>(false);
    EXPECT_FALSE(Shooters().shooters().front()->isPaused);
    // Null windows are ignored.
    listener->OnWindowShow(nullptr);
    listener->OnWindowHide(nullptr);
}

// The offer waits half a second before its window shows: still hidden at 0.4 s, shown at 0.6 s. A
// later offer must reuse the open window, which the unchanged show count proves.
TEST_F(ListenerTest, OfflineEarningsShowAfterHalfASecondAndRefreshAnOpenWindow) {
    DataResponse::onInitGameDataSuc.Raise(StartRecord());
    const int shownAtReady = showCount;  // the game screen's own windows
    DataResponse::onOffLineEarnings.Raise(OffLineEarningsMsg{"1200", 600, 3});
    Run(0.4);
    EXPECT_FALSE(windows->IsWindowShown<Panel_OfflineReward>());
    Run(0.2);
    EXPECT_TRUE(windows->IsWindowShown<Panel_OfflineReward>());
    EXPECT_EQ(showCount, shownAtReady + 1);
    EXPECT_TRUE(Shooters().shooters().front()->isPaused);
    DataResponse::onOffLineEarnings.Raise(OffLineEarningsMsg{"2400", 1200, 3});
    // Longer than the half-second delay, so a second show would have happened by now and would be
    // counted.
    Run(1.0);
    EXPECT_EQ(showCount, shownAtReady + 1);
    EXPECT_TRUE(windows->IsWindowShown<Panel_OfflineReward>());
}

TEST_F(ListenerTest, ASecondOfflineOfferWithinTheDelayGoesToTheWindowTheFirstOpened) {
    DataResponse::onOffLineEarnings.Raise(OffLineEarningsMsg{"1200", 600, 3});
    Run(0.2);
    DataResponse::onOffLineEarnings.Raise(OffLineEarningsMsg{"2400", 1200, 3});
    // The clock goes from 0.2 to 0.6 s. The first offer's show falls due at 0.5 s and has run; the
    // second, raised at 0.2 s, is due at 0.7 s and still waits.
    Run(0.4);
    EXPECT_TRUE(windows->IsWindowShown<Panel_OfflineReward>());
    EXPECT_EQ(showCount, 1);
    // The second offer's delayed show finds the window open and resets it: no second show, no error.
    log.Clear();
    // Takes the clock from 0.6 to 0.9 s, across the second show at 0.7 s.
    Run(0.3);
    EXPECT_EQ(showCount, 1);
    EXPECT_TRUE(windows->IsWindowShown<Panel_OfflineReward>());
    EXPECT_FALSE(log.Contains(engine::LogSeverity::Error, "Panel_OfflineReward"));
}

// Checks the static helpers first and then the same case through the event, so a wrong table entry
// and a wrong use of it fail at different lines. The type made by a cast, 9, must get the text and
// delay of LvUp.
TEST_F(ListenerTest, TheCollectWindowTakesItsTextAndDelayFromTheCollectType) {
    struct Case {
        CollectEarningsType type;
        const char* key;
        double delay;
    };
    const Case cases[] = {
        {CollectEarningsType::OffLine, "You received from Offline Benefits", 0.0},
        {CollectEarningsType::Letter, "You received from the letter", 0.9},
        {CollectEarningsType::PostCard, "You received from the letter", 1.45},
        {CollectEarningsType::PollLetter, "You received from the letter", 0.0},
        {CollectEarningsType::LvUp, "You received when you level up", 0.0},
        {static_cast<CollectEarningsType>(9), "You received when you level up", 0.0},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GameLogicListener::CollectTextKey(c.type), c.key);
        EXPECT_FLOAT_EQ(GameLogicListener::CollectDelay(c.type), static_cast<float>(c.delay));
        const UIWindowData data = GameLogicListener::CollectWindowData(CollectEarningsMsg{"98765", c.type});
        ASSERT_NE(data, nullptr);
        EXPECT_EQ(Deref(data->GetItemAs<std::string>("content")), c.key);
        EXPECT_EQ(Deref(data->GetItemAs<std::string>("earning")), "98765");

        DataResponse::onClickCollect.Raise(CollectEarningsMsg{"98765", c.type});
        // Without a delay the window must be up as soon as Raise returns. With one, the check
        // brackets the moment: for 0.9 s it is hidden at 0.85 s and shown at 0.95 s.
        if (c.delay > 0.0) {
            EXPECT_FALSE(windows->IsWindowShown<Panel_CollectEarnings>());
            Run(c.delay - 0.05);
            EXPECT_FALSE(windows->IsWindowShown<Panel_CollectEarnings>()) << c.delay;
            Run(0.1);
        }
        EXPECT_TRUE(windows->IsWindowShown<Panel_CollectEarnings>()) << static_cast<int>(c.type);
        // Closed again for the next case, whose check that the window is still hidden would
        // otherwise find this one open.
        windows->HideWindow<Panel_CollectEarnings>(false);
    }
}

TEST_F(ListenerTest, RatingPromptTipAndGuideQuery) {
    DataResponse::onTriggerCommend.Raise(TriggerCommendMsg{});
    EXPECT_TRUE(windows->IsWindowShown<Panel_CommentRemind>());
    DataResponse::onFaoritesShow.Raise(FaoritesMsg{"Only view on Peony"});
    // The tip's values are read from the window object itself, because IsWindowShown tells nothing
    // about its text or times.
    const auto* tips = static_cast<Panel_Tips*>(windows->FindWindow(WindowClass::Of<Panel_Tips>()));
    ASSERT_NE(tips, nullptr);
    EXPECT_TRUE(windows->IsWindowShown<Panel_Tips>());
    EXPECT_EQ(tips->tips(), "Only view on Peony");
    EXPECT_FLOAT_EQ(tips->duration(), 1.5f);
    EXPECT_FLOAT_EQ(tips->fadeInTime(), 0.5f);
    EXPECT_FLOAT_EQ(tips->fadeOutTime(), 0.5f);

    // The clouds' auto clear asks the window manager about the guide.
    ASSERT_TRUE(static_cast<bool>(CloudAutoDestroyAll::IsGuideShown()));
    EXPECT_FALSE(CloudAutoDestroyAll::IsGuideShown()());
    windows->ShowWindow<Panel_Guide>(false);
    EXPECT_TRUE(CloudAutoDestroyAll::IsGuideShown()());
}

}  // namespace
