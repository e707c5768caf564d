#pragma once
// FireworkExploder: the explosion of a burst node. When its burst is spawned it waits for the node's
// particle start delay (scaled game time), then damages every cloud its blast circle overlaps and
// raises GameResponse.Firework.onFireworkParticleRealExplode with how much of the circle hit cloud.
//
// A node explodes only when both explosionRadius and explosionDamage are greater than 0. Starting with
// callChild also starts every exploder on the node's active descendants and, once more, this one: a
// root exploder with a blast therefore hits twice (kept on purpose: the payouts rely on it).
//
// The wait is a routine on the exploder: if the burst copy is destroyed (or deactivated) before the
// delay ends, nothing happens and no event is raised.
//
// Main thread only.

#include <array>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/routine/routine.h"
#include "game/flow/firework_explode_info.h"

namespace engine {
class Collider2D;
class ParticleSystem;
}  // namespace engine

class FireworkExploder : public engine::Component {
public:
    static constexpr bool kCopyable = true;
    // At most this many overlapping colliders are damaged by one blast.
    static constexpr int kMaxColliders = 50;

    FireworkExploder() = default;
    FireworkExploder(const FireworkExploder& other);

    float explosionRadius = 0.0f;  // world units
    float explosionDamage = 0.0f;

    void StartExplode(bool callChild, const FireworkExplodeInfo& explodeInfo);

    // Damages the clouds overlapping the circle (x, y of pos) and reports whether any cell was hit and
    // the share 0..1 of the circle's area the damaged cells cover.
    static void DoExplode(const glm::vec3& pos, float radius, float damage, bool& isHit, float& hitPercent);

protected:
    void Awake() override;

private:
    engine::Routine _StartExplode(float radius, float damage, FireworkExplodeInfo explodeInfo);

    engine::ParticleSystem* m_PS = nullptr;
    // Shared by every blast; used only inside one DoExplode call and cleared after it.
    static std::array<engine::Collider2D*, kMaxColliders> _CollderArray;
};
