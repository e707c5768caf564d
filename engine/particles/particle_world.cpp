#include "engine/particles/particle_world.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "engine/render/camera.h"

namespace engine {

ParticleWorld::ParticleWorld(Runtime& runtime) : mRuntime(runtime), mRendering(Rendering::Of(runtime)) {
    // Rendering exists before this service is added, so it is torn down after it.
    mRendering.Register(*this);
    mTick = runtime.AddPhaseCallback(
        FramePhase::LateUpdate,
        [this] { Simulate(mRuntime.time().deltaTime(), mRuntime.time().unscaledDeltaTime()); },
        kSimulationOrder);
}

ParticleWorld::~ParticleWorld() {
    mRendering.Unregister(*this);
    for (ParticleSystem* system : mSystems) {
        system->mWorld = nullptr;
    }
}

void ParticleWorld::Add(ParticleSystem& system) {
    mSystems.push_back(&system);
}

void ParticleWorld::Remove(ParticleSystem& system) {
    // Order is kept: it is the simulation and draw order.
    std::erase(mSystems, &system);
}

void ParticleWorld::Simulate(double scaledDelta, double unscaledDelta) {
    // Advance never runs game code, so the list cannot change during the pass.
    for (ParticleSystem* system : mSystems) {
        const double delta = system->main().useUnscaledTime ? unscaledDelta : scaledDelta;
        system->Advance(static_cast<float>(delta), gravity);
    }
}

void ParticleWorld::AppendDraws(DrawList& list, const glm::mat4& view, std::uint32_t cullingMask) {
    const BillboardBasis basis = BillboardBasis::FromView(view);
    for (ParticleSystem* system : mSystems) {
        const int layer = system->gameObject()->layer();
        if (layer >= 0 && layer < 32 && (cullingMask & (std::uint32_t{1} << layer)) != 0) {
            system->AppendDraws(list, basis);
        }
    }
}

void ParticleWorld::AppendDraws(DrawList& list, const Camera& camera) {
    AppendDraws(list, camera.worldToCameraMatrix(), camera.cullingMask());
}

int ParticleWorld::particleCount() const {
    int count = 0;
    for (const ParticleSystem* system : mSystems) {
        count += system->particleCount();
    }
    return count;
}

}  // namespace engine
