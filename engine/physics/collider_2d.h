#pragma once
// Collider2D: the base of the 2-D colliders (circle, box, polygon) that overlap queries find. A
// collider lies in its object's XY plane and follows the object's transform: position, rotation about
// Z, and scale (a circle takes the larger of the X and Y scales).
//
// Colliders are triggers only: nothing collides or moves by physics; they exist to be found by
// Physics2D::OverlapCircle (physics_2d.h).
//
// Contracts:
// - A collider takes part in queries exactly while it is enabled on an object active in the
//   hierarchy; its object's layer decides which query masks see it.
// - Moving, turning or scaling the object (or an ancestor) needs no call: every query sees the
//   transform as it is at that moment.
// - Copies (Instantiate) copy the shape settings.
// - Main thread only.

#include <span>

#include <glm/mat2x2.hpp>
#include <glm/vec2.hpp>

#include "engine/core/component.h"

class b2Body;

namespace engine {

class Physics2DWorld;

// Receives the pieces a collider is made of, in its body's frame: the collider's local space with the
// transform's scale (and shear) applied, but not its rotation or position.
class ColliderShapeSink {
public:
    virtual void Circle(const glm::vec2& center, float radius) = 0;
    // A convex polygon of 3 to 8 points, in order around it (either way round).
    virtual void ConvexPolygon(std::span<const glm::vec2> points) = 0;

protected:
    ~ColliderShapeSink() = default;
};

class Collider2D : public Component {
public:
    static constexpr bool kCopyable = true;

    ~Collider2D() override;

    // Shifts the shape in the object's local space (before scale and rotation).
    const glm::vec2& offset() const { return mOffset; }
    void SetOffset(const glm::vec2& offset);

protected:
    Collider2D() = default;
    Collider2D(const Collider2D& other);

    void OnEnable() override;
    void OnDisable() override;

    // Hands every piece of the shape to `sink`; `scale` maps the collider's local points (offset
    // included) into the body's frame.
    virtual void BuildShapes(const glm::mat2& scale, ColliderShapeSink& sink) const = 0;
    // A derived class calls this after its shape settings changed.
    void MarkShapeDirty() { mShapeDirty = true; }

private:
    friend class Physics2DWorld;

    // Makes the body follow the transform; rebuilds the pieces when the shape or the scale changed.
    void Sync();
    void ReleaseBody();

    glm::vec2 mOffset{0.0f};
    // Runtime state, never copied.
    Physics2DWorld* mWorld = nullptr;
    b2Body* mBody = nullptr;
    bool mShapeDirty = true;
    bool mPoseKnown = false;
    glm::mat2 mLastLinear{1.0f};  // the transform's XY part when last synced
    glm::vec2 mLastPosition{0.0f};
    glm::mat2 mShapeScale{1.0f};  // the linear part without its rotation, baked into the pieces
};

}  // namespace engine
