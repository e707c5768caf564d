/*
 * Runs a blast from delay to report. StartExplode launches a routine that waits out the particle
 * start delay, DoExplode then finds the colliders in the circle and passes the blast to their
 * clouds, and the routine raises the result as an event, hit or not. Blasts share one static
 * collider buffer, which is filled and emptied within a single call.
 */
#include "game/fireworks/firework_exploder.h"

#include <algorithm>
#include <span>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/routine/routine_scheduler.h"
#include "game/fireworks/cloud_hit_target.h"
#include "game/flow/game_response.h"

std::array<engine::Collider2D*, FireworkExploder::kMaxColliders> FireworkExploder::_CollderArray{};

FireworkExploder::FireworkExploder(const FireworkExploder& other)
    : Component(other), explosionRadius(other.explosionRadius), explosionDamage(other.explosionDamage) {}

void FireworkExploder::Awake() {
    m_PS = GetComponent<engine::ParticleSystem>();
}

void FireworkExploder::StartExplode(bool callChild, const FireworkExplodeInfo& explodeInfo) {
    if (explosionRadius > 0.0f && explosionDamage > 0.0f) {
        // Radius and damage are passed by value, so changing the fields during the wait does not
        // alter this blast.
        engine::StartRoutine(*this, _StartExplode(explosionRadius, explosionDamage, explodeInfo));
    }
    if (callChild) {
        for (FireworkExploder* exploder : GetComponentsInChildren<FireworkExploder>(false)) {
            // Passing false stops each exploder found from searching its own children again.
            exploder->StartExplode(false, explodeInfo);
        }
    }
}

engine::Routine FireworkExploder::_StartExplode(float radius, float damage, FireworkExplodeInfo explodeInfo) {
    const float delay = m_PS != nullptr ? m_PS->main().startDelay.constant() : 0.0f;
    if (delay > 0.0f) {
        co_await engine::WaitForSeconds{delay};
    }
    // Read after the wait, so the blast lands where the node is now, not where it was spawned.
    const glm::vec3 explodePos = transform()->position();
    bool isHit = false;
    float hitPercent = 0.0f;
    DoExplode(explodePos, radius, damage, isHit, hitPercent);
    auto& event = GameResponse::Firework::onFireworkParticleRealExplode;
    if (event.HasSubscribers()) {
        FireworkParticleRealExplodeArgs args;
        args.position = explodePos;
        args.isHit = isHit;
        args.hitPercent = hitPercent;
        args.explodeInfo = explodeInfo;
        event.Raise(this, &args);
    }
}

void FireworkExploder::DoExplode(const glm::vec3& pos, float radius, float damage, bool& isHit,
                                 float& hitPercent) {
    isHit = false;
    hitPercent = 0.0f;
    // The buffer's size caps the result; colliders beyond it go undamaged.
    const int found = engine::Physics2D::OverlapCircle({pos.x, pos.y}, radius, std::span(_CollderArray));
    if (found <= 0) {
        return;
    }
    float coveredArea = 0.0f;
    for (int i = 0; i < found; ++i) {
        engine::Collider2D* collider = _CollderArray[static_cast<std::size_t>(i)];
        auto* cloud = collider != nullptr ? collider->GetComponent<ICloudHitTarget>() : nullptr;
        if (cloud == nullptr) {
            continue;
        }
        const CloudHitResult result = cloud->OnFireworkHit(pos, radius, damage);
        if (result.isHit) {
            isHit = true;
            const float cell = cloud->HitCellSize();
            coveredArea += static_cast<float>(result.hitCount) * cell * cell;
        }
    }
    if (isHit) {
        // Areas of several clouds are summed and may exceed the circle, hence the clamp. With
        // radius 2 (area about 12.57), 20 damaged cells of size 0.5 cover 5, giving about 0.4.
        hitPercent = std::clamp(coveredArea / (radius * 3.1415927f * radius), 0.0f, 1.0f);
    }
    // Leaves no pointers behind to colliders that may be freed before the next blast.
    std::fill_n(_CollderArray.begin(), found, nullptr);
}
