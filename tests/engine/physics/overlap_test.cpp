/*
 * Checks which 2D colliders a circle query reports, across shapes, transforms, activation, layers,
 * buffer sizes and bad input. The fixture owns a runtime and its scene: Add creates an object with
 * one collider, Query runs the overlap into a shared buffer and returns the names found, and Hits
 * and ExpectProbes build on Query. Log output is collected in lines, so tests can count the
 * messages that rejected shapes cause. The last test stands outside the fixture because it needs a
 * process with no current runtime.
 */
#include <gtest/gtest.h>

#include <array>
#include <set>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/physics/box_collider_2d.h"
#include "engine/physics/circle_collider_2d.h"
#include "engine/physics/physics_2d.h"
#include "engine/physics/polygon_collider_2d.h"

namespace {

using engine::Physics2D;

// A query circle and whether it is expected to find anything at all.
struct Probe {
    glm::vec2 center;
    float radius;
    bool hit;
};

class Overlap : public ::testing::Test {
protected:
    engine::Runtime runtime;
    // Refers into runtime, which therefore has to be declared before it.
    engine::Scene& scene = runtime.scene();
    // Caps what Query can return at 50 names; a larger scene would be cut off without notice.
    std::array<engine::Collider2D*, 50> buffer{};

    // The extra arguments go on to the collider's constructor, so their meaning depends on T: a
    // radius, a size or a list of points.
    template <class T, class... Args>
    T* Add(const std::string& name, const glm::vec2& at, Args&&... args) {
        engine::GameObject* go = scene.CreateGameObject(name);
        go->transform()->SetPosition({at.x, at.y, 0.0f});
        return go->AddComponent<T>(std::forward<Args>(args)...);
    }

    // Names of the objects found, in buffer order.
    std::vector<std::string> Query(const glm::vec2& center, float radius,
                                   std::uint32_t mask = Physics2D::kDefaultRaycastLayers) {
        // Only the first n entries belong to this query. Later slots may still hold pointers from
        // an earlier one, even to destroyed colliders.
        const int n = Physics2D::OverlapCircle(center, radius, buffer, mask);
        std::vector<std::string> names;
        for (int i = 0; i < n; ++i) {
            names.push_back(buffer[static_cast<std::size_t>(i)]->name());
        }
        return names;
    }
    // Uses the default mask, so colliders on the ignore-raycast layer count as misses.
    bool Hits(const glm::vec2& center, float radius) { return !Query(center, radius).empty(); }
    void ExpectProbes(const std::vector<Probe>& probes) {
        for (const Probe& p : probes) {
            EXPECT_EQ(Hits(p.center, p.radius), p.hit)
                << "circle at (" << p.center.x << ", " << p.center.y << ") radius " << p.radius;
        }
    }

    // Declared before sink, whose callback appends here. Members are destroyed in reverse order,
    // so the callback never outlives the list.
    std::vector<std::string> lines;
    engine::ScopedLogSink sink{
        [this](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); }};
};

TEST_F(Overlap, CirclesInsideOutsideAndTouching) {
    Add<engine::CircleCollider2D>("disc", {0.0f, 0.0f}, 1.0f);
    // Touching counts as a hit: 1.5 is exactly the disc's radius 1 plus 0.5, while 1.51 is just
    // too far. A radius of zero tests a single point.
    ExpectProbes({{{0.0f, 0.0f}, 0.1f, true},
                  {{0.5f, 0.0f}, 0.0f, true},
                  {{1.5f, 0.0f}, 0.5f, true},
                  {{1.51f, 0.0f}, 0.5f, false},
                  {{0.0f, -2.9f}, 2.0f, true},
                  {{5.0f, 5.0f}, 1.0f, false}});
}

TEST_F(Overlap, BoxesInsideOutsideAtEdgesAndCorners) {
    Add<engine::BoxCollider2D>("box", {0.0f, 0.0f}, glm::vec2(2.0f, 1.0f));
    // The half extents are 1 and 0.5. The point (1.3, 0.9) is (0.3, 0.4) from the corner, a
    // distance of 0.5, so radius 0.5 touches and 0.49 does not; a test against a box grown by the
    // radius would get the second one wrong.
    ExpectProbes({{{0.0f, 0.0f}, 0.01f, true},
                  {{1.2f, 0.0f}, 0.2f, true},
                  {{1.21f, 0.0f}, 0.2f, false},
                  {{0.0f, 0.8f}, 0.3f, true},
                  {{0.0f, 0.81f}, 0.3f, false},
                  {{1.3f, 0.9f}, 0.5f, true},
                  {{1.3f, 0.9f}, 0.49f, false},
                  {{0.0f, 0.0f}, 10.0f, true}});
}

