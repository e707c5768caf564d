/*
 * Checks the meshes that particle systems append to a draw list: quad corners, colours, indices,
 * sorting, layers and trails. A test configures a system, emits particles and calls AppendDraws,
 * either on the system with a billboard basis or on the world with a view matrix, then reads the
 * fixture's list. The list gathers draws over several calls until it is cleared, so the number of
 * meshes in it is part of what is checked. The default basis lays billboards in the XY plane,
 * which lets expected corners be written as plain coordinates.
 */
#include <gtest/gtest.h>

#include <memory>

#include <glm/geometric.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/gfx/draw_list.h"
#include "engine/gfx/material.h"
#include "engine/gfx/mesh.h"
#include "tests/engine/particles/particle_fixture.h"

namespace {

using particletest::ParticleTest;

// Holds two separate materials so that billboard and trail draws can be told apart by pointer, and
// the list that the draws go into.
class Drawing : public ParticleTest {
protected:
    std::shared_ptr<engine::Material> material = std::make_shared<engine::Material>(nullptr);
    std::shared_ptr<engine::Material> trailMaterial = std::make_shared<engine::Material>(nullptr);
    engine::DrawList list;

    // A system with one particle of the given size at the given local position, not moving.
    engine::ParticleSystem* OneParticle(const glm::vec3& at, float size) {
        engine::ParticleSystem* ps = MakeSystem();
        ps->main().startSize = size;
        ps->shape().enabled = true;
        ps->shape().shapeType = engine::ShapeType::Edge;
        // An edge of radius 0 shrinks to a point, so the particle starts exactly at the given
        // position, and speed 0 keeps it there.
        ps->shape().radius = 0.0f;
        ps->shape().position = at;
        ps->renderer().material = material;
        // Emit works without Play, so the particle exists at age 0 before any frame has run.
        ps->Emit(1);
        return ps;
    }

    const engine::Mesh& OnlyMesh() {
        EXPECT_EQ(list.Meshes().size(), 1u);
        return *list.Meshes().front().mesh;
    }
};

// Checks one quad whose vertices begin at index first. Corners go round from bottom left, bottom
// right, top right to top left before any turn, so the second quad of a mesh starts at 4.
void ExpectCorners(const engine::Mesh& mesh, std::size_t first, const glm::vec3 (&corners)[4]) {
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_NEAR(glm::length(mesh.positions[first + i] - corners[i]), 0.0f, 1e-5f) << "corner " << i;
    }
}

TEST_F(Drawing, BillboardsAreSquaresFacingTheCameraTurnedByTheirRotation) {
    engine::ParticleSystem* ps = OneParticle({1.0f, 2.0f, 0.0f}, 2.0f);
    // Set after the helper has emitted, so the first particle keeps rotation 0 and only the second
    // is turned.
    ps->main().startRotation = 90.0f;
    ps->Emit(1);
    ps->renderer().sortingOrder = 7;
    ps->AppendDraws(list, engine::BillboardBasis{});
    const engine::Mesh& mesh = OnlyMesh();
    ASSERT_EQ(mesh.positions.size(), 8u);
    // Size 2 around the centre (1, 2) reaches 1 to each side: x from 0 to 2 and y from 1 to 3.
    ExpectCorners(mesh, 0, {{0, 1, 0}, {2, 1, 0}, {2, 3, 0}, {0, 3, 0}});
    // A counter-clockwise quarter turn moves each corner to the next one's place: corner 0 goes
    // from (0, 1) to (2, 1).
    ExpectCorners(mesh, 4, {{2, 1, 0}, {2, 3, 0}, {0, 3, 0}, {0, 1, 0}});
    EXPECT_EQ(mesh.uvs[2], glm::vec2(1.0f, 1.0f));
    // A quad is two triangles sharing the diagonal from corner 0 to corner 2, and the second quad
    // repeats the pattern with 4 added.
    EXPECT_EQ(mesh.indices, (std::vector<std::uint32_t>{0, 1, 2, 0, 2, 3, 4, 5, 6, 4, 6, 7}));
    const engine::MeshDraw& draw = list.Meshes().front();
    EXPECT_EQ(draw.settings.material, material.get());
    EXPECT_EQ(draw.settings.sortingOrder, 7);
}

TEST_F(Drawing, BillboardsFaceWhateverWayTheCameraLooks) {
    OneParticle({0.0f, 0.0f, 0.0f}, 2.0f);
    // A camera on +X looking back at the origin has world -Z on its right.
    const glm::mat4 view = glm::lookAt(glm::vec3(5, 0, 0), glm::vec3(0), glm::vec3(0, 1, 0));
    World().AppendDraws(list, view);
    // With the camera's right along -Z, the left corners lie at z = 1 and the right ones at z =
    // -1, while up stays +Y.
    ExpectCorners(OnlyMesh(), 0, {{0, -1, 1}, {0, -1, -1}, {0, 1, -1}, {0, 1, 1}});
}

