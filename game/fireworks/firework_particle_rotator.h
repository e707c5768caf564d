#pragma once
// FireworkParticleRotator: spins its object by rotateSpeed (degrees per second per axis) every frame,
// about the object's own axes or the world's. Put on spinning burst copies.

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "game/fireworks/firework_emitter.h"

class FireworkParticleRotator : public engine::Component {
public:
    static constexpr bool kCopyable = true;

    FireworkParticleRotator() = default;
    FireworkParticleRotator(const FireworkParticleRotator& other) = default;

    glm::vec3 rotateSpeed{0.0f};
    Space rotateRelativeTo = Space::Self;

protected:
    void Update() override;
};
