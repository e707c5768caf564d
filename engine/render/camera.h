#pragma once
// Camera: a scene component that draws the renderers it sees into the screen or a render texture.
//
// The camera sits at its object's position and looks along the object's forward (+z) axis with its up
// (+y) axis up; the view space it hands the GL layer looks down -z (projection.h). It projects
// orthographically (orthographicSize = half the view's height in world units) or in perspective
// (fieldOfView = vertical angle in degrees), between nearClipPlane and farClipPlane, with the aspect of
// its viewport in pixels. A custom world-to-camera or projection matrix replaces the computed one until
// reset.
//
// Each frame the Draw phase renders every enabled camera on an active object, lowest depth first (equal
// depths in the order they were enabled), then presents (rendering.h). A disabled camera draws only when
// asked (Render). Clear flags: SolidColor clears colour to backgroundColor and depth, Depth clears depth
// only, Nothing keeps what is there. cullingMask bit n lets the camera see objects on layer n. rect is
// the part of the target drawn into, in fractions of its size (x, y, width, height) from the lower left;
// with image effects the whole target is written.
//
// Viewport points are (x, y) in 0..1 over the camera's rect from its lower left and z = the distance in
// front of the camera in world units; screen points are the same in pixels of the target.
//
// Main thread only. Camera maths works without a device (the screen size then comes from Rendering).

#include "engine/core/component.h"
#include "engine/gfx/color.h"

#include <glm/mat4x4.hpp>
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include <cstdint>
#include <memory>

namespace engine {

class RenderTexture;

enum class CameraClearFlags : std::uint8_t { SolidColor, Depth, Nothing };

struct Ray {
    glm::vec3 origin{0.0f};
    glm::vec3 direction{0.0f, 0.0f, 1.0f};  // unit length
};

class Camera : public Component {
public:
    static constexpr bool kCopyable = true;

    Camera() = default;
    Camera(const Camera& other) = default;

    // The first enabled camera on an active object tagged "MainCamera" (in the order cameras were
    // enabled) in the current runtime, or null.
    static Camera* main();
    // The camera that is drawing right now (from its before-draw hooks to its last image effect), or null.
    static Camera* current();

    bool orthographic() const { return mOrthographic; }
    void SetOrthographic(bool orthographic) { mOrthographic = orthographic; }
    float orthographicSize() const { return mOrthographicSize; }
    void SetOrthographicSize(float halfHeight) { mOrthographicSize = halfHeight; }
    float fieldOfView() const { return mFieldOfView; }
    void SetFieldOfView(float degrees) { mFieldOfView = degrees; }
    float nearClipPlane() const { return mNear; }
    void SetNearClipPlane(float distance) { mNear = distance; }
    float farClipPlane() const { return mFar; }
    void SetFarClipPlane(float distance) { mFar = distance; }

    float depth() const { return mDepth; }
    void SetDepth(float depth) { mDepth = depth; }
    CameraClearFlags clearFlags() const { return mClearFlags; }
    void SetClearFlags(CameraClearFlags flags) { mClearFlags = flags; }
    const Color& backgroundColor() const { return mBackground; }
    void SetBackgroundColor(const Color& color) { mBackground = color; }
    std::uint32_t cullingMask() const { return mCullingMask; }
    void SetCullingMask(std::uint32_t mask) { mCullingMask = mask; }
    // Whether the camera sees objects on `layer` (0..31; other layers are never seen).
    bool Sees(int layer) const { return layer >= 0 && layer < 32 && ((mCullingMask >> layer) & 1U) != 0; }
    // Null draws to the screen.
    const std::shared_ptr<RenderTexture>& targetTexture() const { return mTarget; }
    void SetTargetTexture(std::shared_ptr<RenderTexture> target) { mTarget = std::move(target); }
    const glm::vec4& rect() const { return mRect; }
    void SetRect(const glm::vec4& rect) { mRect = rect; }

    // The target's size in pixels (the target texture's, or the screen's).
    glm::ivec2 TargetSize() const;
    // The viewport's size in pixels (rect of the target), at least 1 x 1.
    int pixelWidth() const;
    int pixelHeight() const;
    float aspect() const;

    glm::mat4 worldToCameraMatrix() const;
    void SetWorldToCameraMatrix(const glm::mat4& matrix);
    void ResetWorldToCameraMatrix() { mCustomView = false; }
    glm::mat4 projectionMatrix() const;
    void SetProjectionMatrix(const glm::mat4& matrix);
    void ResetProjectionMatrix() { mCustomProjection = false; }

    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the camera through a screen point (pixels of the target), starting on the near plane.
    Ray ScreenPointToRay(const glm::vec2& screen) const;

    // Draws the camera now, whether it is enabled or not (nothing without a device).
    void Render();
    // Takes every camera setting of `other` (projection, clipping, depth, clearing, culling, target,
    // rect and custom matrices); the transform stays.
    void CopyFrom(const Camera& other);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    glm::vec3 ViewToNdc(const glm::vec3& view) const;

    bool mOrthographic = true;
    float mOrthographicSize = 5.0f;
    float mFieldOfView = 60.0f;
    float mNear = 0.3f;
    float mFar = 1000.0f;
    float mDepth = 0.0f;
    CameraClearFlags mClearFlags = CameraClearFlags::SolidColor;
    Color mBackground{0.0f, 0.0f, 0.0f, 1.0f};
    std::uint32_t mCullingMask = ~std::uint32_t{0};
    std::shared_ptr<RenderTexture> mTarget;
    glm::vec4 mRect{0.0f, 0.0f, 1.0f, 1.0f};
    bool mCustomView = false;
    bool mCustomProjection = false;
    glm::mat4 mView{1.0f};
    glm::mat4 mProjection{1.0f};
};

}  // namespace engine
