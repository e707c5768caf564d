/*
 * Checks how the simulated native side's settings are parsed and loaded. One test feeds text
 * straight to the parser and compares each field with the text or with a default-constructed
 * config. The other goes through the loader, which reads native/simulation.json inside a temporary
 * data folder, with the file absent, broken and then valid.
 */
#include "game/sdk/desktop/simulated_native_config.h"

#include <gtest/gtest.h>

#include "engine/storage/data_files.h"
#include "tests/engine/storage/temp_data_folder.h"
#include "tests/framework/support/debuger_capture.h"

namespace {

TEST(SimulatedNativeConfig, TheSettingsFileIsReadKeyByKeyOverTheDefaults) {
    testing_support::DebugerCapture log;
    // Four entries are unusable: a negative play time, a number given as text, a word in place of
    // a boolean, and a rating address that is not https. That gives the four "SIM: setting" lines
    // counted below, so the unknown key adds none under that wording.
    const SimulatedNativeConfig config = ParseSimulatedNativeConfig(R"({
        "enterType": 0, "video": "noAnswer", "answerOrder": "beforeResume", "interstitial": "noPause",
        "videoLoadSeconds": 0.5, "videoPlaySeconds": -1, "interstitialPlaySeconds": "3",
        "openLinks": true, "bannerAvailable": "yes", "ratingUrl": "http://example.com",
        "adServerConfig": {"pushSwitch": "0"}, "appVersion": "2.0.1", "unknown": 1})");
    EXPECT_EQ(config.enterType, 0);
    EXPECT_EQ(config.videoOutcome, SimulatedVideoOutcome::NoAnswer);
    EXPECT_EQ(config.answerOrder, SimulatedAnswerOrder::BeforeResume);
    EXPECT_EQ(config.interstitialMode, SimulatedInterstitialMode::NoPause);
    EXPECT_EQ(config.videoLoadSeconds, 0.5);
    EXPECT_TRUE(config.openLinks);
    // The nested object is kept as compact JSON text, without the space after the colon.
    EXPECT_EQ(config.adServerConfig, std::optional<std::string>(R"({"pushSwitch":"0"})"));
    EXPECT_EQ(config.appVersion, "2.0.1");
    // Bad values are skipped and logged; the defaults stay.
    const SimulatedNativeConfig defaults;
    EXPECT_EQ(config.videoPlaySeconds, defaults.videoPlaySeconds);
    EXPECT_EQ(config.interstitialPlaySeconds, defaults.interstitialPlaySeconds);
    EXPECT_EQ(config.bannerAvailable, defaults.bannerAvailable);
    EXPECT_EQ(config.ratingUrl, defaults.ratingUrl);
    EXPECT_EQ(log.Count("SIM: setting"), 4);
}

TEST(SimulatedNativeConfig, DefaultsWithoutAFileOrWithABrokenOne) {
    testing_support::TempDataFolder folder;
    testing_support::DebugerCapture log;
    const SimulatedNativeConfig defaults;
    EXPECT_EQ(LoadSimulatedNativeConfig().videoOutcome, defaults.videoOutcome);
    EXPECT_TRUE(log.Lines().empty());

    // Truncated JSON is reported in the log, whereas the missing file above stayed silent.
    ASSERT_TRUE(engine::WriteFileAtomic("native/simulation.json", std::string_view("[1, 2")));
    EXPECT_FALSE(LoadSimulatedNativeConfig().openLinks);
    EXPECT_TRUE(log.Contains("not a JSON object"));

    ASSERT_TRUE(engine::WriteFileAtomic("native/simulation.json", std::string_view(R"({"video":"fail"})")));
    EXPECT_EQ(LoadSimulatedNativeConfig().videoOutcome, SimulatedVideoOutcome::Fail);
    EXPECT_FALSE(defaults.openLinks);  // links stay off unless the player turns them on
}

}  // namespace