TEST_F(Drawing, LocalSystemsDrawThroughTheirTransformAndColourFollowsLifetime) {
    engine::ParticleSystem* ps = OneParticle({1.0f, 0.0f, 0.0f}, 1.0f);
    // Position and colour both change after the particle was emitted. The transform is applied
    // when drawing, so corner 0 lands at x = 10 + 1 - 0.5 = 10.5, but the start colour was stored
    // at emission and stays white.
    ps->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    ps->main().startColor = engine::Color(0.5f, 1.0f, 1.0f, 1.0f);
    ps->AppendDraws(list, engine::BillboardBasis{});
    const engine::Mesh& mesh = OnlyMesh();
    EXPECT_NEAR(glm::length(mesh.positions[0] - glm::vec3(10.5f, -0.5f, 0.0f)), 0.0f, 1e-5f);
    EXPECT_EQ(mesh.colors[3], engine::Color(1.0f)) << "the colour picked when it was emitted (white)";
}

TEST_F(Drawing, StretchedBillboardsRunAlongTheVelocity) {
    engine::ParticleSystem* ps = OneParticle({0.0f, 0.0f, 0.0f}, 1.0f);
    // Drops the resting particle made by the helper, so the mesh holds only the one emitted below
    // with speed 4.
    ps->Clear();
    ps->main().startSpeed = 4.0f;
    ps->shape().rotation = {0.0f, 0.0f, -90.0f};  // the edge now emits along +X
    ps->renderer().renderMode = engine::ParticleRenderMode::StretchedBillboard;
    ps->renderer().lengthScale = 2.0f;
    ps->renderer().velocityScale = 0.5f;
    ps->Emit(1);
    ps->AppendDraws(list, engine::BillboardBasis{});
    // Length 1 * 2 + 4 * 0.5 = 4 along X, width 1 across; the head (u = 1) leads.
    ExpectCorners(OnlyMesh(), 0, {{-2, -0.5f, 0}, {2, -0.5f, 0}, {2, 0.5f, 0}, {-2, 0.5f, 0}});
}

TEST_F(Drawing, NothingIsDrawnWithoutMaterialParticlesOrAnEnabledRenderer) {
    engine::ParticleSystem* ps = OneParticle({0.0f, 0.0f, 0.0f}, 1.0f);
    // The three causes are tried one at a time, each undone before the next, so every call has
    // exactly one reason to draw nothing. The list is not cleared in between, so the single check
    // at the end covers all three.
    ps->renderer().enabled = false;
    ps->AppendDraws(list, engine::BillboardBasis{});
    ps->renderer().enabled = true;
    ps->renderer().material = nullptr;
    ps->AppendDraws(list, engine::BillboardBasis{});
    ps->renderer().material = material;
    ps->Clear();
    ps->AppendDraws(list, engine::BillboardBasis{});
    EXPECT_TRUE(list.IsEmpty());
}

TEST_F(Drawing, TheWorldLeavesOutLayersTheCameraDoesNotSee) {
    engine::ParticleSystem* seen = OneParticle({0.0f, 0.0f, 0.0f}, 1.0f);
    engine::ParticleSystem* hidden = OneParticle({0.0f, 0.0f, 0.0f}, 1.0f);
    hidden->gameObject()->SetLayer(5);
    // The mask has every bit set except bit 5, the layer given to the hidden system.
    World().AppendDraws(list, glm::mat4(1.0f), ~(1u << 5));
    ASSERT_EQ(list.Meshes().size(), 1u);
    // Four vertices are one quad, so the hidden particle was not merged into the visible mesh
    // either.
    EXPECT_EQ(list.Meshes().front().mesh->positions.size(), 4u);
    EXPECT_EQ(list.Meshes().front().settings.layer, seen->gameObject()->layer());
}

TEST_F(Drawing, IndicesStayRightWhenTheCountShrinksAndGrows) {
    engine::ParticleSystem* ps = OneParticle({0.0f, 0.0f, 0.0f}, 1.0f);
    // The quad count goes from 5 to 1 to 3, so index data kept between draws must survive a shrink
    // followed by a growth. Only the last draw is looked at, hence the list is cleared just before
    // it.
    ps->Emit(4);
    ps->AppendDraws(list, engine::BillboardBasis{});
    ps->Clear();
    ps->Emit(1);
    ps->AppendDraws(list, engine::BillboardBasis{});
    ps->Emit(2);
    list.Clear();
    ps->AppendDraws(list, engine::BillboardBasis{});
    const engine::Mesh& mesh = OnlyMesh();
    ASSERT_EQ(mesh.indices.size(), 18u);
    for (std::size_t q = 0; q < 3; ++q) {
        const auto v = static_cast<std::uint32_t>(q * 4);
        // Offsets 5 and 1 hold corners 3 and 1 of the quad. For quad 2, v is 8, so index 17 must
        // be 11 and index 13 must be 9.
        EXPECT_EQ(mesh.indices[q * 6 + 5], v + 3) << "quad " << q;
        EXPECT_EQ(mesh.indices[q * 6 + 1], v + 1) << "quad " << q;
    }
}

