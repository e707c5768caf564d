#pragma once
// ParticleWorld: the runtime service that advances every enabled particle system once per frame and
// hands their draws to cameras.
//
//   auto& particles = runtime.Service<engine::ParticleWorld>();   // made on first use
//   particles.gravity = {0.0f, -9.8f, 0.0f};
//   particles.AppendDraws(drawList, cameraView.view, cameraView.cullingMask);   // by hand, or
//   ... the runtime's Rendering draws them for every camera (ParticleWorld is one of its draw sources)
//
// Contracts:
// - Systems register themselves while enabled on an active object (ParticleSystem::OnEnable).
// - Every frame, in the late-update phase after the components' LateUpdate, each registered system is
//   advanced by the frame's scaled step (unscaled for systems with useUnscaledTime), in the order the
//   systems were enabled. So particles follow whatever moved their emitters during the frame.
// - AppendDraws adds the draws of every system whose object's layer is in the culling mask, in the
//   same order; the meshes stay valid until the next AppendDraws of the same system.
// - Main thread only.

#include <cstdint>
#include <vector>

#include <glm/mat4x4.hpp>
#include <glm/vec3.hpp>

#include "engine/core/runtime.h"
#include "engine/core/subscription.h"
#include "engine/render/rendering.h"

namespace engine {

class DrawList;
class ParticleSystem;

class ParticleWorld final : public RuntimeService, public DrawSource {
public:
    // The late-update order of the simulation step (after late-update callbacks of order below it).
    static constexpr int kSimulationOrder = 100;

    explicit ParticleWorld(Runtime& runtime);
    ~ParticleWorld() override;
    ParticleWorld(const ParticleWorld&) = delete;
    ParticleWorld& operator=(const ParticleWorld&) = delete;

    // World units per second squared; each system scales it by its gravityModifier.
    glm::vec3 gravity{0.0f, -9.81f, 0.0f};

    // Advances every registered system by these steps (the frame callback passes the runtime's).
    void Simulate(double scaledDelta, double unscaledDelta);
    void AppendDraws(DrawList& list, const glm::mat4& view, std::uint32_t cullingMask = ~std::uint32_t{0});
    // The runtime's Rendering draws the particles for every camera through this.
    void AppendDraws(DrawList& list, const Camera& camera) override;

    std::size_t systemCount() const { return mSystems.size(); }
    // Live particles of every registered system.
    int particleCount() const;

private:
    friend class ParticleSystem;
    void Add(ParticleSystem& system);
    void Remove(ParticleSystem& system);

    Runtime& mRuntime;
    Rendering& mRendering;
    std::vector<ParticleSystem*> mSystems;
    Subscription mTick;
};

}  // namespace engine
