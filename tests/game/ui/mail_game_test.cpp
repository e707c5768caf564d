// The letter loop in a running game: the data manager over the fixture tables, the game manager, the
// game logic listener and the real window templates. Clearing a wave brings the mail box; collecting
// the letter pays it, draws the next wave and lets the shooters go on; the collection lists every
// letter and postcard of the game text.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "engine/ui/widgets/button.h"
#include "framework/window/ui_manager.h"
#include "game/data/big_value.h"
#include "game/fireworks/shooter_manager.h"
#include "game/flow/data_response.h"
#include "game/flow/game_response.h"
#include "game/ui/game_logic_listener.h"
#include "game/ui/game_windows.h"
#include "tests/engine/support/deref.h"
#include "tests/game/flow/manager/game_fixture.h"
#include "tests/game/ui/ui_root.h"

namespace {

using testing_support::Deref;

// Plays the mail windows as a player would: an event is raised or a button pressed by its object
// name, Play lets delays and animations run, and the outcome is read from the windows, the
// shooters' pause state and the record. SetUp must put the UI root, the tips panel and the two
// singletons in place before StartGame. Both tests find their windows through the one window
// manager kept here, and the letter test also uses the wave counter.
class MailGameTest : public game_test::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        engine::GameObject* root = game_ui_test::MakeUIRoot(*runtime);
        ASSERT_NE(root, nullptr);
        engine::GameObject* tips = engine::GameObject::Create("Panel_Tips", root->transform());
        // Switched off before the panel component goes on, so the tips do not appear by
        // themselves.
        tips->SetActive(false);
        tips->AddComponent<Panel_Tips>();
        // Later lookups go through InstanceNotAutoCreate and dereference the result, so both
        // singletons have to exist from here on.
        ASSERT_NE(ShooterManager::Instance(), nullptr);
        ASSERT_NE(GameLogicListener::Instance(), nullptr);
        // Subscribed before StartGame, so waves announced while the game starts may already be
        // counted; a test has to compare with a count of its own, not with zero.
        waves = DataResponse::onTriggerCloudShow.Subscribe([this](const CloudMsg&) { ++waveCount; });
        StartGame();
        windows = UIManager::InstanceNotAutoCreate();
        ASSERT_NE(windows, nullptr);
    }
    void TearDown() override {
        // The callback writes to this fixture through its captured pointer, so it is cut off
        // before the game is torn down.
        waves.Unsubscribe();
        GameFixture::TearDown();
    }

    template <class W>
    W* Window() {
        // The cast is unchecked and relies on the class key naming a window of type W. A null
        // result stays null, which is why callers pass it through Deref.
        return static_cast<W*>(windows->FindWindow(WindowClass::Of<W>()));
    }
    // The first button whose object has the name is pressed. A missing name marks the test as
    // failed but does not stop it, so the lines after the call still run.
    static void Press(BaseWindow& window, std::string_view name) {
        for (engine::Button* button : window.gameObject()->GetComponentsInChildren<engine::Button>(true)) {
            if (button->gameObject()->name() == name) {
                button->Press();
                return;
            }
        }
        ADD_FAILURE() << "no button " << name;
    }
    bool ShootersPaused() {
        // Pauses are asked for by panel name, and the letter passes from the pick window to a
        // reading window, so a pause held by any one of the four counts. False means that none of
        // them holds one.
        for (const char* name : {"Panel_PickLetter", "Panel_PollLetter", "Panel_PostCard", "Panel_Mail"}) {
            if (Deref(ShooterManager::InstanceNotAutoCreate()).IsPausedBy(name)) {
                return true;
            }
        }
        return false;
    }

    UIManager* windows = nullptr;
    engine::Subscription waves;
    int waveCount = 0;
};

