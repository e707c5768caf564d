/*
 * Counts automatic blasts that miss and turns a run of misses into one request for an aimed
 * launch. Explosion events or DoAutoAim raise the request flag, and PopAutoAim consumes it. The
 * subscription lasts from OnEnable to OnDisable, but the count and a flag already raised survive a
 * disable.
 */
#include "game/fireworks/auto_aim_shoot.h"

#include "engine/core/random.h"
#include "game/fireworks/cloud_hit_target.h"
#include "game/flow/game_response.h"

void AutoAimShoot::OnEnable() {
    m_Subscription = GameResponse::Firework::onFireworkParticleRealExplode.Subscribe(
        this, &AutoAimShoot::OnFireworkRealExplode);
}

void AutoAimShoot::OnDisable() {
    m_Subscription.Unsubscribe();
}

void AutoAimShoot::OnFireworkRealExplode(engine::Object* sender, const FireworkParticleRealExplodeArgs* e) {
    (void)sender;
    if (e == nullptr || e->explodeInfo.isPlayerShoot) {
        return;
    }
    if (e->isHit) {
        m_UnHitCount = 0;
        return;
    }
    ++m_UnHitCount;
    // With MaxUnHitCount 3 the third miss in a row raises the flag and the count restarts at 0; a
    // value of 1 or less triggers on each miss.
    if (m_UnHitCount >= MaxUnHitCount) {
        m_UnHitCount = 0;
        if (enabled()) {
            m_ShouldAutoAim = true;
        }
    }
}

void AutoAimShoot::DoAutoAim() {
    if (enabled()) {
        m_ShouldAutoAim = true;
    }
}

std::optional<AutoAimShoot::AimInfo> AutoAimShoot::PopAutoAim() {
    if (!m_ShouldAutoAim) {
        return std::nullopt;
    }
    // Cleared before the search, so a search that finds no point uses up the request too.
    m_ShouldAutoAim = false;
    glm::vec3 point(0.0f);
    if (TryGetAimTargetPos(point)) {
        return AimInfo{point};
    }
    return std::nullopt;
}

bool AutoAimShoot::TryGetAimTargetPos(glm::vec3& targetPos) const {
    targetPos = glm::vec3(0.0f);
    const auto& clouds = CloudHitTargets::All();
    if (clouds.empty()) {
        return false;
    }
    ICloudHitTarget* cloud = clouds[engine::Random::Index(clouds.size())];
    glm::vec3 point(0.0f);
    if (cloud != nullptr && cloud->TryGetAimPosition(point)) {
        targetPos = point;
        return true;
    }
    return false;
}
