#pragma once
// AutoAimShoot: after MaxUnHitCount automatic blasts in a row missed every cloud, the next automatic
// launch (of any kind) is aimed at a random intact, on-screen point of a random live cloud. Player
// shots neither count nor reset the run. A component on the shooter manager's object; it listens to
// GameResponse.Firework.onFireworkParticleRealExplode while enabled.
//
// Main thread only.

#include <optional>

#include <glm/vec3.hpp>

#include "engine/core/component.h"
#include "engine/core/subscription.h"

struct FireworkParticleRealExplodeArgs;

class AutoAimShoot : public engine::Component {
public:
    struct AimInfo {
        glm::vec3 targetPos{0.0f};
    };

    int MaxUnHitCount = 1;

    void OnFireworkRealExplode(engine::Object* sender, const FireworkParticleRealExplodeArgs* e);
    // The next automatic launch is to be aimed (when enabled).
    void DoAutoAim();
    // Consumes the aim request: the aim point, or nothing when none was requested or no point was found.
    std::optional<AimInfo> PopAutoAim();
    // A random on-screen intact point of one live cloud picked at random; false and (0, 0, 0) when
    // there is no live cloud or the picked one has no such point.
    bool TryGetAimTargetPos(glm::vec3& targetPos) const;

    int unHitCount() const { return m_UnHitCount; }
    bool shouldAutoAim() const { return m_ShouldAutoAim; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int m_UnHitCount = 0;
    bool m_ShouldAutoAim = false;
    engine::Subscription m_Subscription;
};
