#pragma once
// Test helper: the game's asset loaders and prefab types registered with a runtime, and the game's
// "UI Root" prefab instantiated in its scene (named "UI Root", as the window manager looks for it).
// Null, with a test failure, when the prefab cannot be loaded.

#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"
#include "game/scene/scene_assets.h"
#include "game/scene/scene_prefab_types.h"

namespace game_ui_test {

inline engine::GameObject* MakeUIRoot(engine::Runtime& runtime) {
    RegisterSceneAssetLoaders(runtime.Service<engine::Resources>());
    RegisterScenePrefabTypes(engine::ComponentRegistry::Global());
    auto prefab = runtime.Service<engine::Resources>().Load<engine::Prefab>("UI/Prefabs/Common/UI Root");
    if (prefab == nullptr) {
        ADD_FAILURE() << "no UI Root prefab";
        return nullptr;
    }
    engine::GameObject* root = engine::InstantiatePrefab(runtime.scene(), *prefab);
    root->SetName("UI Root");
    return root;
}

}  // namespace game_ui_test
