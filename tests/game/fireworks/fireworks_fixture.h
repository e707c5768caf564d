/*
 * Gives each test its own engine runtime and turns what the firework code announces into plain
 * vectors that the test reads afterwards. SetUp installs the listeners before a test builds
 * anything; the test then makes launchers and clouds, starts shots and calls Run, and the
 * listeners fill the vectors as frames pass. The sound player and the cloud registry are reached
 * through static calls, not through the runtime, so SetUp and TearDown both reset them. The
 * helpers hand out plain pointers, which must not be used once TearDown has dropped the runtime.
 */
#pragma once
// A fresh runtime per case with the fireworks' hubs watched: launch sounds, burst sounds, the two
// explosion events, the player's press events and the pause events are recorded. Helpers build
// launcher templates in code (a root with a FireworkEmitterController and inactive burst nodes) and
// a fake cloud (a circle collider with a recording ICloudHitTarget).

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/core/game_object.h"
#include "engine/core/random.h"
#include "engine/core/runtime.h"
#include "engine/gfx/material.h"
#include "engine/particles/particle_system.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/render/rendering.h"
#include "game/fireworks/cloud_hit_target.h"
#include "game/fireworks/firework_emitter_controller.h"
#include "game/fireworks/firework_exploder.h"
#include "game/fireworks/shooter_manager.h"
#include "game/fireworks/sound_helper.h"
#include "game/flow/game_response.h"

namespace fireworks_test {

// A cloud standing in for CloudSprite: every cell it covers counts `cellsPerHit` until it has none left.
class FakeCloud : public engine::Component, public ICloudHitTarget {
public:
    // The hit is stored before the cell count is looked at, so a shot at an empty cloud still
    // shows up in hits. A hit does not lower cellsPerHit: with the default 1, three hits report
    // one cell each, and a test sets the field to 0 to act out a cloud with nothing left.
    CloudHitResult OnFireworkHit(const glm::vec3& worldPos, float radius, float damage) override {
        hits.push_back({worldPos, radius, damage});
        if (cellsPerHit <= 0) {
            return {};
        }
        return {true, cellsPerHit};
    }
    float HitCellSize() const override { return cellSize; }
    // On false, worldPos keeps the caller's value, so the result has to be checked before the
    // point is used.
    bool TryGetAimPosition(glm::vec3& worldPos) const override {
        if (!hasAimPoint) {
            return false;
        }
        worldPos = aimPoint;
        return true;
    }