TEST_F(Overlap, RotatedAndScaledTransformsTurnTheShape) {
    auto* bar = Add<engine::BoxCollider2D>("bar", {0.0f, 0.0f}, glm::vec2(4.0f, 0.5f));
    EXPECT_TRUE(Hits({1.5f, 0.0f}, 0.1f));
    // Upright, the bar reaches only 0.25 to each side but 2 up and down, so the hit moves from the
    // X axis to the Y axis.
    bar->transform()->SetEulerAngles({0.0f, 0.0f, 90.0f});
    EXPECT_FALSE(Hits({1.5f, 0.0f}, 0.1f)) << "standing up now";
    EXPECT_TRUE(Hits({0.0f, 1.8f}, 0.1f));
    bar->transform()->SetEulerAngles({0.0f, 0.0f, 45.0f});
    // (1, 1) lies 1.41 along the tilted bar, within its half length of 2. (1, -1) is as far away
    // across it, where the bar is only 0.25 deep.
    EXPECT_TRUE(Hits({1.0f, 1.0f}, 0.1f));
    EXPECT_FALSE(Hits({1.0f, -1.0f}, 0.1f));

    // A turned child of a stretched parent is a parallelogram.
    engine::GameObject* parent = scene.CreateGameObject("parent");
    // Far enough from the bar that the queries below can find only the tile.
    parent->transform()->SetPosition({10.0f, 0.0f, 0.0f});
    parent->transform()->SetLocalScale({3.0f, 1.0f, 1.0f});
    engine::GameObject* child = scene.CreateGameObject("tile", parent->transform());
    child->transform()->SetLocalEulerAngles({0.0f, 0.0f, 45.0f});
    child->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
    // Local corner (0.5, 0.5) turns to (0, 0.707) and stretches to (0, 0.707); local (0.5, -0.5) lands on
    // (0.707 * 3, 0).
    EXPECT_EQ(Query({10.0f, 0.69f}, 0.01f), (std::vector<std::string>{"tile"}));
    // The corner is at x = 10 + 2.12 = 12.12, so 12.1 is inside and 12.2 misses by more than the
    // radius of 0.01.
    EXPECT_EQ(Query({12.1f, 0.0f}, 0.01f), (std::vector<std::string>{"tile"}));
    EXPECT_TRUE(Query({10.0f, 0.75f}, 0.01f).empty());
    EXPECT_TRUE(Query({12.2f, 0.0f}, 0.01f).empty());
}

TEST_F(Overlap, PolygonsKeepTheirConcaveShape) {
    // An L: the notch at the upper right is empty.
    auto* l = Add<engine::PolygonCollider2D>(
        "L", {0.0f, 0.0f}, std::vector<glm::vec2>{{0, 0}, {3, 0}, {3, 1}, {1, 1}, {1, 3}, {0, 3}});
    // (2, 2) lies on the line from (3, 1) to (1, 3), so a convex hull would report the 0.4 circle
    // as a hit. The real edges are 1 away, which the 1.42 circle reaches.
    ExpectProbes({{{2.0f, 0.5f}, 0.1f, true},
                  {{0.5f, 2.5f}, 0.1f, true},
                  {{2.0f, 2.0f}, 0.4f, false},
                  {{2.0f, 2.0f}, 1.42f, true},
                  {{-0.5f, 1.5f}, 0.5f, true}});
    // A concave outline is split into convex pieces, and this circle meets all of them; the
    // collider must still take only one buffer slot.
    EXPECT_EQ(Query({1.5f, 1.5f}, 3.0f).size(), 1u) << "several pieces, one collider";
    // Replaces the L with a full square, so the former notch at (2, 2) is now solid.
    l->SetPoints({{0, 0}, {0, 3}, {3, 3}, {3, 0}});  // the other winding
    EXPECT_TRUE(Hits({2.0f, 2.0f}, 0.1f));
    // The offset moves the square to x from 10 to 13 while the object itself stays put.
    l->SetOffset({10.0f, 0.0f});
    EXPECT_FALSE(Hits({2.0f, 2.0f}, 0.1f));
    EXPECT_TRUE(Hits({12.0f, 2.0f}, 0.1f));
}

