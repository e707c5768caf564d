#pragma once
// PrefabParticleSystem: the engine's ParticleSystem as launcher prefabs describe it. Registered under
// the prefab type name "ParticleSystem" (fireworks_prefab_types.h); it is a ParticleSystem in every
// other respect (GetComponent<engine::ParticleSystem> finds it, copies stay of this type).
//
// Each module is one field of the component, an object of the module's settings (a setting left out
// keeps the module's default):
//   "main":      duration, loop, startDelay, startLifetime, startSpeed, startSize, startRotation
//                (MinMaxCurve), startColor (MinMaxGradient), gravityModifier, simulationSpace
//                ("Local"/"World"), simulationSpeed, useUnscaledTime, playOnAwake, maxParticles
//   "emission":  enabled, rateOverTime, bursts: [{time, count, cycleCount, repeatInterval, probability}]
//   "shape":     enabled, shapeType (Sphere, Hemisphere, Cone, Circle, Edge, Box), radius,
//                radiusThickness, angle, arc, arcMode (Random, BurstSpread), position, rotation, scale,
//                sphericalDirectionAmount, randomDirectionAmount
//   "colorOverLifetime": enabled, color (Gradient)     "sizeOverLifetime": enabled, size
//   "velocityOverLifetime": enabled, x, y, z, space     "limitVelocityOverLifetime": enabled, limit,
//                dampen, drag
//   "trails":    enabled, ratio, lifetime, widthOverTrail, sizeAffectsWidth, inheritParticleColor,
//                colorOverTrail (Gradient)
//   "renderer":  enabled, renderMode (Billboard, StretchedBillboard), lengthScale, velocityScale,
//                sortingLayer, sortingOrder, material, trailMaterial (Material)
// Value forms: MinMaxCurve: a number (constant), [a, b] (random between constants) or
// {"curve": [[time, value], ...], "multiplier": m} (over the life or cycle); colours "#RRGGBB[AA]" or
// [r, g, b, a]; MinMaxGradient: a colour, [colour, colour] (random between), or {"gradient": Gradient,
// "random": bool}; Gradient: {"colors": [[colour, time], ...], "alphas": [[alpha, time], ...], "mode":
// "Blend"/"Fixed"}; Material: {"name", "shader" (a shader name, "Particles/ColorMultiplierAdditive"),
// "texture" (a resource path, bound to _MainTex), "properties": {name: number or [x, y, z, w]}}.
// Without a GL device the material has no shader and no texture but keeps its properties.

#include "engine/particles/particle_system.h"

class PrefabParticleSystem : public engine::ParticleSystem {
public:
    PrefabParticleSystem() = default;
    PrefabParticleSystem(const PrefabParticleSystem& other) = default;

    void SetMain(const engine::MainModule& value) { main() = value; }
    void SetEmission(const engine::EmissionModule& value) { emission() = value; }
    void SetShape(const engine::ShapeModule& value) { shape() = value; }
    void SetColorOverLifetime(const engine::ColorOverLifetimeModule& value) { colorOverLifetime() = value; }
    void SetSizeOverLifetime(const engine::SizeOverLifetimeModule& value) { sizeOverLifetime() = value; }
    void SetVelocityOverLifetime(const engine::VelocityOverLifetimeModule& value) {
        velocityOverLifetime() = value;
    }
    void SetLimitVelocityOverLifetime(const engine::LimitVelocityOverLifetimeModule& value) {
        limitVelocityOverLifetime() = value;
    }
    void SetTrails(const engine::TrailModule& value) { trails() = value; }
    void SetRenderer(const engine::RendererModule& value) { renderer() = value; }
};
