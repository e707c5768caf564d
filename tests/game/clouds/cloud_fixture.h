#pragma once
// A fresh runtime per case with the game's real cloud templates (assets/Prefabs/Cloud) and scene types,
// a main camera framing the game's sky (x -11.25 .. 11.25, y -5 .. 35), the cloud events counted and
// the framework's log captured. Static state the clouds share (live lists, hooks, the entered flag, the
// grid cache) is reset around every case.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/render/camera.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/resources.h"
#include "game/clouds/cloud_auto_destroy_all.h"
#include "game/clouds/cloud_spawner.h"
#include "game/clouds/cloud_sprite.h"
#include "game/data/enter_game_flag.h"
#include "game/fireworks/cloud_hit_target.h"
#include "game/flow/game_response.h"
#include "game/scene/scene_assets.h"
#include "game/scene/scene_prefab_types.h"
#include "tests/framework/support/debuger_capture.h"

namespace clouds_test {

class CloudTest : public ::testing::Test {
protected:
    static constexpr float kHalfWidth = 11.25f;  // of the camera's view, world units

    void SetUp() override {
        ResetShared();
        runtime = std::make_unique<engine::Runtime>();
        engine::Random::Seed(11);
        RegisterSceneAssetLoaders(runtime->Service<engine::Resources>());
        RegisterScenePrefabTypes(engine::ComponentRegistry::Global());
        engine::GameObject* cameraObject = engine::GameObject::Create("Main Camera");
        cameraObject->SetTag("MainCamera");
        cameraObject->transform()->SetPosition({0.0f, 15.0f, -10.0f});
        camera = cameraObject->AddComponent<engine::Camera>();
        camera->SetOrthographic(true);
        camera->SetOrthographicSize(20.0f);
        subscriptions.push_back(GameResponse::Firework::onCloudHit.Subscribe(
            [this](engine::Object*, const CloudHitArgs*) { ++cloudHits; }));
        subscriptions.push_back(GameResponse::Firework::onCloudFinishDestroyed.Subscribe(
            [this](engine::Object*, const CloudFinishDestroyedArgs*) { ++cloudsFinished; }));
        subscriptions.push_back(GameResponse::Firework::onAllCloudFinishDestroyed.Subscribe(
            [this](engine::Object*, const AllCloudFinishDestroyedArgs*) { ++allFinished; }));
    }

    void TearDown() override {
        subscriptions.clear();
        runtime.reset();
        ResetShared();
    }

    static void ResetShared() {
        CloudHitTargets::Clear();
        CloudAutoDestroyAll::IsGuideShown() = nullptr;
        CloudSpawner::Hooks() = {};
        EnterGameFlag::Set(false);
        GridInfoCache::ClearAll();
    }

    // Steps frames of dt until `seconds` of game time have passed.
    void Run(double seconds, double dt = 1.0 / 60.0) {
        while (seconds > 1e-9) {
            const double step = seconds < dt ? seconds : dt;
            runtime->Step(step);
            seconds -= step;
        }
    }

    static Cloud WaveCloud(int area, float scale = 1.0f, int thickness = 1) {
        Cloud cloud;
        cloud.CloudSpaceNo = area;
        cloud.CloudScale = scale;
        cloud.CloudThikness = thickness;
        return cloud;
    }

    // A blast that empties every cell of the cloud at once.
    static void BurnThrough(CloudSprite& cloud) {
        cloud.DestroyCloud(cloud.transform()->position(), 1000.0f, 1.0e5f);
    }

    static int IntactCells(const CloudSprite& cloud) {
        int count = 0;
        for (const GridInfo& cell : cloud.Grid().cells()) {
            count += cell.IsEmpty() ? 0 : 1;
        }
        return count;
    }

    testing_support::DebugerCapture log;
    std::unique_ptr<engine::Runtime> runtime;
    engine::Camera* camera = nullptr;
    std::vector<engine::Subscription> subscriptions;
    int cloudHits = 0;
    int cloudsFinished = 0;
    int allFinished = 0;
};

}  // namespace clouds_test
