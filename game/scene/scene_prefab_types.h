#pragma once
// Registers the scene's component types with the prefab loader, so the game scene is data
// (assets/Scenes/Game.prefab.json): the UI and camera types of the window framework, the fireworks' and
// clouds' types, and
//   "SpriteRenderer": sprite (a sprite path, scene_assets.h), material (a material path), color,
//       sortingOrder, flipX, flipY
//   "BoxCollider2D": size, offset       "CircleCollider2D": radius, offset
//   "WaterPlane": reflectTexSize, reflectLayers, clipPlaneOffset, reflectRTNameInShader,
//       reflectType ("Once" | "RealTime")
//   "CustomBloom": iterations, blurSpread, downSample, luminanceThreshold, intensity
// Call once at start-up, before loading prefabs (main thread). Calling again changes nothing.

namespace engine {
class ComponentRegistry;
}

void RegisterScenePrefabTypes(engine::ComponentRegistry& registry);
