/*
 * Checks how particles move and change with age by stepping systems for a known time and comparing
 * them with closed-form results. Each test sets up modules, starts the system with Play or fills
 * it with Emit, and reads the particles afterwards; Frames advances the runtime, 64 default frames
 * making one second. Stored positions are in the system's simulation space, so tests with a parent
 * transform convert them through ToWorld before comparing. Settings have to be in place before the
 * first frame, because bursts at time 0 fire there.
 */
#include <gtest/gtest.h>

#include <cmath>

#include <glm/geometric.hpp>

#include "engine/core/transform.h"
#include "tests/engine/particles/particle_fixture.h"

namespace {

using particletest::kStep;
using particletest::ParticleTest;

using Simulation = ParticleTest;

// One particle per burst, straight along local +Y from the origin.
void ShootUp(engine::ParticleSystem& ps, float speed) {
    ps.shape().enabled = true;
    ps.shape().shapeType = engine::ShapeType::Edge;
    // A zero-length edge collapses to the origin, so start point and direction hold nothing random
    // and can be compared with a formula.
    ps.shape().radius = 0.0f;
    ps.main().startSpeed = speed;
    ps.emission().SetBursts({{0.0f, 1.0f}});
}

TEST_F(Simulation, GravityFollowsTheBallisticFormulaAtAnyFrameRate) {
    struct Case {
        double step;
        int frames;
    };
    // Each case adds up to one second. Adding velocity once per step would miss by about 19.62 / 2
    // / 8 = 1.2 units in the eight-frame case, so the movement has to be exact within a step.
    const Case cases[] = {{1.0 / 64.0, 64}, {1.0 / 8.0, 8}, {1.0 / 45.0, 45}};
    World().gravity = {0.0f, -9.81f, 0.0f};
    for (const Case& c : cases) {
        engine::ParticleSystem* ps = MakeSystem();
        ps->main().simulationSpace = engine::SimulationSpace::World;
        // Doubles the world's 9.81, which gives the 19.62 in the formulas below.
        ps->main().gravityModifier = 2.0f;
        ShootUp(*ps, 5.0f);
        ps->transform()->SetPosition({3.0f, 1.0f, 0.0f});
        ps->Play();
        Frames(c.frames, c.step);
        ASSERT_EQ(ps->particleCount(), 1);
        // The particle is born at the very start of the first frame, so its age is the full time
        // stepped.
        const double t = c.step * c.frames;
        const engine::Particle& p = ps->particles()[0];
        // At t = 1 this is 1 + 5 - 9.81 = -3.81, where the leading 1 is the emitter's height.
        EXPECT_NEAR(p.position.y, 1.0 + 5.0 * t - 0.5 * 19.62 * t * t, 1e-4) << "step " << c.step;
        EXPECT_NEAR(p.position.x, 3.0, 1e-6);
        EXPECT_NEAR(p.velocity.y, 5.0 - 19.62 * t, 1e-4);
        // Takes the system away before the next case steps the same runtime.
        engine::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(Simulation, GravityPointsDownTheWorldEvenForARotatedLocalSystem) {
    World().gravity = {0.0f, -10.0f, 0.0f};
    engine::GameObject* parent = scene.CreateGameObject("parent");
    parent->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    // Rotation and scale both have to be undone when gravity enters local space. Otherwise the
    // particle would fall sideways, or twice as far as it should.
    parent->transform()->SetLocalScale(glm::vec3(2.0f));
    engine::ParticleSystem* ps = MakeSystem("ps", parent->transform());
    ps->main().gravityModifier = 1.0f;
    // With no start speed gravity is the only thing that moves the particle: 0.5 * 10 * 1 = 5
    // units in one second.
    ShootUp(*ps, 0.0f);
    ps->Play();
    Frames(64);
    const glm::vec3 world = ps->ToWorld(ps->particles()[0].position);
    EXPECT_NEAR(world.x, 0.0f, 1e-4);
    EXPECT_NEAR(world.y, -5.0f, 1e-4) << "half g t^2 in world units";
}

TEST_F(Simulation, LocalParticlesMoveWithTheirParentWorldParticlesStay) {
    engine::GameObject* parent = scene.CreateGameObject("launcher");
    engine::ParticleSystem* local = MakeSystem("local", parent->transform());
    engine::ParticleSystem* world = MakeSystem("world", parent->transform());
    world->main().simulationSpace = engine::SimulationSpace::World;
    for (engine::ParticleSystem* ps : {local, world}) {
        ps->emission().SetBursts({{0.0f, 1.0f}});
        ps->Play();
    }
    Frames(1);
    // Both particles were born at the origin in the first frame. The local one keeps its local
    // position and is carried along; the world one no longer depends on the parent.
    parent->transform()->SetPosition({10.0f, 4.0f, 0.0f});
    Frames(1);
    // Exact comparison works because neither particle has any velocity, so nothing is integrated.
    EXPECT_EQ(local->ToWorld(local->particles()[0].position), glm::vec3(10.0f, 4.0f, 0.0f));
    EXPECT_EQ(world->ToWorld(world->particles()[0].position), glm::vec3(0.0f));
}

TEST_F(Simulation, WorldSpaceEmissionSpreadsAlongTheEmittersPathInAFrame) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().simulationSpace = engine::SimulationSpace::World;
    ps->main().loop = true;
    ps->emission().rateOverTime = 640.0f;  // 10 per frame
    ps->Play();
    Frames(1);
    // Drops what was emitted while the emitter stood still, so the count and range below cover
    // only the frame in which it moved.
    ps->Clear();
    ps->transform()->SetPosition({1.0f, 0.0f, 0.0f});
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 10);
    float low = 10.0f;
    float high = -10.0f;
    for (const engine::Particle& p : ps->particles()) {
        low = std::min(low, p.position.x);
        high = std::max(high, p.position.x);
    }
    // The ten particles fall due at tenths of the frame, 0.1 to 1.0, and the emitter moves one
    // unit in it, so x takes the same values.
    EXPECT_NEAR(low, 0.1f, 1e-5) << "the first one was due a tenth into the move";
    EXPECT_NEAR(high, 1.0f, 1e-5);
}

TEST_F(Simulation, WorldSpaceStartVelocityFollowsTheEmittersRotation) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().simulationSpace = engine::SimulationSpace::World;
    ShootUp(*ps, 3.0f);
    // Turning by -90 degrees about Z takes +Y to +X. In world space the stored velocity is already
    // turned, so no ToWorld is needed below.
    ps->transform()->SetEulerAngles({0.0f, 0.0f, -90.0f});
    ps->Play();
    Frames(1);
    const glm::vec3 v = ps->particles()[0].velocity;
    EXPECT_NEAR(v.x, 3.0f, 1e-5);
    EXPECT_NEAR(v.y, 0.0f, 1e-5);
}

