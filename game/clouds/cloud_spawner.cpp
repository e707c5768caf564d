/*
 * Turns a list of cloud descriptions into pooled clouds gliding to their areas, and passes their
 * hits and ends on as events. SpawnClouds calls SpawnCloud for each entry, which hands the cloud
 * callbacks into this spawner. The shared CloudSprite::AllClouds list, not a counter kept here,
 * decides when a wave is over, so clouds of overlapping waves count together.
 */
#include "game/clouds/cloud_spawner.h"

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "framework/log/debuger.h"
#include "framework/pool/pool_manager.h"
#include "game/clouds/area_manager.h"
#include "game/clouds/cloud_auto_destroy_all.h"
#include "game/clouds/cloud_sprite.h"
#include "game/data/enter_game_flag.h"
#include "game/flow/game_response.h"

CloudSpawnerHooks& CloudSpawner::Hooks() {
    static CloudSpawnerHooks hooks;
    return hooks;
}

void CloudSpawner::OnInit() {
    gameObject()->SetDontDestroyOnLoad();
    if (PoolManager* pools = PoolManager::Instance()) {
        for (std::string_view path : kPrefabPaths) {
            pools->PreInitPool(path);
        }
    }
    // This component looks the spawner up without creating it as it wakes, so it hears of waves
    // only if the instance is registered by then.
    gameObject()->AddComponent<CloudAutoDestroyAll>();
}

void CloudSpawner::SpawnClouds(const std::vector<Cloud>& clouds) {
    // An empty wave raises neither the spawn event nor the end event.
    if (clouds.empty()) {
        return;
    }
    int spawned = 0;
    for (const Cloud& cloud : clouds) {
        if (SpawnCloud(cloud.CloudScale, static_cast<float>(cloud.CloudThikness), kMinAlpha, kMaxAlpha,
                       cloud.CloudSpaceNo) != nullptr) {
            ++spawned;
        }
    }
    // Raised even when no cloud could be taken, and ahead of the end announcement, so the timer
    // this starts in CloudAutoDestroyAll is stopped again by that announcement.
    onSpawnClouds.Raise();
    // Nobody would ever announce this wave's end: no letter and no next wave would come.
    if (spawned == 0 && CloudSprite::AllClouds().empty()) {
        AnnounceAllDestroyed();
    }
}

CloudSprite* CloudSpawner::SpawnCloud(float scale, float hp, float minAlpha, float maxAlpha,
                                      int targetAreaID) {
    std::size_t index = engine::Random::Index(kPrefabPaths.size());
    // At player level 1 a fixed prefab replaces the random pick; with the flag or the playerLevel
    // hook unset, the pick stands.
    if (EnterGameFlag::IsSet() && Hooks().playerLevel && Hooks().playerLevel() == 1) {
        index = kFirstLevelPrefab;
    }
    const std::string_view path = kPrefabPaths[index];
    PoolManager* pools = PoolManager::Instance();
    IPoolObject* taken = pools != nullptr ? pools->TakeOut(path) : nullptr;
    auto* cloud = dynamic_cast<CloudSprite*>(taken);
    if (cloud == nullptr) {
        // The pool gave an object that is not a CloudSprite; it goes back so that it is not lost
        // to the pool.
        if (taken != nullptr) {
            taken->ReturnToPool();
        }
        Debuger::LogError("CloudSpawner : SpawnCloud() : no cloud could be taken from the pool! path = ",
                          path);
        return nullptr;
    }
    cloud->SetHp(hp);
    cloud->minAlpha = minAlpha;
    cloud->maxAlpha = maxAlpha;
    cloud->InitState();
    cloud->StartMoveToPos(GetTargetPosition(targetAreaID));
    cloud->SetScale(scale);
    // Set again at each take-out, replacing what a reused cloud carried. The lambdas hold a plain
    // this, so the spawner must outlive the clouds that can still call them.
    cloud->onHitDestroy = [this](CloudSprite& c) { CloudOnHit(c); };
    cloud->onFinishDestroy = [this](CloudSprite& c) { CloudOnFinishDestroy(c); };
    return cloud;
}

glm::vec3 CloudSpawner::GetTargetPosition(int targetAreaID) const {
    if (const AreaManager* areas = AreaManager::Instance()) {
        if (const Area* area = areas->GetArea(targetAreaID)) {
            return area->GetRandomPosition();
        }
    }
    // With no manager or an unknown id the cloud still gets a target, somewhere in x -14 to 14 and
    // y 20 to 35.
    const float x = engine::Random::Range(-14.0f, 14.0f);
    const float y = engine::Random::Range(20.0f, 35.0f);
    return {x, y, 0.0f};
}

void CloudSpawner::DestroyAllCloud() {
    if (CloudSprite::AllClouds().empty()) {
        return;
    }
    // Finishing a cloud can change AllClouds, so the loop walks a copy; clouds spawned by a
    // listener meanwhile are not in it and are spared.
    const std::vector<CloudSprite*> snapshot = CloudSprite::AllClouds();
    for (CloudSprite* cloud : snapshot) {
        cloud->DoFinishDestroyed();
    }
}

void CloudSpawner::CloudOnHit(CloudSprite& cloud) {
    (void)cloud;
    GameResponse::Firework::onCloudHit.Raise(this, nullptr);
}

void CloudSpawner::CloudOnFinishDestroy(CloudSprite& cloud) {
    (void)cloud;
    GameResponse::Firework::onCloudFinishDestroyed.Raise(this, nullptr);
    // Relies on the cloud having left AllClouds before this callback runs; one still listed would
    // keep the wave open.
    if (CloudSprite::AllClouds().empty()) {
        AnnounceAllDestroyed();
    }
}

void CloudSpawner::AnnounceAllDestroyed() {
    Debuger::Log("所有云都被消灭了！");
    // The spawner's own event goes first, so the wave timer is stopped before game-wide listeners
    // hear. In the other order, a next wave spawned by one of them would have its fresh timer
    // stopped.
    onAllCloudFinishDestroyed.Raise();
    GameResponse::Firework::onAllCloudFinishDestroyed.Raise(this, nullptr);
}