TEST_F(Overlap, QueriesSeeObjectsWhereTheyAreNow) {
    auto* disc = Add<engine::CircleCollider2D>("disc", {0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(Hits({0.0f, 0.0f}, 0.1f));
    disc->transform()->SetPosition({5.0f, 0.0f, 0.0f});
    EXPECT_FALSE(Hits({0.0f, 0.0f}, 0.1f)) << "in the same frame, no step needed";
    EXPECT_TRUE(Hits({5.0f, 0.0f}, 0.1f));
    disc->transform()->SetLocalScale(glm::vec3(3.0f));
    // Scale 3 makes the radius 3, so the disc around x = 5 reaches 8 and covers 7.5, which radius
    // 1 would not.
    EXPECT_TRUE(Hits({7.5f, 0.0f}, 0.1f));
    runtime.Step(1.0 / 45.0);
    // Moved between two steps, to check that placement taken over by a step does not stick.
    disc->transform()->SetPosition({-5.0f, 0.0f, 0.0f});
    runtime.Step(1.0 / 45.0);
    EXPECT_TRUE(Hits({-7.5f, 0.0f}, 0.1f));
    EXPECT_FALSE(Hits({7.5f, 0.0f}, 0.1f));
}

TEST_F(Overlap, DisabledInactiveAndDestroyedCollidersAreNotFound) {
    auto* disc = Add<engine::CircleCollider2D>("disc", {0.0f, 0.0f}, 1.0f);
    engine::GameObject* parent = scene.CreateGameObject("parent");
    engine::GameObject* childObject = scene.CreateGameObject("child", parent->transform());
    childObject->AddComponent<engine::BoxCollider2D>(glm::vec2(1.0f, 1.0f));
    // Only the count is compared, so the test does not depend on the order in which the two are
    // found.
    EXPECT_EQ(Query({0.0f, 0.0f}, 0.1f).size(), 2u);

    disc->SetEnabled(false);
    EXPECT_EQ(Query({0.0f, 0.0f}, 0.1f), (std::vector<std::string>{"child"}));
    // Switching off the parent hides the child's collider too, though the child itself was not
    // touched.
    parent->SetActive(false);
    EXPECT_TRUE(Query({0.0f, 0.0f}, 0.1f).empty());
    disc->SetEnabled(true);
    parent->SetActive(true);
    EXPECT_EQ(Query({0.0f, 0.0f}, 0.1f).size(), 2u);

    engine::Destroy(disc->gameObject());
    EXPECT_EQ(Query({0.0f, 0.0f}, 0.1f).size(), 2u) << "usable until the end of the frame";
    runtime.Step(1.0 / 45.0);
    EXPECT_EQ(Query({0.0f, 0.0f}, 0.1f), (std::vector<std::string>{"child"}));
    // Besides being skipped by queries, the destroyed collider must also be gone from the physics
    // world, leaving the child's.
    EXPECT_EQ(runtime.Service<engine::Physics2DWorld>().colliderCount(), 1u);
}

TEST_F(Overlap, LayerMasksChooseWhichCollidersAreSeen) {
    auto* a = Add<engine::CircleCollider2D>("a", {0.0f, 0.0f}, 1.0f);
    auto* b = Add<engine::CircleCollider2D>("b", {0.0f, 0.0f}, 1.0f);
    b->gameObject()->SetLayer(8);
    // A mask holds one bit per layer, so 1 << 8 selects layer 8 alone and its complement
    // everything else.
    EXPECT_EQ(Query({0.0f, 0.0f}, 0.5f, 1u << 8), (std::vector<std::string>{"b"}));
    EXPECT_EQ(Query({0.0f, 0.0f}, 0.5f, ~(1u << 8)), (std::vector<std::string>{"a"}));
    a->gameObject()->SetLayer(static_cast<int>(Physics2D::kIgnoreRaycastLayer));
    EXPECT_EQ(Query({0.0f, 0.0f}, 0.5f), (std::vector<std::string>{"b"})) << "the default mask skips layer 2";
    EXPECT_EQ(Query({0.0f, 0.0f}, 0.5f, Physics2D::kAllLayers).size(), 2u);
}

TEST_F(Overlap, ABufferSmallerThanTheHitsIsFilledAndTheRestLeftOut) {
    for (int i = 0; i < 10; ++i) {
        // Centres run from 0 to 0.9 in steps of 0.1 with half widths of 0.5, so the circle around
        // 0.5 with radius 1 meets all ten.
        Add<engine::BoxCollider2D>("box" + std::to_string(i), {static_cast<float>(i) * 0.1f, 0.0f},
                                   glm::vec2(1.0f, 1.0f));
    }
    std::array<engine::Collider2D*, 6> small{};
    // The array's own address serves as a non-null value that no collider can have. It is only
    // compared, never dereferenced.
    engine::Collider2D* const marker = reinterpret_cast<engine::Collider2D*>(&small);
    small.fill(marker);
    // Offers four of the six slots, so the other two show whether anything is written beyond the
    // span.
    const int n = Physics2D::OverlapCircle({0.5f, 0.0f}, 1.0f, std::span(small).first(4));
    EXPECT_EQ(n, 4);
    // Four different entries without the marker prove that every offered slot was filled, and with
    // no collider twice.
    const std::set<engine::Collider2D*> distinct(small.begin(), small.begin() + 4);
    EXPECT_EQ(distinct.size(), 4u);
    EXPECT_EQ(distinct.count(marker), 0u);
    EXPECT_EQ(small[4], marker) << "nothing is written past the span";
    EXPECT_EQ(Query({0.5f, 0.0f}, 1.0f).size(), 10u);
    EXPECT_EQ(Physics2D::OverlapCircle({0.5f, 0.0f}, 1.0f, std::span<engine::Collider2D*>()), 0);
}

TEST_F(Overlap, CopiesOfATemplateAreCollidersOfTheirOwn) {
    auto* original = Add<engine::PolygonCollider2D>(
        "cloud", {0.0f, 0.0f}, std::vector<glm::vec2>{{-1, -1}, {1, -1}, {1, 1}, {-1, 1}});
    // Lifts the top edge from 1 to 1.5. The queries at y = 1.4 hit only if the offset is honoured,
    // in the original and in the copy.
    original->SetOffset({0.0f, 0.5f});
    engine::GameObject* copy =
        engine::Instantiate(*original->gameObject(), {20.0f, 0.0f, 0.0f}, {1, 0, 0, 0});
    auto* copied = copy->GetComponent<engine::PolygonCollider2D>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->points().size(), 4u);
    EXPECT_EQ(copied->offset(), glm::vec2(0.0f, 0.5f));
    EXPECT_EQ(Query({20.0f, 1.4f}, 0.05f), (std::vector<std::string>{"cloud(Clone)"}));
    EXPECT_EQ(Query({0.0f, 1.4f}, 0.05f), (std::vector<std::string>{"cloud"}));
    // Moves the copy alone; its old place must then be empty, since the original is still at the
    // origin.
    copy->transform()->SetPosition({30.0f, 0.0f, 0.0f});
    EXPECT_TRUE(Query({20.0f, 1.4f}, 0.05f).empty());
}

TEST_F(Overlap, BadShapesAndQueriesFindNothingAndSaySo) {
    // Four shapes without a usable area: too few points, points on one line, a negative width and
    // a NaN radius. Each is left out of queries and logs one line.
    Add<engine::PolygonCollider2D>("line", {0.0f, 0.0f}, std::vector<glm::vec2>{{0, 0}, {1, 0}});
    Add<engine::PolygonCollider2D>("flat", {0.0f, 0.0f}, std::vector<glm::vec2>{{0, 0}, {1, 0}, {2, 0}});
    Add<engine::BoxCollider2D>("negative", {0.0f, 0.0f}, glm::vec2(-1.0f, 1.0f));
    Add<engine::CircleCollider2D>("nan", {0.0f, 0.0f}, std::nanf(""));
    EXPECT_TRUE(Query({0.5f, 0.0f}, 0.5f).empty());
    EXPECT_EQ(lines.size(), 4u);

    // A valid disc at the origin, so the empty results below come from the query's own arguments
    // and not from an empty scene.
    Add<engine::CircleCollider2D>("disc", {0.0f, 0.0f}, 1.0f);
    EXPECT_TRUE(Query({0.0f, 0.0f}, -1.0f).empty());
    EXPECT_TRUE(Query({std::nanf(""), 0.0f}, 1.0f).empty());
    EXPECT_TRUE(Query({0.0f, 0.0f}, std::numeric_limits<float>::infinity()).empty());
}

TEST_F(Overlap, ASelfCrossingOutlineKeepsWhatCouldBeSplit) {
    // A bow tie: the outline crosses itself at (1, 1).
    Add<engine::PolygonCollider2D>("bow", {0.0f, 0.0f},
                                   std::vector<glm::vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}});
    // No query has run yet, so the message comes from adding the collider. The fatal check also
    // guards the access to lines[0] below.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("not a simple polygon"), std::string::npos) << lines[0];
}

TEST(Physics2D, WithoutARuntimeAQueryFindsNothing) {
    // A runtime left alive by an earlier test would answer the query and make the result below
    // meaningless.
    ASSERT_EQ(engine::Runtime::Current(), nullptr);
    std::vector<std::string> lines;
    engine::ScopedLogSink sink([&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); });
    std::array<engine::Collider2D*, 4> buffer{};
    EXPECT_EQ(Physics2D::OverlapCircle({0.0f, 0.0f}, 1.0f, buffer), 0);
    // The missing runtime is reported once in the log, while the caller just gets a count of 0.
    EXPECT_EQ(lines.size(), 1u);
}

}  // namespace
