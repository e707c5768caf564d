// The auto clear: a wave left standing for 120 s of boosted game time is finished at once; the guide
// window holds the timer, boosts speed it up, a new wave restarts it.
#include <gtest/gtest.h>

#include "game/flow/data_response.h"
#include "tests/game/clouds/cloud_fixture.h"

namespace clouds_test {
namespace {

class AutoClearTest : public CloudTest {
protected:
    void SetUp() override {
        CloudTest::SetUp();
        spawner = CloudSpawner::Instance();
        autoClear = spawner->GetComponent<CloudAutoDestroyAll>();
        ASSERT_NE(autoClear, nullptr);
        CloudAutoDestroyAll::IsGuideShown() = [this] { return guideShown; };
    }

    CloudSpawner* spawner = nullptr;
    CloudAutoDestroyAll* autoClear = nullptr;
    bool guideShown = false;
};

TEST_F(AutoClearTest, UnderBoostThreeTheWaveIsClearedAfterFortySeconds) {
    DataResponse::onSpeedState.Raise(SpeedStateMsg{1, 3, true});
    spawner->SpawnClouds({WaveCloud(1), WaveCloud(2)});
    Run(39.9);
    EXPECT_EQ(CloudSprite::AllClouds().size(), 2u);
    EXPECT_EQ(allFinished, 0);
    Run(0.2);
    EXPECT_TRUE(CloudSprite::AllClouds().empty());
    EXPECT_EQ(cloudsFinished, 2);
    EXPECT_EQ(allFinished, 1);
    EXPECT_FALSE(autoClear->IsTimerRunning());
    EXPECT_EQ(autoClear->Timer(), 0.0f);
}

TEST_F(AutoClearTest, TheGuideWindowHoldsTheTimer) {
    DataResponse::onSpeedState.Raise(SpeedStateMsg{1, 3, true});
    spawner->SpawnClouds({WaveCloud(3)});
    Run(20.0);
    guideShown = true;
    Run(10.0);
    EXPECT_NEAR(autoClear->Timer(), 60.0f, 0.1f);
    guideShown = false;
    Run(19.9);
    EXPECT_EQ(CloudSprite::AllClouds().size(), 1u);
    Run(0.2);
    EXPECT_TRUE(CloudSprite::AllClouds().empty());
    EXPECT_EQ(allFinished, 1);
}

TEST_F(AutoClearTest, BoostMessagesSetTheMultiplier) {
    struct Step {
        bool speedState;  // onSpeedState, else onSpeed
        int multiple;
        bool flag;  // IsSuc / IsSpeedOver
        float expected;
    };
    const Step steps[] = {
        {true, 2, true, 2.0f},    // a boost starts
        {true, 3, false, 2.0f},   // a failed one changes nothing
        {false, 3, false, 3.0f},  // a tick of a 3x boost
        {false, 3, true, 1.0f},   // its last tick
    };
    for (const Step& step : steps) {
        if (step.speedState) {
            DataResponse::onSpeedState.Raise(SpeedStateMsg{1, step.multiple, step.flag});
        } else {
            DataResponse::onSpeed.Raise(SpeedMsg{1, step.multiple, 5.0f, step.flag});
        }
        EXPECT_EQ(autoClear->TimerMultiplier(), step.expected);
    }
}

TEST_F(AutoClearTest, AnEmptyWaveStartsNothingAndANewWaveRestartsTheTimer) {
    spawner->SpawnClouds({});
    EXPECT_FALSE(autoClear->IsTimerRunning());
    spawner->SpawnClouds({WaveCloud(1)});
    Run(100.0);
    spawner->SpawnClouds({WaveCloud(2)});
    EXPECT_EQ(autoClear->Timer(), 0.0f);
    Run(100.0);
    EXPECT_EQ(CloudSprite::AllClouds().size(), 2u);
    Run(20.1);
    EXPECT_TRUE(CloudSprite::AllClouds().empty());
    EXPECT_EQ(allFinished, 1);
}

}  // namespace
}  // namespace clouds_test
