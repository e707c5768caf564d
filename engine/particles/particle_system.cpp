// ParticleSystem: play control, lifecycle and the read-outs. Emission and motion are in
// particle_simulation.cpp, trails in particle_trails.cpp, meshes in particle_draw.cpp.
#include "engine/particles/particle_system.h"

#include <algorithm>

#include <glm/vec4.hpp>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/particles/particle_random.h"
#include "engine/particles/particle_world.h"

namespace engine {
namespace {

bool MarkedNotPlayable(const GameObject& go) {
    return go.CompareTag(ParticleSystem::kNotPlayableTag);
}

// Calls visit(ParticleSystem&) for every system on `go` and, recursively, on its descendants that are
// active in the hierarchy (systems on inactive objects are stopped and empty). With skipNotPlayable,
// objects marked not playable are left out together with their subtrees.
template <class Visit>
void VisitTree(GameObject& go, bool skipNotPlayable, Visit& visit) {
    if (!go.activeInHierarchy() || (skipNotPlayable && MarkedNotPlayable(go))) {
        return;
    }
    for (std::size_t i = 0; i < go.componentCount(); ++i) {
        if (auto* system = dynamic_cast<ParticleSystem*>(go.GetComponentAt(i))) {
            visit(*system);
        }
    }
    for (GameObject* child : go.children()) {
        VisitTree(*child, skipNotPlayable, visit);
    }
}

// Applies `visit` to one system or to the tree from its object down. With children, the walk
// starts at the object, so every system on it is visited, not just `self`, and nothing is visited
// when that object is inactive. Without children the active state isn't checked, so visitors that
// need a running system test CanRun themselves.
template <class Visit>
void ForSystems(ParticleSystem& self, bool withChildren, bool skipNotPlayable, Visit&& visit) {
    GameObject* go = self.gameObject();
    if (go == nullptr) {
        return;
    }
    if (!withChildren) {
        if (!(skipNotPlayable && MarkedNotPlayable(*go))) {
            visit(self);
        }
        return;
    }
    VisitTree(*go, skipNotPlayable, visit);
}

}  // namespace

BillboardBasis BillboardBasis::FromView(const glm::mat4& view) {
    // The rows of the view rotation are the camera's axes in world space.
    BillboardBasis basis;
    // glm indexes matrices as [column][row], so a fixed second index reads a row. For a camera
    // looking along +X with +Y up, the first row is (0, 0, 1), which is its right axis in world
    // space.
    basis.right = glm::vec3(view[0][0], view[1][0], view[2][0]);
    basis.up = glm::vec3(view[0][1], view[1][1], view[2][1]);
    return basis;
}

// Only the settings are taken over; the pools, play state and world registration keep their
// defaults, so the copy registers itself in its own OnEnable.
ParticleSystem::ParticleSystem(const ParticleSystem& other) : Component(other), mSettings(other.mSettings) {}

ParticleSystem::~ParticleSystem() {
    if (mWorld != nullptr) {
        mWorld->Remove(*this);
    }
}

bool ParticleSystem::CanRun() const {
    return isActiveAndEnabled();
}

bool ParticleSystem::IsPlayable() const {
    return gameObject() == nullptr || !MarkedNotPlayable(*gameObject());
}

// Walks up through the ancestors, whereas Play only tests objects from its starting point
// downwards. OnEnable needs this because it calls PlaySelf directly, which doesn't look at tags.
bool ParticleSystem::IsPlayableInHierarchy() const {
    for (const GameObject* go = gameObject(); go != nullptr; go = go->parent()) {
        if (MarkedNotPlayable(*go)) {
            return false;
        }
    }
    return true;
}

void ParticleSystem::SetPlayable(bool playable) {
    if (gameObject() != nullptr) {
        gameObject()->SetTag(std::string(playable ? kPlayableTag : kNotPlayableTag));
    }
}

void ParticleSystem::Play(bool withChildren) {
    ForSystems(*this, withChildren, true, [](ParticleSystem& ps) { ps.PlaySelf(); });
}

void ParticleSystem::Pause(bool withChildren) {
    ForSystems(*this, withChildren, false, [](ParticleSystem& ps) {
        if (ps.CanRun()) {
            ps.mPaused = true;
        }
    });
}

void ParticleSystem::Stop(bool withChildren, StopBehavior behavior) {
    ForSystems(*this, withChildren, false, [behavior](ParticleSystem& ps) { ps.StopSelf(behavior); });
}

void ParticleSystem::Clear(bool withChildren) {
    ForSystems(*this, withChildren, false, [](ParticleSystem& ps) { ps.ClearSelf(); });
}

bool ParticleSystem::IsAlive(bool withChildren) const {
    bool alive = false;
    // A paused system still counts, since pausing leaves both mCount and mEmitting alone.
    ForSystems(const_cast<ParticleSystem&>(*this), withChildren, false,
               [&alive](const ParticleSystem& ps) { alive = alive || ps.mCount > 0 || ps.mEmitting; });
    return alive;
}

void ParticleSystem::PlaySelf() {
    if (!CanRun()) {
        return;
    }
    // A pause can also be set on a stopped system. In that case the flag is cleared and control
    // falls through to a fresh start instead of a resume.
    if (mPaused) {
        mPaused = false;
        if (mPlaying) {
            return;  // a resume
        }
    }
    if (mPlaying) {
        return;
    }
    const MainModule& main = mSettings.main;
    // Seeding must come before the start delay is evaluated, because the delay takes the first
    // value from this generator. With a fixed seed the delay then repeats too.
    mRandom.Seed(main.autoRandomSeed ? Random::Generator().NextU64() : main.randomSeed);
    mPlaying = true;
    mEmitting = true;
    mTime = 0.0;
    mRateAccumulator = 0.0;
    mDelayRemaining = std::max(0.0f, main.startDelay.Evaluate(0.0f, mRandom.Value()));
    for (int i = 0; i < mSettings.emission.burstCount(); ++i) {
        // Burst progress starts over with each run, and a negative time is raised to the start of
        // the cycle: -0.5 becomes 0.
        mBursts[static_cast<std::size_t>(i)] =
            BurstState{std::max(0.0, static_cast<double>(mSettings.emission.GetBurst(i).time)), 0};
    }
    mHasLastPosition = false;
}

// Leaves mTime and, unless clearing is asked for, the live particles as they are; PlaySelf resets
// the clock on the next start.
void ParticleSystem::StopSelf(StopBehavior behavior) {
    mPlaying = false;
    mEmitting = false;
    mPaused = false;
    mDelayRemaining = 0.0;
    if (behavior == StopBehavior::StopEmittingAndClear) {
        ClearSelf();
    }
}

void ParticleSystem::ClearSelf() {
    // The pool keeps its storage; slots from mCount on simply stop being live.
    mCount = 0;
}

void ParticleSystem::Emit(int count) {
    if (!CanRun() || count <= 0) {
        return;
    }
    EnsurePools();
    const EmitterFrame frame = CurrentEmitterFrame();
    const StepContext context = MakeStepContext(mWorld != nullptr ? mWorld->gravity : glm::vec3(0.0f));
    // Age 0 and frame fraction 1 place the particles at the end of the frame, with none of their
    // life used up.
    EmitGroup(count, mTime, 0.0f, 1.0f, frame, context, true);
}

void ParticleSystem::OnEnable() {
    if (mWorld == nullptr) {
        mWorld = &gameObject()->scene().runtime().Service<ParticleWorld>();
        mWorld->Add(*this);
    }
    // Registration comes first, so a system that starts here already has its world.
    if (mSettings.main.playOnAwake && IsPlayableInHierarchy()) {
        PlaySelf();
    }
}

void ParticleSystem::OnDisable() {
    StopSelf(StopBehavior::StopEmittingAndClear);
    if (mWorld != nullptr) {
        mWorld->Remove(*this);
        // The null pointer keeps the destructor from removing the system again and lets the next
        // OnEnable register it anew.
        mWorld = nullptr;
    }
}

glm::vec3 ParticleSystem::ToWorld(const glm::vec3& position) const {
    if (mSettings.main.simulationSpace == SimulationSpace::World || transform() == nullptr) {
        return position;
    }
    // The w of 1 makes the object's translation count, not only its rotation and scale.
    return glm::vec3(transform()->localToWorldMatrix() * glm::vec4(position, 1.0f));
}

float ParticleSystem::CurrentSize(const Particle& particle) const {
    const SizeOverLifetimeModule& module = mSettings.sizeOverLifetime;
    if (!module.enabled) {
        return particle.startSize;
    }
    // The random pick comes from the particle's stored seed, not from mRandom, so reading a size
    // never disturbs later emission. A start size of 2 with a curve value of 0.5 gives 1.
    return particle.startSize *
           module.size.Evaluate(particle.NormalizedAge(),
                                particle_random::Pick(particle.seed, particle_random::kSizeOverLifetime));
}

Color ParticleSystem::CurrentColor(const Particle& particle) const {
    const ColorOverLifetimeModule& module = mSettings.colorOverLifetime;
    if (!module.enabled) {
        return particle.startColor;
    }
    return particle.startColor * module.color.Evaluate(particle.NormalizedAge());
}

}  // namespace engine
