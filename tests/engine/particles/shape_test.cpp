/*
 * Checks where emission shapes place new particles and which way they send them. A table of shape
 * set-ups runs through one loop, which gives each case a fresh system, emits a batch and hands
 * every particle to the case's check. The remaining tests cover burst spread on a circle and a
 * sphere, and random directions. Emit creates particles at once, so their state is read before any
 * frame moves them; only the circle burst goes through Play and a frame.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include <glm/geometric.hpp>

#include "tests/engine/particles/particle_fixture.h"

namespace {

using particletest::ParticleTest;

using Shapes = ParticleTest;

// 180 / pi. Dividing by it turns degrees into radians.
constexpr float kRadiansToDegrees = 57.2957795131f;

// One row of the table: setUp changes only the settings the case is about and leaves the rest at
// their defaults, and check runs once per particle.
struct ShapeCase {
    std::string name;
    std::function<void(engine::ShapeModule&)> setUp;
    // Checks one particle's start position and (unit) direction.
    std::function<void(const glm::vec3& position, const glm::vec3& direction)> check;
};

TEST_F(Shapes, EachShapeStartsParticlesWhereItsConventionsSay) {
    const float e = 1e-4f;
    const ShapeCase cases[] = {
        {"sphere volume",
         [](engine::ShapeModule& s) {
             s.shapeType = engine::ShapeType::Sphere;
             s.radius = 2.0f;
         },
         [e](const glm::vec3& p, const glm::vec3& d) {
             EXPECT_LE(glm::length(p), 2.0f + e);
             // A particle at the very centre has no outward direction, and normalizing a zero
             // vector would give NaN.
             if (glm::length(p) > e) {
                 EXPECT_NEAR(glm::dot(glm::normalize(p), d), 1.0f, e) << "straight out";
             }
         }},
        {"sphere surface",
         [](engine::ShapeModule& s) {
             s.shapeType = engine::ShapeType::Sphere;
             s.radius = 2.0f;
             // Zero thickness leaves only the outer surface, so the check can demand a distance of
             // exactly 2 instead of at most 2.
             s.radiusThickness = 0.0f;
         },
         [e](const glm::vec3& p, const glm::vec3&) { EXPECT_NEAR(glm::length(p), 2.0f, e); }},
        {"hemisphere", [](engine::ShapeModule& s) { s.shapeType = engine::ShapeType::Hemisphere; },
         [e](const glm::vec3& p, const glm::vec3& d) {
             EXPECT_GE(p.z, -e);
             EXPECT_GE(d.z, -e);
         }},
        {"cone",
         [](engine::ShapeModule& s) {
             s.shapeType = engine::ShapeType::Cone;
             s.angle = 30.0f;
             s.radius = 1.0f;
         },
         [e](const glm::vec3& p, const glm::vec3& d) {
             EXPECT_NEAR(p.z, 0.0f, e);
             EXPECT_LE(glm::length(p), 1.0f + e);
             // The direction has unit length, so d.z is the cosine of its angle to the +Z axis.
             // Rounding can push it just above 1, where acos returns NaN, hence the min.
             EXPECT_LE(std::acos(std::min(1.0f, d.z)) * kRadiansToDegrees, 30.0f + 0.01f);
         }},
        {"cone turned up the screen",
         [](engine::ShapeModule& s) {
             s.shapeType = engine::ShapeType::Cone;
             s.angle = 10.0f;
             // Turning by -90 degrees about X takes the cone's +Z axis to +Y, so the base lies in
             // the plane y = 0.
             s.rotation = {-90.0f, 0.0f, 0.0f};
         },
         [e](const glm::vec3& p, const glm::vec3& d) {
             EXPECT_NEAR(p.y, 0.0f, e);
             EXPECT_GE(d.y, std::cos(10.0f / kRadiansToDegrees) - e);
         }},
        {"quarter circle",
         [](engine::ShapeModule& s) {
             s.shapeType = engine::ShapeType::Circle;
             // The arc runs from +X towards +Y, so a quarter of it stays where x and y are both
             // non-negative.
             s.arc = 90.0f;
         },
         [e](const glm::vec3& p, const glm::vec3& d) {
             EXPECT_NEAR(p.z, 0.0f, e);
             EXPECT_GE(p.x, -e);
             EXPECT_GE(p.y, -e);
             EXPECT_NEAR(d.z, 0.0f, e);
             if (glm::length(p) > e) {
                 EXPECT_NEAR(glm::dot(glm::normalize(p), d), 1.0f, e);
             }
         }},
        {"scaled circle",
         [](engine::ShapeModule& s) {
             s.shapeType = engine::ShapeType::Circle;
             // Only rim points satisfy the ellipse equation with equality; points from the inside
             // would give less than 1.
             s.radiusThickness = 0.0f;
             s.scale = {3.0f, 4.0f, 7.0f};
         },
         [e](const glm::vec3& p, const glm::vec3&) {
             EXPECT_NEAR((p.x / 3.0f) * (p.x / 3.0f) + (p.y / 4.0f) * (p.y / 4.0f), 1.0f, 1e-3f)
                 << "an ellipse";
         }},
        {"edge",
         [](engine::ShapeModule& s) {
             s.shapeType = engine::ShapeType::Edge;
             // For an edge the radius is half the length, so x runs from -3 to 3.
             s.radius = 3.0f;
         },
         [e](const glm::vec3& p, const glm::vec3& d) {
             EXPECT_LE(std::abs(p.x), 3.0f + e);
             EXPECT_NEAR(p.y, 0.0f, e);
             EXPECT_NEAR(d.y, 1.0f, e);
         }},
        {"edge spherized",
         [](engine::ShapeModule& s) {
             s.shapeType = engine::ShapeType::Edge;
             s.radius = 3.0f;
             // Moving the edge off the origin keeps p from being zero. It also shows that
             // spherized directions point away from the system's origin: from the edge's own
             // centre they would run along X.
             s.position = {0.0f, -1.0f, 0.0f};
             s.sphericalDirectionAmount = 1.0f;
         },
         [e](const glm::vec3& p, const glm::vec3& d) {
             EXPECT_NEAR(glm::dot(glm::normalize(p), d), 1.0f, e);
         }},
        {"box",
         [](engine::ShapeModule& s) {
             s.shapeType = engine::ShapeType::Box;
             // The scale gives full side lengths, so the half extents are 1, 2 and 3.
             s.scale = {2.0f, 4.0f, 6.0f};
         },
         [e](const glm::vec3& p, const glm::vec3& d) {
             EXPECT_LE(std::abs(p.x), 1.0f + e);
             EXPECT_LE(std::abs(p.y), 2.0f + e);
             EXPECT_LE(std::abs(p.z), 3.0f + e);
             EXPECT_NEAR(d.z, 1.0f, e);
         }},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        engine::ParticleSystem* ps = MakeSystem();
        // At speed 1 the start velocity is the unit direction, which is what the checks receive as
        // their second argument.
        ps->main().startSpeed = 1.0f;
        ps->shape().enabled = true;
        c.setUp(ps->shape());
        ps->Emit(300);
        // Without this an empty system would pass, as the loop below would check nothing.
        ASSERT_EQ(ps->particleCount(), 300);
        for (const engine::Particle& p : ps->particles()) {
            c.check(p.position, p.velocity);
            EXPECT_NEAR(glm::length(p.velocity), 1.0f, 1e-4f);
        }
        engine::DestroyImmediate(ps->gameObject());
    }
}

TEST_F(Shapes, BurstSpreadPlacesABurstEvenlyAroundTheArc) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->shape().enabled = true;
    ps->shape().shapeType = engine::ShapeType::Circle;
    ps->shape().radiusThickness = 0.0f;
    ps->shape().arcMode = engine::ArcMode::BurstSpread;
    // Eight particles at time 0 share the full circle, so neighbours are 360 / 8 = 45 degrees
    // apart.
    ps->emission().SetBursts({{0.0f, 8.0f}});
    ps->Play();
    Frames(1);
    ASSERT_EQ(ps->particleCount(), 8);
    for (int i = 0; i < 8; ++i) {
        const glm::vec3 p = ps->particles()[static_cast<std::size_t>(i)].position;
        // Relies on particles being stored in the order they were emitted: particle 2 is at 90
        // degrees, which is (0, 1).
        const float angle = static_cast<float>(i) * 45.0f / kRadiansToDegrees;
        EXPECT_NEAR(p.x, std::cos(angle), 1e-5f) << "particle " << i;
        EXPECT_NEAR(p.y, std::sin(angle), 1e-5f) << "particle " << i;
    }
}

TEST_F(Shapes, BurstSpreadCoversASphereEvenly) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->shape().enabled = true;
    ps->shape().shapeType = engine::ShapeType::Sphere;
    ps->shape().radiusThickness = 0.0f;
    ps->shape().arcMode = engine::ArcMode::BurstSpread;
    ps->Emit(200);
    // Evenly spread points have no near neighbours: the closest pair is far apart for 200 points.
    float closest = 10.0f;
    for (const engine::Particle& a : ps->particles()) {
        for (const engine::Particle& b : ps->particles()) {
            // Compares addresses, since a particle's distance to itself is zero and would always
            // win.
            if (&a != &b) {
                closest = std::min(closest, glm::length(a.position - b.position));
            }
        }
    }
    // On a unit sphere each of 200 points has about 0.063 of area, a patch roughly 0.25 wide.
    // Independent random points would leave around a hundred pairs closer than 0.15.
    EXPECT_GT(closest, 0.15f);
}

TEST_F(Shapes, RandomDirectionAmountBendsDirectionsAway) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().startSpeed = 1.0f;
    ps->shape().enabled = true;
    ps->shape().shapeType = engine::ShapeType::Edge;
    // An edge of no length sends everything along +Y from one point, so a downward velocity can
    // only come from the random share.
    ps->shape().radius = 0.0f;
    ps->shape().randomDirectionAmount = 1.0f;
    ps->Emit(100);
    int downwards = 0;
    for (const engine::Particle& p : ps->particles()) {
        downwards += p.velocity.y < 0.0f ? 1 : 0;
    }
    // About half of the 100 should point down. With a standard deviation of 5, the bound of 20 is
    // six deviations away from chance failure.
    EXPECT_GT(downwards, 20) << "fully random directions go every way";
}

}  // namespace
