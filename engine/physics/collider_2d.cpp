/*
 * Keeps one kinematic Box2D body per enabled collider in step with its object's transform.
 * OnEnable creates the body and registers with Physics2DWorld, which calls Sync again before each
 * query. Sync moves the body and, when the shape or scale changed, has the derived class's
 * BuildShapes send its pieces through a FixtureSink that turns them into fixtures. Body and
 * fixtures hold the collider's raw address, so ReleaseBody must destroy them before the collider
 * goes.
 */
#include "engine/physics/collider_2d.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/runtime.h"
#include "engine/physics/physics_2d.h"

namespace engine {
namespace {

// Box2D welds points closer than half its linear slop and refuses polygons left with no area, so such
// pieces are left out here rather than handed to it.
bool UsablePolygon(std::span<const glm::vec2> points) {
    if (points.size() < 3 || points.size() > static_cast<std::size_t>(b2_maxPolygonVertices)) {
        return false;
    }
    float twiceArea = 0.0f;
    for (std::size_t i = 0; i < points.size(); ++i) {
        const glm::vec2& a = points[i];
        const glm::vec2& b = points[(i + 1) % points.size()];
        if (!std::isfinite(a.x) || !std::isfinite(a.y)) {
            return false;
        }
        for (std::size_t j = i + 1; j < points.size(); ++j) {
            const glm::vec2 d = points[j] - a;
            // The limit is the full slop, twice the welding distance, and every pair is compared
            // because a weld can join points that are not neighbours.
            if (d.x * d.x + d.y * d.y < b2_linearSlop * b2_linearSlop) {
                return false;
            }
        }
        twiceArea += a.x * b.y - a.y * b.x;
    }
    // The sign of the sum depends on the winding, which may be either way round, so only its size
    // counts.
    return std::abs(twiceArea) > b2_linearSlop * b2_linearSlop;
}

class FixtureSink final : public ColliderShapeSink {
public:
    FixtureSink(b2Body& body, Collider2D& owner) : mBody(body), mOwner(owner) {}

    void Circle(const glm::vec2& center, float radius) override {
        if (!(radius > 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x) ||
            !std::isfinite(center.y)) {
            return;
        }
        b2CircleShape shape;
        shape.m_p.Set(center.x, center.y);
        shape.m_radius = radius;
        Add(shape);
    }

    void ConvexPolygon(std::span<const glm::vec2> points) override {
        if (!UsablePolygon(points)) {
            return;
        }
        // UsablePolygon has capped the count at b2_maxPolygonVertices, so the copy stays within
        // this array.
        b2Vec2 vertices[b2_maxPolygonVertices];
        for (std::size_t i = 0; i < points.size(); ++i) {
            vertices[i].Set(points[i].x, points[i].y);
        }
        b2PolygonShape shape;
        shape.Set(vertices, static_cast<int32>(points.size()));
        Add(shape);
    }

private:
    void Add(const b2Shape& shape) {
        b2FixtureDef def;
        def.shape = &shape;
        def.isSensor = true;
        // The overlap query reads this address back to get from a fixture to its collider.
        def.userData.pointer = reinterpret_cast<std::uintptr_t>(&mOwner);
        // CreateFixture clones the shape, so the caller's local shape may end right after this.
        mBody.CreateFixture(&def);
    }

    b2Body& mBody;
    Collider2D& mOwner;
};

bool Near(const glm::mat2& a, const glm::mat2& b) {
    constexpr float kTolerance = 1e-5f;
    for (int c = 0; c < 2; ++c) {
        for (int r = 0; r < 2; ++r) {
            // Relative for large entries, absolute near zero: an entry of 100 may differ by about
            // 0.001. Taking out the rotation leaves rounding noise, and an exact test would
            // rebuild the fixtures on almost every turn.
            if (std::abs(a[c][r] - b[c][r]) > kTolerance * (1.0f + std::abs(b[c][r]))) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

// Body and world pointers keep their null defaults; a copy sharing them would destroy the
// original's body. It gets its own in OnEnable.
Collider2D::Collider2D(const Collider2D& other) : Component(other), mOffset(other.mOffset) {}

Collider2D::~Collider2D() {
    ReleaseBody();
}

void Collider2D::SetOffset(const glm::vec2& offset) {
    mOffset = offset;
    MarkShapeDirty();
}

void Collider2D::OnEnable() {
    Physics2DWorld& world = gameObject()->scene().runtime().Service<Physics2DWorld>();
    b2BodyDef def;
    def.type = b2_kinematicBody;
    def.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    mBody = world.World().CreateBody(&def);
    mWorld = &world;
    // A new body has no fixtures, so the pieces must be built even if the shape has not changed
    // since the last enable.
    mShapeDirty = true;
    mPoseKnown = false;
    world.Add(*this);
    Sync();
}

void Collider2D::OnDisable() {
    ReleaseBody();
}

void Collider2D::ReleaseBody() {
    // Null when never enabled, already released, or cleared by the world's destructor, so the
    // destructor can call this after OnDisable.
    if (mWorld == nullptr) {
        return;
    }
    mWorld->Remove(*this);
    if (mBody != nullptr) {
        mWorld->World().DestroyBody(mBody);
    }
    mBody = nullptr;
    mWorld = nullptr;
}

void Collider2D::Sync() {
    if (mBody == nullptr) {
        return;
    }
    const glm::mat4& m = transform()->localToWorldMatrix();
    const glm::mat2 linear{glm::vec2(m[0]), glm::vec2(m[1])};
    const glm::vec2 position(m[3]);
    // Compared exactly: an object at rest stops here, and any movement at all reaches the body.
    if (mPoseKnown && !mShapeDirty && linear == mLastLinear && position == mLastPosition) {
        return;
    }
    // The body carries the rotation (so turning an object only moves its body); the rest of the
    // transform's XY part, scale and any shear from a scaled parent, is baked into the pieces.
    const float angle = std::atan2(linear[0][1], linear[0][0]);
    const float c = std::cos(angle);
    const float s = std::sin(angle);
    // Filled by columns, this is the rotation by -angle. For a quarter turn with scale (2, 3),
    // linear has columns (0, 2) and (-3, 0), and the product has (2, 0) and (0, 3): the plain
    // scale.
    const glm::mat2 unrotate(c, -s, s, c);
    const glm::mat2 shapeScale = unrotate * linear;
    if (mShapeDirty || !Near(shapeScale, mShapeScale)) {
        while (b2Fixture* fixture = mBody->GetFixtureList()) {
            mBody->DestroyFixture(fixture);
        }
        FixtureSink sink(*mBody, *this);
        BuildShapes(shapeScale, sink);
        // Stored only on a rebuild, so slow scaling adds up against it until Near fails instead of
        // slipping under the tolerance step by step.
        mShapeScale = shapeScale;
        mShapeDirty = false;
    }
    mBody->SetTransform(b2Vec2(position.x, position.y), angle);
    mLastLinear = linear;
    mLastPosition = position;
    mPoseKnown = true;
}

}  // namespace engine