    struct Hit {
        glm::vec3 position;
        float radius;
        float damage;
    };
    std::vector<Hit> hits;
    int cellsPerHit = 1;
    float cellSize = 0.1f;
    bool hasAimPoint = true;
    // Not tied to the object's position: a cloud that MakeCloud places elsewhere still answers
    // with this point until the test sets another.
    glm::vec3 aimPoint{0.0f, 10.0f, 0.0f};
};

struct BurstSpec {
    std::string name;
    float fireTime = 1.0f;
    float startDelay = 0.0f;
    float radius = 0.0f;  // exploder blast; 0 = no exploder
    // A damage above 0 is enough to make MakeLauncher add an exploder, even when the radius stays
    // 0.
    float damage = 0.0f;
};

class FireworksTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime = std::make_unique<engine::Runtime>();
        // The fixed seed starts each test at the same point of the random sequence, whatever ran
        // before it.
        engine::Random::Seed(7);
        CloudHitTargets::Clear();
        // The name alone sorts the sounds: one that starts with "fire" counts as a launch,
        // anything else as a burst. The handler captures this, so it must be taken out again
        // before the fixture dies; the old player is kept for that.
        previousPlayer = SoundHelper::SetPlayer([this](std::string_view name, float) {
            (name.substr(0, 4) == "fire" ? shootSounds : burstSounds).emplace_back(name);
        });
        subscriptions.push_back(GameResponse::Firework::onFireworkExplode.Subscribe(
            [this](engine::Object*, const FireworkExplodeArgs* args) {
                // The arguments arrive by pointer and are copied to outlast the call. The time is
                // pushed in the same call, so explodeTimes[i] belongs to explodes[i]; the
                // real-explode pair below works the same way.
                explodes.push_back(*args);
                explodeTimes.push_back(runtime->time().time());
            }));
        subscriptions.push_back(GameResponse::Firework::onFireworkParticleRealExplode.Subscribe(
            [this](engine::Object*, const FireworkParticleRealExplodeArgs* args) {
                realExplodes.push_back(*args);
                realExplodeTimes.push_back(runtime->time().time());
            }));
        subscriptions.push_back(GameResponse::Firework::onPlayerShooterProcess.Subscribe(
            [this](engine::Object*, const PlayerShooterProcessArgs* args) { presses.push_back(*args); }));
        subscriptions.push_back(GameResponse::Firework::onShooterPauseOrResume.Subscribe(
            [this](engine::Object*, const ShooterPauseOrResumeArgs* args) {
                pauses.push_back(args->isPauseState);
            }));
    }

    // The handlers go first, because they read the runtime's clock and write into this object. The
    // registry is emptied before the runtime goes, since MakeCloud gave it plain pointers to
    // components.
    void TearDown() override {
        subscriptions.clear();
        SoundHelper::SetPlayer(std::move(previousPlayer));
        CloudHitTargets::Clear();
        runtime.reset();
    }

    // Steps frames of dt until `seconds` of game time have passed (the last frame is shortened).
    void Run(double seconds, double dt = 1.0 / 60.0) {
        // dt must be above 0, or the loop would never end. Run(0.04) takes two frames of 1/60 s
        // and a last one of about 0.0067 s. The 1e-9 limit keeps a rounding leftover from becoming
        // one more, almost empty frame.
        while (seconds > 1e-9) {
            const double step = seconds < dt ? seconds : dt;
            runtime->Step(step);
            seconds -= step;
        }
    }

    // A particle node under `parent`: inactive, not playing on wake, one burst of 10 particles.
    engine::ParticleSystem* AddNode(engine::GameObject& parent, const std::string& name,
                                    float startDelay = 0.0f, float lifetime = 0.5f) {
        engine::GameObject* node = engine::GameObject::Create(name, parent.transform());
        // Switched off before the particle system is added, so all the settings below are in place
        // before the node is first active.
        node->SetActive(false);
        auto* ps = node->AddComponent<engine::ParticleSystem>();
        ps->main().playOnAwake = false;
        ps->main().loop = false;
        ps->main().duration = 0.2f;
        ps->main().startDelay = startDelay;
        ps->main().startLifetime = lifetime;
        ps->main().maxParticles = 20;
        // With no steady rate the burst is the only source of particles, and the limit of 20
        // leaves room for its 10.
        ps->emission().rateOverTime = 0.0f;
        ps->emission().SetBursts({{0.0f, 10.0f}});
        auto material = std::make_shared<engine::Material>(nullptr);
        material->SetName(name + "_mat");
        material->SetVector("_ColorMultiplier", glm::vec4(1.0f));
        ps->renderer().material = material;
        return ps;
    }

    // A launcher template "emitter_<kind>" at `position` with the given bursts.
    FireworkEmitterController* MakeLauncher(const std::string& kind, const std::vector<BurstSpec>& bursts,
                                            const glm::vec3& position = {0.0f, -10.0f, 0.0f}) {
        engine::GameObject* root = engine::GameObject::Create("emitter_" + kind);
        root->transform()->SetPosition(position);
        // Build the tree first, then add the controller so its Init sees every node.
        root->SetActive(false);
        std::vector<FireworkEmitter> emitters;
        for (const BurstSpec& node : bursts) {
            engine::ParticleSystem* ps = AddNode(*root, node.name, node.startDelay);
            if (node.radius > 0.0f || node.damage > 0.0f) {
                auto* exploder = ps->gameObject()->AddComponent<FireworkExploder>();
                exploder->explosionRadius = node.radius;
                exploder->explosionDamage = node.damage;
            }
            FireworkEmitter emitter;
            emitter.target = ps;
            emitter.fireTime = node.fireTime;
            emitters.push_back(emitter);
        }
        auto* controller = root->AddComponent<FireworkEmitterController>();
        // Filled in while the root is still off, so the controller has its full list when the root
        // goes active.
        controller->fireworks = emitters;
        // Equal ends leave nothing to chance: the angle is 0 and the speed 10, so tests can work
        // with exact numbers.
        controller->startAngle = {0.0f, 0.0f};
        controller->startSpeed = {10.0f, 10.0f};
        root->SetActive(true);
        return controller;
    }

    FakeCloud* MakeCloud(const glm::vec3& position, float radius) {
        engine::GameObject* go = engine::GameObject::Create("cloud");
        go->transform()->SetPosition(position);
        go->AddComponent<engine::CircleCollider2D>(radius);
        auto* cloud = go->AddComponent<FakeCloud>();
        // FakeCloud does not register itself, so it is done here; the lists cleared in SetUp and
        // TearDown keep it from reaching another test.
        CloudHitTargets::Add(cloud);
        return cloud;
    }

    static FireworkMsg Record(const std::string& name, int fireTimeStep) {
        FireworkMsg msg;
        msg.FireworkName = name;
        msg.FireTimeStep = fireTimeStep;
        msg.IsUnLock = true;
        return msg;
    }

    // The launchers in flight (copies), in hierarchy order.
    std::vector<FireworkEmitterController*> Flying() const {
        std::vector<FireworkEmitterController*> out;
        for (auto* c : runtime->scene().FindObjectsOfType<FireworkEmitterController>()) {
            // The search also finds templates that are merely waiting; isFire leaves those out.
            if (c->isFire()) {
                out.push_back(c);
            }
        }
        return out;
    }

    std::unique_ptr<engine::Runtime> runtime;
    SoundHelper::Player previousPlayer;
    std::vector<engine::Subscription> subscriptions;
    std::vector<std::string> shootSounds;
    std::vector<std::string> burstSounds;
    std::vector<FireworkExplodeArgs> explodes;
    std::vector<double> explodeTimes;
    std::vector<FireworkParticleRealExplodeArgs> realExplodes;
    std::vector<double> realExplodeTimes;
    std::vector<PlayerShooterProcessArgs> presses;
    std::vector<bool> pauses;
};

}  // namespace fireworks_test
