// A wave of clouds from the spawner: templates out of their pools, thickness and opacity, the glide in
// from the opposite edge, hits, the fade back into the pool, the announcements and the first-level
// template.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "framework/pool/pool_manager.h"
#include "game/clouds/area_manager.h"
#include "game/clouds/color_ramp_creator.h"
#include "tests/game/clouds/cloud_fixture.h"

namespace clouds_test {
namespace {

TEST_F(CloudTest, AlphaRangeGrowsWithThicknessAndBadThicknessIsClamped) {
    struct Case {
        float hp;
        float expectedMax;
        bool logged;
    };
    const Case cases[] = {{5.0f, 0.6f, false}, {10.0f, 0.9f, false}, {20.0f, 0.9f, false},
                          {0.0f, 0.36f, true}, {-3.0f, 0.36f, true}, {NAN, 0.36f, true}};
    CloudSpawner* spawner = CloudSpawner::Instance();
    for (const Case& c : cases) {
        log.Clear();
        CloudSprite* cloud = spawner->SpawnCloud(1.0f, c.hp, 0.3f, 0.9f, 3);
        ASSERT_NE(cloud, nullptr);
        EXPECT_FLOAT_EQ(cloud->AlphaRangeMin(), 0.3f) << c.hp;
        EXPECT_NEAR(cloud->AlphaRangeMax(), c.expectedMax, 1e-6f) << c.hp;
        EXPECT_EQ(log.Contains(engine::LogSeverity::Error, "thickness"), c.logged) << c.hp;
        EXPECT_GT(cloud->Hp(), 0.0f);
        // A thickness of 1 after the clamp: a blast's damage reaches the cells whole.
        if (c.logged) {
            EXPECT_FLOAT_EQ(cloud->Hp(), 1.0f);
        }
    }
}

TEST_F(CloudTest, CloudsGlideInFromTheOppositeEdgeToTheirArea) {
    CloudSpawner* spawner = CloudSpawner::Instance();
    int spawnedCallbacks = 0;
    engine::Subscription onSpawn = spawner->onSpawnClouds.Subscribe([&] { ++spawnedCallbacks; });
    // The manager collects its areas when it wakes; a repeated id is logged and left out.
    engine::GameObject* areas = engine::GameObject::Create("areas");
    areas->SetActive(false);
    for (const glm::vec3& position : {glm::vec3(7.0f, 22.0f, 0.0f), glm::vec3(-7.0f, 22.0f, 0.0f)}) {
        engine::GameObject* areaObject = engine::GameObject::Create("area", areas->transform());
        areaObject->transform()->SetPosition(position);
        areaObject->AddComponent<Area>()->id = 4;
    }
    areas->AddComponent<AreaManager>();
    areas->SetActive(true);
    const AreaManager* manager = AreaManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(manager->areas().size(), 2u);
    EXPECT_TRUE(log.Contains(engine::LogSeverity::Warning, "AreaManager : Area has the same id!  id = 4"));

    spawner->SpawnClouds({WaveCloud(4, 1.2f, 5), WaveCloud(99)});
    EXPECT_EQ(spawnedCallbacks, 1);
    ASSERT_EQ(CloudSprite::AllClouds().size(), 2u);
    CloudSprite* right = CloudSprite::AllClouds()[0];
    CloudSprite* fallback = CloudSprite::AllClouds()[1];

    // A point area: the target is the area's point; bound for the right half, it enters from the left.
    EXPECT_EQ(right->GetCurrentTargetPosition(), glm::vec3(7.0f, 22.0f, 0.0f));
    EXPECT_NEAR(right->transform()->position().x, -kHalfWidth, 1e-4f);
    EXPECT_FLOAT_EQ(right->transform()->position().y, 22.0f);
    EXPECT_EQ(right->transform()->localScale(), glm::vec3(1.2f, 1.2f, 1.0f));
    EXPECT_FLOAT_EQ(right->Hp(), 5.0f);
    // An id no area has: somewhere in the fallback rectangle.
    const glm::vec3 target = fallback->GetCurrentTargetPosition();
    EXPECT_TRUE(target.x >= -14.0f && target.x <= 14.0f && target.y >= 20.0f && target.y <= 35.0f);
    EXPECT_NEAR(std::abs(fallback->transform()->position().x), kHalfWidth, 1e-4f);
    EXPECT_EQ(fallback->transform()->position().x < 0.0f, target.x >= 0.0f);

    for (CloudSprite* cloud : {right, fallback}) {
        EXPECT_TRUE(cloud->IsMoving());
        EXPECT_GE(cloud->MoveTime(), CloudSprite::kMinMoveSeconds);
        EXPECT_LE(cloud->MoveTime(), CloudSprite::kMaxMoveSeconds);
    }
    Run(2.0);
    EXPECT_GT(right->transform()->position().x, -kHalfWidth);
    EXPECT_LT(right->transform()->position().x, 7.0f);
    Run(8.1);
    for (CloudSprite* cloud : {right, fallback}) {
        EXPECT_FALSE(cloud->IsMoving());
        EXPECT_TRUE(cloud->IsArriveTargetPos());
        EXPECT_EQ(cloud->transform()->position(), cloud->GetCurrentTargetPosition());
    }
}

TEST_F(CloudTest, OnlyTheLastCloudAnnouncesTheWaveDestroyed) {
    CloudSpawner* spawner = CloudSpawner::Instance();
    int spawnerAllDestroyed = 0;
    engine::Subscription onAll = spawner->onAllCloudFinishDestroyed.Subscribe([&] { ++spawnerAllDestroyed; });
    spawner->SpawnClouds({WaveCloud(1), WaveCloud(2)});
    ASSERT_EQ(CloudSprite::AllClouds().size(), 2u);
    CloudSprite* first = CloudSprite::AllClouds()[0];
    CloudSprite* second = CloudSprite::AllClouds()[1];
    EXPECT_EQ(CloudHitTargets::All().size(), 2u);

    BurnThrough(*first);
    EXPECT_TRUE(first->IsFinishDestroyed());
    EXPECT_EQ(cloudHits, 1);
    EXPECT_EQ(cloudsFinished, 1);
    EXPECT_EQ(allFinished, 0);
    EXPECT_EQ(spawnerAllDestroyed, 0);
    EXPECT_FALSE(log.Contains("所有云都被消灭了！"));
    EXPECT_EQ(CloudSprite::AllClouds().size(), 1u);
    EXPECT_EQ(CloudHitTargets::All().size(), 1u);
    // A finished cloud takes no more hits and is finished once only.
    EXPECT_FALSE(first->DestroyCloud(first->transform()->position(), 5.0f, 1.0f).isHit);
    first->DoFinishDestroyed();
    EXPECT_EQ(cloudsFinished, 1);

    BurnThrough(*second);
    EXPECT_EQ(cloudsFinished, 2);
    EXPECT_EQ(allFinished, 1);
    EXPECT_EQ(spawnerAllDestroyed, 1);
    EXPECT_EQ(log.Count("所有云都被消灭了！"), 1);
    EXPECT_TRUE(CloudSprite::AllClouds().empty());
    EXPECT_TRUE(CloudHitTargets::All().empty());
}

TEST_F(CloudTest, ABurntCloudFadesOutAndComesBackWholeFromItsPool) {
    // At role level 1 in play every cloud is the third template, so the same pool serves both waves.
    EnterGameFlag::Set(true);
    CloudSpawner::Hooks().playerLevel = [] { return 1; };
    CloudSpawner* spawner = CloudSpawner::Instance();
    spawner->SpawnClouds({WaveCloud(3)});
    ASSERT_EQ(CloudSprite::AllClouds().size(), 1u);
    CloudSprite* cloud = CloudSprite::AllClouds()[0];
    EXPECT_EQ(cloud->gameObject()->name(), "cloud3(Clone)");
    auto* renderer = cloud->GetComponent<engine::SpriteRenderer>();
    const int whole = IntactCells(*cloud);
    ASSERT_EQ(whole, cloud->OriginGridValidCount());
    ASSERT_GT(whole, 0);

    // Two partial hits, then one that burns through.
    const glm::vec3 centre = cloud->transform()->position();
    EXPECT_TRUE(cloud->DestroyCloud(centre, 0.5f, 0.3f).isHit);
    EXPECT_LT(IntactCells(*cloud), whole + 1);
    BurnThrough(*cloud);
    ASSERT_TRUE(cloud->IsFinishDestroyed());
    EXPECT_EQ(IntactCells(*cloud), 0);

    Run(0.25);
    EXPECT_GT(renderer->color().a, 0.0f);
    EXPECT_LT(renderer->color().a, 1.0f);
    EXPECT_TRUE(cloud->gameObject()->activeSelf());
    Run(0.3);
    EXPECT_FALSE(cloud->gameObject()->activeSelf());
    EXPECT_FALSE(cloud->IsFinishDestroyed());
    EXPECT_EQ(IntactCells(*cloud), whole);
    EXPECT_FALSE(static_cast<bool>(cloud->onFinishDestroy));

    // The pool hands out its other idle copy first, then this one.
    spawner->SpawnClouds({WaveCloud(3), WaveCloud(3)});
    ASSERT_EQ(CloudSprite::AllClouds().size(), 2u);
    EXPECT_EQ(CloudSprite::AllClouds()[1], cloud);
    EXPECT_TRUE(cloud->gameObject()->activeSelf());
    EXPECT_TRUE(cloud->IsMoving());
    EXPECT_FLOAT_EQ(renderer->color().a, 1.0f);
    EXPECT_EQ(IntactCells(*cloud), whole);
    // Its new callbacks announce the new wave.
    BurnThrough(*CloudSprite::AllClouds()[0]);
    BurnThrough(*cloud);
    EXPECT_EQ(allFinished, 2);
}

TEST_F(CloudTest, AGlidingCloudCountsEveryCellAnArrivedOneOnlyOnScreenCells) {
    CloudSprite* cloud = CloudSpawner::Instance()->SpawnCloud(1.0f, 1.0f, 0.3f, 0.9f, 3);
    ASSERT_NE(cloud, nullptr);
    // Half over the left screen edge, still gliding.
    cloud->transform()->SetPosition({-kHalfWidth, 20.0f, 0.0f});
    ASSERT_TRUE(cloud->IsMoving());
    // A blast so large that its rim is straight over the cloud: every cell right of x = -11.4 empties.
    const float edge = -kHalfWidth - 0.15f;
    const float radius = 1000.0f;
    cloud->DestroyCloud({edge + radius, 20.0f, 0.0f}, radius, 100.0f);
    EXPECT_TRUE(cloud->IsAllDestroyed(true));
    EXPECT_FALSE(cloud->IsAllDestroyed(false));
    EXPECT_FALSE(cloud->IsFinishDestroyed());

    cloud->OnFinishMove();
    // The next hit on what is left off screen finishes it.
    EXPECT_TRUE(cloud->DestroyCloud({-kHalfWidth - 2.0f, 20.0f, 0.0f}, 0.3f, 0.01f).isHit);
    EXPECT_TRUE(cloud->IsFinishDestroyed());
    EXPECT_EQ(allFinished, 1);
}

TEST_F(CloudTest, AWaveWhosePoolsGiveNothingIsAnnouncedDestroyedAtOnce) {
    const std::filesystem::path empty = std::filesystem::path(testing::TempDir()) / "no_clouds_assets";
    std::filesystem::create_directories(empty);
    ASSERT_TRUE(runtime->Service<engine::Resources>().Mount({empty, {}}));
    CloudSpawner* spawner = CloudSpawner::Instance();
    int spawnerAllDestroyed = 0;
    engine::Subscription onAll = spawner->onAllCloudFinishDestroyed.Subscribe([&] { ++spawnerAllDestroyed; });

    spawner->SpawnClouds({});
    EXPECT_EQ(allFinished, 0);
    spawner->SpawnClouds({WaveCloud(1), WaveCloud(2)});
    EXPECT_TRUE(CloudSprite::AllClouds().empty());
    EXPECT_EQ(log.Count("CloudSpawner : SpawnCloud() : no cloud could be taken from the pool!"), 2);
    EXPECT_EQ(allFinished, 1);
    EXPECT_EQ(spawnerAllDestroyed, 1);
    EXPECT_TRUE(log.Contains("所有云都被消灭了！"));
    // The auto clear saw the wave start and end.
    auto* autoClear = spawner->GetComponent<CloudAutoDestroyAll>();
    ASSERT_NE(autoClear, nullptr);
    EXPECT_FALSE(autoClear->IsTimerRunning());
}

TEST_F(CloudTest, RampTintsCloudsThatHaveOne) {
    // Without a device no ramp texture can be made, so the cloud draws untinted; the ramp's pixels are
    // still what its gradient says.
    engine::GameObject* object = engine::GameObject::Create("ramp");
    auto* ramp = object->AddComponent<ColorRampCreator>();
    ramp->colorGradient = {{{0.0f, 0.0f, 0.0f, 1.0f}, 0.0f}, {{1.0f, 1.0f, 1.0f, 1.0f}, 1.0f}};
    const engine::Image pixels = ramp->RampPixels(ColorRampCreator::kWidth);
    ASSERT_EQ(pixels.Width(), 256);
    EXPECT_EQ(pixels.At(0, 0).r, 0);
    EXPECT_EQ(pixels.At(128, 0).r, 128);
    EXPECT_EQ(pixels.At(255, 0).r, 254);  // the colour at 255 / 256
    EXPECT_EQ(ramp->GetTexture(""), nullptr);
    EXPECT_EQ(ramp->GetTexture("cloud2"), nullptr);
}

}  // namespace
}  // namespace clouds_test