TEST_F(Simulation, ColourAndSizeOverLifetimeAtKeyPoints) {
    engine::ParticleSystem* ps = MakeSystem();
    // With a lifetime of one second the age in seconds equals the fraction of life at which
    // gradients and curves are read.
    ps->main().startLifetime = 1.0f;
    ps->main().startSize = 2.0f;
    ps->main().startColor = engine::Color(1.0f, 1.0f, 1.0f, 0.5f);
    ps->emission().SetBursts({{0.0f, 1.0f}});
    ps->colorOverLifetime().enabled = true;
    // Colour and alpha have separate keys: red fades to blue over the whole life, while alpha
    // holds 1 until half-way and then falls to 0.
    ps->colorOverLifetime().color = engine::Gradient({{{1, 0, 0, 1}, 0.0f}, {{0, 0, 1, 1}, 1.0f}},
                                                     {{1.0f, 0.0f}, {1.0f, 0.5f}, {0.0f, 1.0f}});
    ps->sizeOverLifetime().enabled = true;
    ps->sizeOverLifetime().size =
        engine::MinMaxCurve(1.0f, engine::ParticleCurve{{0.0f, 0.0f}, {0.25f, 1.0f}, {1.0f, 0.5f}});
    ps->Play();
    struct Point {
        int frames;  // total frames when checked: the particle's age in 64ths
        engine::Color color;
        float size;
    };
    // Expected values are start values times the modules' values. At 48 frames the age is 0.75:
    // alpha is 0.5 * 0.5 = 0.25, and the size factor is 1 - 0.5 * (0.5 / 0.75) = 0.667, giving
    // 1.333.
    const Point points[] = {
        {16, {0.75f, 0.0f, 0.25f, 0.5f}, 2.0f},
        {32, {0.5f, 0.0f, 0.5f, 0.5f}, 2.0f * (1.0f - 0.5f * (0.25f / 0.75f))},
        {48, {0.25f, 0.0f, 0.75f, 0.25f}, 2.0f * (1.0f - 0.5f * (0.5f / 0.75f))},
    };
    int done = 0;
    for (const Point& point : points) {
        // The points hold totals, so only the frames since the previous point are run; the rows
        // must be in rising order.
        Frames(point.frames - done);
        done = point.frames;
        const engine::Particle& p = ps->particles()[0];
        const engine::Color c = ps->CurrentColor(p);
        EXPECT_NEAR(c.r, point.color.r, 1e-5) << "at age " << p.age;
        EXPECT_NEAR(c.g, point.color.g, 1e-5);
        EXPECT_NEAR(c.b, point.color.b, 1e-5);
        EXPECT_NEAR(c.a, point.color.a, 1e-5);
        EXPECT_NEAR(ps->CurrentSize(p), point.size, 1e-5) << "at age " << p.age;
    }
}

