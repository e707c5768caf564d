// The main panel over the real data manager (the small fixture tables): the game data comes in, the
// listener opens the panel with the start record, a tap unlocks the first firework, and a tap on its
// level-up button buys the level through the economy, which the card and the money line then show.

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/render/sprite.h"
#include "game/data/big_value_string_util.h"
#include "game/data/manager/data_mgr.h"
#include "game/ui/game_logic_listener.h"
#include "game/ui/panel_game.h"
#include "tests/game/data/manager/data_fixture.h"
#include "tests/game/ui/panel_game_fixture.h"

namespace {

using panel_test::Deref;

std::string SpriteOf(engine::Component* component) {
    engine::UIImage* image =
        component != nullptr ? component->gameObject()->GetComponent<engine::UIImage>() : nullptr;
    return image != nullptr && image->sprite() != nullptr ? image->sprite()->name : "";
}

class PanelGameEconomy : public panel_test::PanelGameTest {
protected:
    void TearDown() override {
        runtime.reset();
        DataMgr::Hooks() = {};
        EnterGameFlag::Set(false);
    }
    data_test::TempDataFolder folder;
};

TEST_F(PanelGameEconomy, TheFirstUnlockAndALevelBoughtOnTheCardArePaidAndShown) {
    GameLogicListener::InstallHooks();
    DataMgr* data = DataMgr::Instance();
    data->SetTableLoader(std::make_shared<data_test::MemoryTableLoader>(data_test::FixtureResources()));
    data->InitGameData(SystemLanguage::English);
    const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!data->IsGameDataReady() && std::chrono::steady_clock::now() < end) {
        Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_TRUE(data->IsGameDataReady());
    Panel_Game& panel = Deref(windows->GetWindow<Panel_Game>());
    ASSERT_TRUE(panel.HasFillData());
    Run(1.8);  // the entry slides in

    // A new player starts with the first firework obtained and locked: unlocking it is the first buy.
    FireworkItem* card = panel.Items().empty() ? nullptr : panel.Items().front().Get();
    ASSERT_NE(card, nullptr);
    ASSERT_TRUE(card->IsGet());
    ASSERT_TRUE(card->IsLock());
    Tap(*Deref(card->btnUnlock.Get()).gameObject());
    EXPECT_FALSE(card->IsLock());
    EXPECT_TRUE(Deref(card->unlockRoot.Get()).gameObject()->activeSelf());
    EXPECT_TRUE(data->GetArchive() != nullptr);

    const int level = card->currentLv();
    data->AddAllGold("1000");
    Step();
    const std::string before = data->GetAllGold();
    EXPECT_EQ(Deref(Deref(panel.scoreBar()).lb_Score.Get()).text(),
              BigValueStringUtil::ToBigValueString(before));
    EXPECT_EQ(SpriteOf(card->btnLevelUp.Get()), "btn-nomal");

    Tap(*Deref(card->btnLevelUp.Get()).gameObject());
    EXPECT_EQ(card->currentLv(), level + 1);
    EXPECT_EQ(Deref(card->lb_Lv.Get()).text(), "Lv." + std::to_string(level + 1));
    EXPECT_NE(data->GetAllGold(), before);
    EXPECT_EQ(Deref(Deref(panel.scoreBar()).lb_Score.Get()).text(),
              BigValueStringUtil::ToBigValueString(data->GetAllGold()));
}

}  // namespace
