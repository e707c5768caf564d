#include "engine/physics/physics_2d.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/collider_2d.h"

namespace engine {
namespace {

// Touching counts as overlapping, within this distance in world units.
constexpr float kTouchTolerance = 1e-5f;

// Collects colliders whose pieces overlap one circle. Box2D's broad phase offers fixtures whose
// (enlarged) bounds meet the circle's; each is then tested exactly against the circle's centre, with
// the distance between the pieces' cores (Box2D's polygon skin is not counted).
class CircleQuery final : public b2QueryCallback {
public:
    CircleQuery(const glm::vec2& center, float radius, std::span<Collider2D*> results, std::uint32_t mask)
        : mRadius(radius), mResults(results), mMask(mask) {
        mPoint.m_p.Set(center.x, center.y);
        mPoint.m_radius = 0.0f;
        mPointProxy.Set(&mPoint, 0);
    }

    bool ReportFixture(b2Fixture* fixture) override {
        // Box2D 2.4 keeps user data as an integer; the collider stored its own address there.
        // NOLINTNEXTLINE(performance-no-int-to-ptr)
        auto* collider = reinterpret_cast<Collider2D*>(fixture->GetUserData().pointer);
        const int layer = collider->gameObject()->layer();
        if (layer < 0 || layer > 31 || (mMask & (std::uint32_t{1} << layer)) == 0) {
            return true;
        }
        const auto found = mResults.begin() + count;
        if (std::find(mResults.begin(), found, collider) != found) {
            return true;  // another piece of a collider already found
        }
        const b2Shape* shape = fixture->GetShape();
        b2DistanceInput input;
        input.proxyA.Set(shape, 0);
        input.proxyB = mPointProxy;
        input.transformA = fixture->GetBody()->GetTransform();
        input.transformB.SetIdentity();
        input.useRadii = false;
        b2SimplexCache cache;
        cache.count = 0;
        b2DistanceOutput output;
        b2Distance(&output, &cache, &input);
        const float reach = mRadius + (shape->GetType() == b2Shape::e_circle ? shape->m_radius : 0.0f);
        if (output.distance > reach + kTouchTolerance) {
            return true;
        }
        mResults[static_cast<std::size_t>(count++)] = collider;
        return static_cast<std::size_t>(count) < mResults.size();
    }

    int count = 0;

private:
    float mRadius;
    std::span<Collider2D*> mResults;
    std::uint32_t mMask;
    b2CircleShape mPoint;
    b2DistanceProxy mPointProxy;
};

}  // namespace

Physics2DWorld::Physics2DWorld(Runtime& runtime) : mWorld(std::make_unique<b2World>(b2Vec2(0.0f, 0.0f))) {
    mFrame = runtime.AddPhaseCallback(FramePhase::Input, [this] { EndFrame(); });
}

Physics2DWorld::~Physics2DWorld() {
    for (Collider2D* collider : mColliders) {
        collider->mBody = nullptr;
        collider->mWorld = nullptr;
    }
}

void Physics2DWorld::Add(Collider2D& collider) {
    mColliders.push_back(&collider);
}

void Physics2DWorld::Remove(Collider2D& collider) {
    std::erase(mColliders, &collider);
}

void Physics2DWorld::SyncAll() {
    for (Collider2D* collider : mColliders) {
        collider->Sync();
    }
}

void Physics2DWorld::EndFrame() {
    SyncAll();
    // Every body that moved left an entry in Box2D's list of moved proxies, which only a step clears.
    // A step of 0 s does just that: nothing here is dynamic, so no contact or motion comes of it.
    mWorld->Step(0.0f, 0, 0);
}

int Physics2DWorld::OverlapCircle(const glm::vec2& center, float radius, std::span<Collider2D*> results,
                                  std::uint32_t layerMask) {
    if (results.empty() || !(radius >= 0.0f) || !std::isfinite(radius) || !std::isfinite(center.x) ||
        !std::isfinite(center.y)) {
        return 0;
    }
    SyncAll();
    CircleQuery query(center, radius, results, layerMask);
    const float reach = radius + kTouchTolerance;
    b2AABB box;
    box.lowerBound.Set(center.x - reach, center.y - reach);
    box.upperBound.Set(center.x + reach, center.y + reach);
    mWorld->QueryAABB(&query, box);
    return query.count;
}

int Physics2D::OverlapCircle(const glm::vec2& center, float radius, std::span<Collider2D*> results,
                             std::uint32_t layerMask) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        LogLine(LogSeverity::Error, "PHYSICS: OverlapCircle without a running runtime finds nothing");
        return 0;
    }
    return runtime->Service<Physics2DWorld>().OverlapCircle(center, radius, results, layerMask);
}

}  // namespace engine
