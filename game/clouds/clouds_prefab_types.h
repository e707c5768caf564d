#pragma once
// Registers the clouds' component types with the prefab loader, so cloud templates and the target
// areas can be kept as data (assets/Prefabs/Cloud/cloud1.prefab.json, the game scene):
//   "CloudSprite": pixelSizePerGrid, Hp, minAlpha, maxAlpha, moveCurve (an animation curve)
//   "ColorRampCreator": colorGradient: [[colour, time], ...]   (colour "#RRGGBB[AA]" or [r, g, b, a])
//   "AreaManager"
//   "Area": id
// Call once at start-up, before loading prefabs (main thread). Calling again changes nothing.

namespace engine {
class ComponentRegistry;
}

void RegisterCloudsPrefabTypes(engine::ComponentRegistry& registry);
