#pragma once
// The game screen's own components that window layouts name, registered with the prefab component
// registry: ComboBubble (bg, lb_combo, lb_multiple, anim), CollectButonColorModifier (alpha,
// targetGraphic), CollectBtnState (videoADKey: Offline | PollLetter | PostCard), CardRotator (front,
// back).
//
// Idempotent; main thread only, before the game's windows are made.

namespace engine {
class ComponentRegistry;
}

void RegisterGameUIPrefabTypes(engine::ComponentRegistry& registry);
