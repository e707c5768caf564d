#include "engine/gfx/projection.h"

#include <glm/gtc/matrix_transform.hpp>
#include <glm/matrix.hpp>

namespace engine {
namespace {

float Sign(float value) {
    if (value > 0.0f) {
        return 1.0f;
    }
    if (value < 0.0f) {
        return -1.0f;
    }
    return 0.0f;
}

}  // namespace

glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearPlane, float farPlane) {
    const float halfWidth = halfHeight * aspect;
    return glm::ortho(-halfWidth, halfWidth, -halfHeight, halfHeight, nearPlane, farPlane);
}

glm::mat4 PerspectiveProjection(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane) {
    return glm::perspective(glm::radians(fieldOfViewDegrees), aspect, nearPlane, farPlane);
}

glm::mat4 ViewFromCameraTransform(const glm::mat4& cameraToWorld) {
    // The camera looks along its +z; GL's view space looks along -z. Flipping z turns one into the other.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1.0f, 1.0f, -1.0f)) * glm::inverse(cameraToWorld);
}

glm::mat4 ReflectionMatrix(const glm::vec4& plane) {
    const float x = plane.x;
    const float y = plane.y;
    const float z = plane.z;
    const float d = plane.w;
    // glm is column-major: m[column][row].
    glm::mat4 m(1.0f);
    m[0][0] = 1.0f - 2.0f * x * x;
    m[1][0] = -2.0f * x * y;
    m[2][0] = -2.0f * x * z;
    m[3][0] = -2.0f * x * d;
    m[0][1] = -2.0f * y * x;
    m[1][1] = 1.0f - 2.0f * y * y;
    m[2][1] = -2.0f * y * z;
    m[3][1] = -2.0f * y * d;
    m[0][2] = -2.0f * z * x;
    m[1][2] = -2.0f * z * y;
    m[2][2] = 1.0f - 2.0f * z * z;
    m[3][2] = -2.0f * z * d;
    return m;
}

glm::mat4 ObliqueNearPlaneProjection(const glm::mat4& projection, const glm::vec4& viewSpacePlane) {
    // The corner of the view frustum opposite the plane, in view space; scaling the plane so that this
    // corner lands on the far plane keeps the frustum as tight as possible.
    const glm::vec4 corner =
        glm::inverse(projection) * glm::vec4(Sign(viewSpacePlane.x), Sign(viewSpacePlane.y), 1.0f, 1.0f);
    const glm::vec4 scaled = viewSpacePlane * (2.0f / glm::dot(viewSpacePlane, corner));
    glm::mat4 result = projection;
    // Third row = scaled plane - fourth row.
    for (int column = 0; column < 4; ++column) {
        result[column][2] = scaled[column] - result[column][3];
    }
    return result;
}

}  // namespace engine
