#pragma once
// CloudSpawner: brings each wave of clouds into the sky and tells the game when it is gone. A scene
// singleton that survives scene loads.
//
//   CloudSpawner::Instance()->SpawnClouds(msg.Clouds);   // a wave from the role level table
//   spawner->onAllCloudFinishDestroyed.Add(...);
//
// For each Cloud of a wave, in order: a cloud is taken from the pool of a random template of
// kPrefabPaths (at role level 1, once the game has been entered, always the third), given the thickness
// and the opacity limits 0.3 .. 0.9, and sent gliding to a random point of its target area (an Area of
// the AreaManager by id; without one, a random point of x -14..14, y 20..35) at the wave's scale.
//
// Announcements (each GameResponse event with the spawner as sender and no record, raised only when
// something listens):
// - every hit that damaged a cloud: onCloudHit;
// - every cloud burnt through: onCloudFinishDestroyed; when it was the last live cloud, the line
//   "所有云都被消灭了！" is logged, onAllCloudFinishDestroyed (this spawner's list) is called and
//   GameResponse::Firework::onAllCloudFinishDestroyed is raised.
// - A non-empty wave of which no cloud could be taken from its pool (logged per cloud), while no other
//   cloud is live, is announced as destroyed at once, so the game goes on to its next letter and wave.
//
// The spawner's object also carries a CloudAutoDestroyAll (cloud_auto_destroy_all.h). Main thread only.

#include <array>
#include <functional>
#include <string_view>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/event.h"
#include "framework/singleton/scene_singleton.h"
#include "game/data/cloud.h"

class CloudSprite;

// What the spawner needs from the parts of the game above it; filled in by the game logic listener.
struct CloudSpawnerHooks {
    // The player's role level, or 0 when there is no data manager.
    std::function<int()> playerLevel;
};

class CloudSpawner : public SceneSingleton<CloudSpawner> {
public:
    static constexpr std::array<std::string_view, 6> kPrefabPaths{
        "Prefabs/Cloud/cloud1", "Prefabs/Cloud/cloud2", "Prefabs/Cloud/cloud3",
        "Prefabs/Cloud/cloud4", "Prefabs/Cloud/cloud5", "Prefabs/Cloud/cloud6"};
    // The template every cloud uses at role level 1.
    static constexpr std::size_t kFirstLevelPrefab = 2;
    static constexpr float kMinAlpha = 0.3f;
    static constexpr float kMaxAlpha = 0.9f;

    static CloudSpawnerHooks& Hooks();

    engine::Event<> onSpawnClouds;
    engine::Event<> onAllCloudFinishDestroyed;

    // Nothing for an empty wave; otherwise every cloud of it, then onSpawnClouds.
    void SpawnClouds(const std::vector<Cloud>& clouds);
    // One cloud; null (logged) when its pool gives none.
    CloudSprite* SpawnCloud(float scale, float hp, float minAlpha, float maxAlpha, int targetAreaID);
    glm::vec3 GetTargetPosition(int targetAreaID) const;
    // Finishes every live cloud at once (a snapshot, in order); nothing when none is live.
    void DestroyAllCloud();

    void CloudOnHit(CloudSprite& cloud);
    void CloudOnFinishDestroy(CloudSprite& cloud);

protected:
    void OnInit() override;

private:
    void AnnounceAllDestroyed();
};
