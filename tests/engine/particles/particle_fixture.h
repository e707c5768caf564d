#pragma once
// Shared set-up of the particle tests: a runtime with a manual frame step, quiet systems that emit only
// what a test asks for, and a log capture.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/particles/particle_system.h"
#include "engine/particles/particle_world.h"
#include "tests/engine/support/log_capture.h"

namespace particletest {

// An exact binary fraction, so summed frame times carry no rounding.
inline constexpr double kStep = 1.0 / 64.0;

class ParticleTest : public ::testing::Test {
protected:
    engine::Runtime runtime;
    engine::Scene& scene = runtime.scene();

    // A system that does nothing until a test configures it: no emission over time, no bursts, no
    // shape (particles start at the origin moving along +Z), speed 0, lifetime 10 s, not playing.
    engine::ParticleSystem* MakeSystem(const std::string& name = "ps", engine::Transform* parent = nullptr) {
        engine::GameObject* go = scene.CreateGameObject(name, parent);
        go->SetActive(false);
        auto* ps = go->AddComponent<engine::ParticleSystem>();
        engine::MainModule& main = ps->main();
        main.playOnAwake = false;
        main.startLifetime = 10.0f;
        main.startSpeed = 0.0f;
        main.duration = 5.0f;
        main.loop = false;
        ps->emission().rateOverTime = 0.0f;
        ps->shape().enabled = false;
        go->SetActive(true);
        return ps;
    }

    void Frames(int count, double step = kStep) {
        for (int i = 0; i < count; ++i) {
            runtime.Step(step);
        }
    }

    engine::ParticleWorld& World() { return runtime.Service<engine::ParticleWorld>(); }

    std::vector<std::string> Lines() const { return mLog.Lines(); }

private:
    testing_support::LogCapture mLog;
};

}  // namespace particletest
