#pragma once
// BoxCollider2D: a rectangle of `size` (full width and height) centred on the offset.
//
// Main thread only.

#include <glm/vec2.hpp>

#include "engine/physics/collider_2d.h"

namespace engine {

class BoxCollider2D final : public Collider2D {
public:
    static constexpr bool kCopyable = true;

    explicit BoxCollider2D(const glm::vec2& size = {1.0f, 1.0f});

    const glm::vec2& size() const { return mSize; }
    // Negative extents are taken as 0 (logged); a box with no area overlaps nothing.
    void SetSize(const glm::vec2& size);

protected:
    void BuildShapes(const glm::mat2& scale, ColliderShapeSink& sink) const override;

private:
    glm::vec2 mSize{1.0f, 1.0f};
};

}  // namespace engine