TEST_F(Drawing, TrailsFollowTheParticleAndEndAtTheirLifetime) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().startSpeed = 1.0f;
    ps->main().startSize = 0.5f;
    ps->shape().enabled = true;
    ps->shape().shapeType = engine::ShapeType::Edge;
    ps->shape().radius = 0.0f;
    ps->shape().rotation = {0.0f, 0.0f, -90.0f};  // along +X
    ps->trails().enabled = true;
    ps->trails().lifetime = 0.5f;
    // The width runs from 1 at the head to 0 at the tail and is multiplied by the particle size,
    // giving 0.5 down to 0. The alpha keys below fade over the same span.
    ps->trails().widthOverTrail = engine::MinMaxCurve(1.0f, engine::ParticleCurve::Linear(1.0f, 0.0f));
    ps->trails().colorOverTrail = engine::Gradient({}, {{1.0f, 0.0f}, {0.0f, 1.0f}});
    ps->renderer().material = material;
    ps->renderer().trailMaterial = trailMaterial;
    ps->emission().SetBursts({{0.0f, 1.0f}});
    ps->Play();
    // One second at speed 1 takes the particle to x = 1. A trail lifetime of 0.5 s therefore
    // reaches back to x = 0.5.
    Frames(64);

    ASSERT_EQ(ps->particleCount(), 1);
    EXPECT_NEAR(ps->particles()[0].position.x, 1.0f, 1e-5f);
    EXPECT_LE(ps->TrailPointCount(0), engine::ParticleSystem::kTrailPoints);
    EXPECT_GE(ps->TrailPointCount(0), 8) << "points spread over the trail's half second";
    EXPECT_LT(ps->TrailPoint(0, 0).x, 1.0f) << "newest recorded point just behind the head";

    ps->AppendDraws(list, engine::BillboardBasis{});
    ASSERT_EQ(list.Meshes().size(), 2u);
    const engine::MeshDraw& trail = list.Meshes()[0];
    EXPECT_EQ(trail.settings.material, trailMaterial.get()) << "trails draw first, with their own material";
    const engine::Mesh& mesh = *trail.mesh;
    ASSERT_GE(mesh.positions.size(), 4u);
    const std::size_t n = mesh.positions.size();
    // Trail vertices come in pairs, one on either side of the path, so the midpoint of a pair lies
    // on the path. The head is at 1 although the newest recorded point is behind it, because the
    // strip begins at the particle itself.
    const glm::vec3 head = (mesh.positions[0] + mesh.positions[1]) * 0.5f;
    const glm::vec3 tail = (mesh.positions[n - 2] + mesh.positions[n - 1]) * 0.5f;
    EXPECT_NEAR(head.x, 1.0f, 1e-4f);
    EXPECT_NEAR(tail.x, 0.5f, 1e-4f) << "half a second behind the head";
    EXPECT_NEAR(glm::length(mesh.positions[0] - mesh.positions[1]), 0.5f, 1e-4f) << "width 1 times size 0.5";
    EXPECT_NEAR(glm::length(mesh.positions[n - 2] - mesh.positions[n - 1]), 0.0f, 1e-4f);
    EXPECT_NEAR(mesh.colors[0].a, 1.0f, 1e-5f);
    EXPECT_NEAR(mesh.colors[n - 1].a, 0.0f, 1e-5f);
    // n / 2 pairs bound n / 2 - 1 segments of two triangles each: 20 vertices would need 9 * 6 =
    // 54 indices.
    EXPECT_EQ(mesh.indices.size(), (n / 2 - 1) * 6);
}

TEST_F(Drawing, TrailRatioDecidesWhichParticlesGetTrails) {
    engine::ParticleSystem* ps = MakeSystem();
    ps->main().startSpeed = 1.0f;
    ps->trails().enabled = true;
    // At ratio 0 the outcome does not hang on a random pick, so none of the moving particles may
    // record a point.
    ps->trails().ratio = 0.0f;
    ps->emission().SetBursts({{0.0f, 20.0f}});
    ps->Play();
    Frames(10);
    for (int i = 0; i < ps->particleCount(); ++i) {
        EXPECT_EQ(ps->TrailPointCount(i), 0);
    }
}

}  // namespace