TEST_F(Simulation, DragAndSpeedLimitSlowParticlesDown) {
    engine::ParticleSystem* dragged = MakeSystem("drag");
    ShootUp(*dragged, 4.0f);
    dragged->limitVelocityOverLifetime().enabled = true;
    // Far above the start speed, so the limit never acts and only drag slows this particle.
    dragged->limitVelocityOverLifetime().limit = 1000.0f;
    dragged->limitVelocityOverLifetime().drag = 1.0f;
    engine::ParticleSystem* capped = MakeSystem("cap");
    ShootUp(*capped, 4.0f);
    capped->limitVelocityOverLifetime().enabled = true;
    capped->limitVelocityOverLifetime().limit = 1.5f;
    engine::ParticleSystem* softened = MakeSystem("soft");
    ShootUp(*softened, 4.0f);
    softened->limitVelocityOverLifetime().enabled = true;
    softened->limitVelocityOverLifetime().limit = 1.0f;
    // Removes half of the speed above the limit at each interval, here starting from an excess of
    // 4 - 1 = 3.
    softened->limitVelocityOverLifetime().dampen = 0.5f;
    for (auto* ps : {dragged, capped, softened}) {
        ps->Play();
    }
    Frames(64);
    // Drag of 1 per second shrinks the speed exponentially, to 4 / e, about 1.47, after one
    // second.
    EXPECT_NEAR(dragged->particles()[0].velocity.y, 4.0f * std::exp(-1.0f), 1e-4);
    EXPECT_NEAR(capped->particles()[0].velocity.y, 1.5f, 1e-5);
    // Half the excess goes every 1/30 s: after one second 3 * 0.5^30 is left.
    EXPECT_NEAR(softened->particles()[0].velocity.y, 1.0f + 3.0f * std::pow(0.5f, 30.0f), 1e-5);
}

TEST_F(Simulation, VelocityOverLifetimeMovesWithoutChangingTheParticlesOwnVelocity) {
    engine::GameObject* parent = scene.CreateGameObject("parent");
    parent->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    engine::ParticleSystem* local = MakeSystem("local", parent->transform());
    engine::ParticleSystem* world = MakeSystem("world", parent->transform());
    for (engine::ParticleSystem* ps : {local, world}) {
        ps->emission().SetBursts({{0.0f, 1.0f}});
        ps->velocityOverLifetime().enabled = true;
        ps->velocityOverLifetime().x = 3.0f;
        ps->Play();
    }
    // Set after Play but before the first frame, so it holds for the particle's whole life.
    world->velocityOverLifetime().space = engine::SimulationSpace::World;
    Frames(64);
    const glm::vec3 a = local->ToWorld(local->particles()[0].position);
    const glm::vec3 b = world->ToWorld(world->particles()[0].position);
    EXPECT_NEAR(a.x, 0.0f, 1e-4);
    EXPECT_NEAR(a.y, 3.0f, 1e-4) << "local +X is world +Y under the turned parent";
    EXPECT_NEAR(b.x, 3.0f, 1e-4);
    EXPECT_NEAR(b.y, 0.0f, 1e-4);
    // The module's velocity is added to the movement only; the particle's own velocity stays at
    // its start value of zero.
    EXPECT_EQ(local->particles()[0].velocity, glm::vec3(0.0f));
}

TEST_F(Simulation, StartValuesPickedBetweenTwoConstantsStayInRange) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().startLifetime = engine::MinMaxCurve(1.0f, 2.0f);
    ps->main().startSize = engine::MinMaxCurve(0.5f, 1.5f);
    ps->main().startSpeed = engine::MinMaxCurve(3.0f, 4.0f);
    ps->main().startRotation = engine::MinMaxCurve(-90.0f, 90.0f);
    ps->main().startColor = engine::MinMaxGradient(engine::Color(1, 0, 0, 1), engine::Color(0, 0, 1, 1));
    ps->Emit(200);
    float lowSize = 10.0f;
    float highSize = 0.0f;
    for (const engine::Particle& p : ps->particles()) {
        EXPECT_GE(p.startLifetime, 1.0f);
        EXPECT_LT(p.startLifetime, 2.0f);
        // The speed is recomputed from a vector and may be off by rounding, so it gets some slack
        // that the directly stored lifetime does not need.
        EXPECT_GE(glm::length(p.velocity), 3.0f - 1e-5f);
        EXPECT_LT(glm::length(p.velocity), 4.0f + 1e-5f);
        EXPECT_GE(p.rotation, -90.0f);
        EXPECT_LT(p.rotation, 90.0f);
        // Red and blue are mixed with one shared pick t, as 1 - t and t, so they add up to 1. A
        // separate pick per channel would break this.
        EXPECT_NEAR(p.startColor.r + p.startColor.b, 1.0f, 1e-5);
        lowSize = std::min(lowSize, p.startSize);
        highSize = std::max(highSize, p.startSize);
    }
    EXPECT_GE(lowSize, 0.5f);
    EXPECT_LT(highSize, 1.5f);
    // The chance that 200 even picks all miss the lowest tenth of the range is 0.9^200, below one
    // in a billion.
    EXPECT_LT(lowSize, 0.6f) << "the picks spread over the range";
    EXPECT_GT(highSize, 1.4f);
}

}  // namespace
