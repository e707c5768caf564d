// The game's settings switches (GameHelper's flags in the key-value store) applied to the sound
// manager the way the game wires them: GameHelper's sound hook calls SoundManager::ApplySoundSetting.
#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/key_value_store.h"
#include "framework/settings/settings_store.h"
#include "game/flow/game_helper.h"
#include "sound_fixture.h"
#include "tests/engine/storage/temp_data_folder.h"

namespace {

class SoundSettingsTest : public soundtest::SoundTest {
protected:
    SoundSettingsTest() {
        previous = SettingsStore::Replace(engine::KeyValueStore::Open(folder.Path() / "prefs.db"));
        GameHelper::Hooks().applySoundSetting = &SoundManager::ApplySoundSetting;
    }
    ~SoundSettingsTest() override {
        GameHelper::Hooks().applySoundSetting = nullptr;
        SettingsStore::Replace(std::move(previous));
    }

    testing_support::TempDataFolder folder;
    std::unique_ptr<engine::KeyValueStore> previous;
};

TEST_F(SoundSettingsTest, TheStoredFlagsSwitchMusicAndEffects) {
    GameHelper::SetSoundEnable(false);
    GameHelper::RefreshSoundSetting();  // no manager yet: none is made
    EXPECT_EQ(SoundManager::InstanceNotAutoCreate(), nullptr);

    SoundManager* sound = Sound();
    GameHelper::RefreshSoundSetting();
    EXPECT_TRUE(sound->IsBGMOn());
    EXPECT_FALSE(sound->IsSoundOn());
    EXPECT_TRUE(sound->PlaySound2D("boom1", 1.0f));
    EXPECT_EQ(Pool().UsingCount(), 0);

    // The settings panel's one toggle sets both flags.
    GameHelper::SetBGMEnable(false);
    GameHelper::SetSoundEnable(true);
    GameHelper::RefreshSoundSetting();
    EXPECT_FALSE(sound->IsBGMOn());
    EXPECT_TRUE(sound->IsSoundOn());

    SettingsStore::Get().SetInt(GameHelper::kBgmKey, 1);
    SettingsStore::Get().SetInt(GameHelper::kSoundKey, 7);  // only 1 means on
    GameHelper::RefreshSoundSetting();
    EXPECT_TRUE(sound->IsBGMOn());
    EXPECT_FALSE(sound->IsSoundOn());
}

}  // namespace
