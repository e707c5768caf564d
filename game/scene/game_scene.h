#pragma once
// The game's scene: the night sky, the sea with its reflection, bloom on the camera, the cloud target
// areas (assets/Scenes/Game.prefab.json) and one template launcher per firework kind
// ("Prefabs/Fireworks/Launchers").
//
//   std::vector<engine::GameObject*> roots = LoadGameScene(runtime);
//
// Registers the scene's asset loaders and prefab types first (scene_assets.h, scene_prefab_types.h).
// A file that cannot be loaded is logged and left out; the rest is built. Main thread only.

#include <string_view>
#include <vector>

namespace engine {
class GameObject;
class Runtime;
}  // namespace engine

inline constexpr std::string_view kGameScenePath = "Scenes/Game";
inline constexpr std::string_view kLaunchersPath = "Prefabs/Fireworks/Launchers";

std::vector<engine::GameObject*> LoadGameScene(engine::Runtime& runtime);