TEST_F(MailGameTest, AClearedWaveBringsALetterWhoseCollectPaysAndDrawsTheNextWave) {
    const std::string before = Record().AllGold;
    GameResponse::Firework::onAllCloudFinishDestroyed.Raise(nullptr, nullptr);
    Play(0.6);
    ASSERT_TRUE(windows->IsWindowShown<Panel_PickLetter>());
    EXPECT_TRUE(ShootersPaused());
    // Copied by value before the collect, so the expected pay does not depend on what the listener
    // holds once the next wave has been drawn.
    const LetterAwardStruct letter =
        Deref(Deref(GameLogicListener::InstanceNotAutoCreate()).letterData()).Letter;

    Press(Deref(Window<Panel_PickLetter>()), "btn_PickLetter");
    Play(Panel_PickLetter::kPickDelay + 1.5);
    EXPECT_FALSE(windows->IsWindowShown<Panel_PickLetter>());
    std::vector<BaseWindow*> shown = windows->GetAllShownWindows();
    // The reading window depends on the letter drawn, so the search takes the first shown window
    // with the common letter base instead of one fixed class.
    auto reading = std::find_if(shown.begin(), shown.end(),
                                [](BaseWindow* w) { return dynamic_cast<BaseLetterPanel*>(w) != nullptr; });
    ASSERT_NE(reading, shown.end());
    EXPECT_TRUE(ShootersPaused());

    // Taken right before the press, so the check below demands exactly one new wave from the
    // collect itself.
    const int wavesBefore = waveCount;
    Press(**reading, "btn_collect");
    Play(1.5);
    EXPECT_FALSE((*reading)->IsShown());
    EXPECT_FALSE(ShootersPaused());
    EXPECT_EQ(waveCount, wavesBefore + 1);
    // Collected without a combo: the letter's earnings, once.
    EXPECT_EQ(Record().AllGold, BigValue(before) + BigValue(letter.LetterEarnings)) << letter.LetterEarnings;
}

TEST_F(MailGameTest, TheCollectionListsEveryLetterAndPostcardAndOpensOwnedOnes) {
    Panel_MailCollection& collection = Deref(Window<Panel_MailCollection>());  // preloaded at game start
    ASSERT_EQ(collection.mailItems().size(), Data().GetLocalLetters().size());
    ASSERT_EQ(collection.postcardItems().size(), Data().GetLocalPostCards().size());
    // The test uses postcards 0 and 1, one not owned and one owned.
    ASSERT_GE(collection.postcardItems().size(), 2u);

    std::vector<MailCollectionItemOpenArgs> opened;
    engine::Subscription opens = GameResponse::UI::onMailCollectionItemOpen.Subscribe(
        [&](engine::Object*, const MailCollectionItemOpenArgs* args) { opened.push_back(Deref(args)); });

    // Own the second postcard, then open the collection.
    PostCardStruct& owned = Data().GetLocalPostCards()[1];
    // The reference changes the game's own data, and it does so before the window is shown, so the
    // collection opens with the new state.
    owned.IsOwner = true;
    owned.IsNew = true;
    owned.ResId = 1;
    windows->ShowWindow<Panel_MailCollection>();
    Play(0.8);
    MailCollectionItem& first = Deref(collection.postcardItems()[0].Get());
    MailCollectionItem& second = Deref(collection.postcardItems()[1].Get());
    EXPECT_TRUE(first.postcard_notget->activeSelf());
    EXPECT_FALSE(first.postcard_get->gameObject()->activeSelf());
    EXPECT_FALSE(second.postcard_notget->activeSelf());
    EXPECT_TRUE(second.postcard_get->gameObject()->activeSelf());
    EXPECT_NE(second.postcard_get->sprite(), nullptr);  // "明信片_1"
    EXPECT_TRUE(second.postcard_new->activeSelf());
    // An item carries a root for each kind; a letter turns on the mail root and leaves the
    // postcard root off.
    EXPECT_TRUE(Deref(collection.mailItems()[0].Get()).mailRoot->activeSelf());
    EXPECT_FALSE(Deref(collection.mailItems()[0].Get()).postcardRoot->activeSelf());

    // Not owned: nothing opens, the tap is still reported with its index.
    first.postcard_btn->Press();
    Play(0.5);
    EXPECT_FALSE(windows->IsWindowShown<Panel_PostCard>());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].type, ItemType::Postcard);
    EXPECT_EQ(opened[0].index, 0);

    // Opening the owned card shows the panel in collection mode and clears the new mark. The
    // report carries the index 1, counted from zero.
    second.postcard_btn->Press();
    Play(0.5);
    ASSERT_TRUE(windows->IsWindowShown<Panel_PostCard>());
    EXPECT_TRUE(Deref(Window<Panel_PostCard>()).IsShowCollection());
    EXPECT_FALSE(second.postcard_new->activeSelf());
    ASSERT_EQ(opened.size(), 2u);
    EXPECT_EQ(opened[1].index, 1);
    EXPECT_TRUE(opened[1].postcardData.IsOwner);
}

}  // namespace
