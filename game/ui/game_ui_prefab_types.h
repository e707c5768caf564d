#pragma once
// Registers the component types of the game screen's window layouts with the prefab loader: one call
// per group of windows. Idempotent; main thread only, before the windows are created.

namespace engine {
class ComponentRegistry;
}

void RegisterGameUIPrefabTypes(engine::ComponentRegistry& registry);
