/*
 * Derives a camera's view and projection matrices and uses them to convert points between world
 * space, viewport space (0 to 1 across the camera's rectangle) and target pixels. Both matrices
 * are worked out on each call from the transform and lens fields, unless a caller has set its own.
 * The z of a viewport or screen point is the distance in front of the camera along its view axis,
 * not a depth-buffer value. Enabling the camera registers it with the runtime's Rendering service
 * and disabling it takes it out again.
 */
#include "engine/render/camera.h"

#include "engine/core/runtime.h"
#include "engine/gfx/projection.h"
#include "engine/gfx/render_texture.h"
#include "engine/render/rendering.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>
#include <glm/matrix.hpp>

#include <algorithm>
#include <cmath>

namespace engine {

Camera* Camera::main() {
    Rendering* rendering = Rendering::Current();
    return rendering != nullptr ? rendering->MainCamera() : nullptr;
}

Camera* Camera::current() {
    Rendering* rendering = Rendering::Current();
    return rendering != nullptr ? rendering->currentCamera() : nullptr;
}

glm::ivec2 Camera::TargetSize() const {
    if (mTarget) {
        return {mTarget->Width(), mTarget->Height()};
    }
    // A camera not yet awoken (no object) has no runtime to ask; the design size stands in.
    if (gameObject() != nullptr) {
        if (auto* rendering = gameObject()->scene().runtime().FindService<Rendering>()) {
            return rendering->ScreenSize();
        }
    }
    return Rendering::kDesignScreenSize;
}

int Camera::pixelWidth() const {
    // Rounds down but never below 1, so aspect() cannot divide by zero: a rectangle 0.5 wide on a
    // 1080 pixel target gives 540.
    return std::max(1, static_cast<int>(mRect.z * static_cast<float>(TargetSize().x)));
}

int Camera::pixelHeight() const {
    return std::max(1, static_cast<int>(mRect.w * static_cast<float>(TargetSize().y)));
}

float Camera::aspect() const {
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

glm::mat4 Camera::worldToCameraMatrix() const {
    if (mCustomView) {
        return mView;
    }
    // Position and rotation only: a camera's scale does not zoom.
    const Transform& t = *transform();
    const glm::mat4 cameraToWorld =
        glm::translate(glm::mat4(1.0f), t.position()) * glm::mat4_cast(t.rotation());
    return ViewFromCameraTransform(cameraToWorld);
}

void Camera::SetWorldToCameraMatrix(const glm::mat4& matrix) {
    mView = matrix;
    // While this is set, moving or turning the transform no longer affects the view.
    mCustomView = true;
}

glm::mat4 Camera::projectionMatrix() const {
    if (mCustomProjection) {
        return mProjection;
    }
    return mOrthographic ? OrthographicProjection(mOrthographicSize, aspect(), mNear, mFar)
                         : PerspectiveProjection(mFieldOfView, aspect(), mNear, mFar);
}

void Camera::SetProjectionMatrix(const glm::mat4& matrix) {
    mProjection = matrix;
    // While this is set, the lens fields and the aspect ratio no longer shape the projection,
    // though ScreenPointToRay still takes its two distances from mNear and mFar.
    mCustomProjection = true;
}

glm::vec3 Camera::ViewToNdc(const glm::vec3& view) const {
    const glm::vec4 clip = projectionMatrix() * glm::vec4(view, 1.0f);
    return glm::vec3(clip) / clip.w;
}

glm::vec3 Camera::WorldToViewportPoint(const glm::vec3& world) const {
    const glm::vec3 view = glm::vec3(worldToCameraMatrix() * glm::vec4(world, 1.0f));
    const glm::vec3 ndc = ViewToNdc(view);
    // NDC runs from -1 to 1, so the centre, 0, maps to 0.5. The camera looks down negative z in
    // view space, hence the sign change.
    return {0.5f * (ndc.x + 1.0f), 0.5f * (ndc.y + 1.0f), -view.z};
}

glm::vec3 Camera::ViewportToWorldPoint(const glm::vec3& viewport) const {
    // The view-space points at the near and far ends of the viewport point, then the one at the asked
    // distance on the line between them (exact for both kinds of projection).
    const glm::mat4 inverseProjection = glm::inverse(projectionMatrix());
    const glm::vec2 ndc = glm::vec2(viewport) * 2.0f - 1.0f;
    // Depths -1 and 1 are the ends of OpenGL's clip range, so a custom projection has to follow
    // that convention too.
    glm::vec4 nearPoint = inverseProjection * glm::vec4(ndc, -1.0f, 1.0f);
    glm::vec4 farPoint = inverseProjection * glm::vec4(ndc, 1.0f, 1.0f);
    const glm::vec3 a = glm::vec3(nearPoint) / nearPoint.w;
    const glm::vec3 b = glm::vec3(farPoint) / farPoint.w;
    const float span = b.z - a.z;
    // With near 1, far 101 and an asked distance of 11, a.z is -1 and span is -100, so t = (-11 +
    // 1) / -100 = 0.1. The value is not clamped, so distances outside the planes extrapolate along
    // the same line.
    const float t = span != 0.0f ? (-viewport.z - a.z) / span : 0.0f;
    const glm::vec3 view = a + (b - a) * t;
    return glm::vec3(glm::inverse(worldToCameraMatrix()) * glm::vec4(view, 1.0f));
}

glm::vec3 Camera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 viewport = WorldToViewportPoint(world);
    const glm::vec2 size = TargetSize();
    // With a rectangle starting at 0.5 and 0.5 wide on a 1080 pixel target, viewport x 0.5 lands
    // at (0.5 + 0.25) * 1080 = 810.
    return {(mRect.x + viewport.x * mRect.z) * size.x, (mRect.y + viewport.y * mRect.w) * size.y, viewport.z};
}

glm::vec3 Camera::ScreenToWorldPoint(const glm::vec3& screen) const {
    const glm::vec2 size = TargetSize();
    // Undoes the mapping in WorldToScreenPoint, so the rectangle must not have a zero width or
    // height.
    const float x = (screen.x / size.x - mRect.x) / mRect.z;
    const float y = (screen.y / size.y - mRect.y) / mRect.w;
    return ViewportToWorldPoint({x, y, screen.z});
}

Ray Camera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec2 size = TargetSize();
    const float x = (screen.x / size.x - mRect.x) / mRect.z;
    const float y = (screen.y / size.y - mRect.y) / mRect.w;
    // The ray starts on the near plane rather than at the camera's position, which also gives
    // parallel rays under an orthographic projection. mNear and mFar must differ, or there is no
    // direction to normalise.
    const glm::vec3 start = ViewportToWorldPoint({x, y, mNear});
    const glm::vec3 end = ViewportToWorldPoint({x, y, mFar});
    return {start, glm::normalize(end - start)};
}

void Camera::Render() {
    if (gameObject() == nullptr) {
        return;
    }
    Rendering::Of(gameObject()->scene().runtime()).RenderCamera(*this);
}

// Copies the settings and any custom matrices but not the transform, so without a custom view this
// camera still looks from its own position.
void Camera::CopyFrom(const Camera& other) {
    mOrthographic = other.mOrthographic;
    mOrthographicSize = other.mOrthographicSize;
    mFieldOfView = other.mFieldOfView;
    mNear = other.mNear;
    mFar = other.mFar;
    mDepth = other.mDepth;
    mClearFlags = other.mClearFlags;
    mBackground = other.mBackground;
    mCullingMask = other.mCullingMask;
    mTarget = other.mTarget;
    mRect = other.mRect;
    mCustomView = other.mCustomView;
    mCustomProjection = other.mCustomProjection;
    mView = other.mView;
    mProjection = other.mProjection;
}

void Camera::OnEnable() {
    Rendering::Of(gameObject()->scene().runtime()).Register(*this);
}

void Camera::OnDisable() {
    if (auto* rendering = gameObject()->scene().runtime().FindService<Rendering>()) {
        rendering->Unregister(*this);
    }
}

}  // namespace engine
