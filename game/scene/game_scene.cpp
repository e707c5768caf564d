/*
 * Instantiates two prefabs into the runtime's scene and returns their root objects in load order,
 * those of kGameScenePath first.
 */
#include "game/scene/game_scene.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "game/scene/scene_assets.h"
#include "game/scene/scene_prefab_types.h"

std::vector<engine::GameObject*> LoadGameScene(engine::Runtime& runtime) {
    auto& resources = runtime.Service<engine::Resources>();
    // Both registrations come before the first Load, because prefab data names its assets and
    // components by string.
    RegisterSceneAssetLoaders(resources);
    RegisterScenePrefabTypes(engine::ComponentRegistry::Global());
    std::vector<engine::GameObject*> roots;
    for (std::string_view path : {kGameScenePath, kLaunchersPath}) {
        const std::shared_ptr<engine::Prefab> prefab = resources.Load<engine::Prefab>(path);
        // A failed load adds no roots, so the result may be shorter or empty and a position in it
        // identifies nothing.
        if (!prefab) {
            engine::LogLine(engine::LogSeverity::Error,
                            "SCENE: '" + std::string(path) + "' could not be loaded");
            continue;
        }
        for (engine::GameObject* root : engine::InstantiatePrefabRoots(runtime.scene(), *prefab)) {
            roots.push_back(root);
        }
    }
    return roots;
}
