#pragma once
// 2-D overlap queries against the colliders of the scene, on a Box2D world owned by the runtime.
//
//   static std::array<engine::Collider2D*, 50> hits;   // a buffer the caller keeps
//   int n = engine::Physics2D::OverlapCircle({x, y}, radius, hits, engine::Physics2D::kDefaultRaycastLayers);
//   for (int i = 0; i < n; ++i) { if (auto* cloud = hits[i]->GetComponent<CloudSprite>()) ... }
//
// Contracts:
// - A collider is found when its shape and the circle overlap or touch (within 1e-5 units). Colliders
//   are tested in the XY plane; Z is ignored.
// - Results go into the caller's buffer, each collider at most once, in the order the broad phase
//   finds them; when more colliders overlap than the buffer holds, the buffer is filled and the rest are
//   left out. The return value is the number written. Entries past it are untouched.
// - Only colliders whose object's layer is in `layerMask` are found. Layer 2 is the ignore-raycast
//   layer, which kDefaultRaycastLayers leaves out.
// - A query allocates nothing on the heap.
// - Main thread only.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/vec2.hpp>

#include "engine/core/runtime.h"
#include "engine/core/subscription.h"

class b2World;

namespace engine {

class Collider2D;

class Physics2DWorld final : public RuntimeService {
public:
    explicit Physics2DWorld(Runtime& runtime);
    ~Physics2DWorld() override;
    Physics2DWorld(const Physics2DWorld&) = delete;
    Physics2DWorld& operator=(const Physics2DWorld&) = delete;

    // See above. A negative or non-finite radius or centre finds nothing.
    int OverlapCircle(const glm::vec2& center, float radius, std::span<Collider2D*> results,
                      std::uint32_t layerMask);

    // Colliders taking part in queries now.
    std::size_t colliderCount() const { return mColliders.size(); }

private:
    friend class Collider2D;
    void Add(Collider2D& collider);
    void Remove(Collider2D& collider);
    b2World& World() { return *mWorld; }
    // Brings every body to its transform; once per frame it also lets Box2D forget the moves.
    void SyncAll();
    void EndFrame();

    std::unique_ptr<b2World> mWorld;
    std::vector<Collider2D*> mColliders;
    Subscription mFrame;
};

class Physics2D {
public:
    static constexpr std::uint32_t kAllLayers = ~std::uint32_t{0};
    static constexpr std::uint32_t kIgnoreRaycastLayer = 2;
    static constexpr std::uint32_t kDefaultRaycastLayers = ~(std::uint32_t{1} << kIgnoreRaycastLayer);

    // The query on the current runtime's world; 0 (logged) without a runtime.
    static int OverlapCircle(const glm::vec2& center, float radius, std::span<Collider2D*> results,
                             std::uint32_t layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
