#pragma once
// Registers the fireworks' component types with the prefab loader, so launcher templates can be kept
// as data (assets/Prefabs/Fireworks/emitter_<Name>.prefab.json):
//   "FireworkEmitterController": controlByPlayer, startSpeed_PlayerShoot, maxPressTime, startAngle,
//       startSpeed ([min, max] or {"min", "max"}), gravity, fireworks: [{target: "#path",
//       fireTime, bRotate, rotateSpeed, rotateSpace: "Self"/"World"}], trail: {target, startTime,
//       endTime}
//   "FireworkExploder": explosionRadius, explosionDamage
//   "FireworkParticleRotator": rotateSpeed, rotateRelativeTo
//   "ParticleSystem": PrefabParticleSystem (prefab_particle_system.h)
// Call once at start-up, before loading prefabs (main thread).

namespace engine {
class ComponentRegistry;
}

void RegisterFireworksPrefabTypes(engine::ComponentRegistry& registry);
