#pragma once
// The cloud side as the fireworks see it. A firework blast finds colliders with a circle-overlap query
// and hands each one's ICloudHitTarget the blast; auto-aim asks a live target for a point to aim at.
// The clouds (CloudSprite) implement the interface on the object that carries their collider and keep
// themselves in CloudHitTargets while they are live (spawned and not yet burnt through); tests put
// doubles in their place.
//
// Contracts: main thread only. A target in CloudHitTargets must remove itself before it is freed.

#include <vector>

#include <glm/vec3.hpp>

// What one blast did to one cloud.
struct CloudHitResult {
    bool isHit = false;  // at least one cell was damaged
    int hitCount = 0;    // cells damaged
};

class ICloudHitTarget {
public:
    // One blast at worldPos with a radius in world units. `damage` is the blast's own damage; the
    // cloud divides it by its thickness. A finished cloud reports no hit.
    virtual CloudHitResult OnFireworkHit(const glm::vec3& worldPos, float radius, float damage) = 0;
    // The unscaled world size of one cell; a hit's covered area is hitCount x this squared.
    virtual float HitCellSize() const = 0;
    // A random intact point of the cloud that is on screen; false (and worldPos untouched) when none.
    virtual bool TryGetAimPosition(glm::vec3& worldPos) const = 0;

protected:
    ~ICloudHitTarget() = default;
};

// The live clouds, in the order they became live (CloudSprite.AllClouds).
class CloudHitTargets {
public:
    // Null and a target already present are ignored.
    static void Add(ICloudHitTarget* target);
    static void Remove(ICloudHitTarget* target);
    static void Clear() { List().clear(); }
    static const std::vector<ICloudHitTarget*>& All() { return List(); }

private:
    static std::vector<ICloudHitTarget*>& List();
};
