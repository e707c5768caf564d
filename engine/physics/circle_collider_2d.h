#pragma once
// CircleCollider2D: a disc of `radius` around the offset. Under a non-uniform scale the radius grows
// with the larger of the X and Y scales (it stays a disc).
//
// Main thread only.

#include "engine/physics/collider_2d.h"

namespace engine {

class CircleCollider2D final : public Collider2D {
public:
    static constexpr bool kCopyable = true;

    explicit CircleCollider2D(float radius = 0.5f);

    float radius() const { return mRadius; }
    // A negative radius is taken as 0 (logged).
    void SetRadius(float radius);

protected:
    void BuildShapes(const glm::mat2& scale, ColliderShapeSink& sink) const override;

private:
    float mRadius = 0.5f;
};

}  // namespace engine
