#pragma once
// Registers the game screen's UI component types with the prefab component registry, so the game's
// window templates (assets/UI/Prefabs/Panel_*.json) can name them. Each window's own types are
// registered by a function of its own, called from here.
//
// Idempotent; main thread only; call before window templates are instantiated.

namespace engine {
class ComponentRegistry;
}

void RegisterGameUIPrefabTypes(engine::ComponentRegistry& registry);
