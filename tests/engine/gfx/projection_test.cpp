#include "engine/gfx/projection.h"

#include <gtest/gtest.h>
#include <glm/gtc/matrix_transform.hpp>

namespace {

glm::vec3 ToNdc(const glm::mat4& projection, const glm::vec3& viewPoint) {
    const glm::vec4 clip = projection * glm::vec4(viewPoint, 1.0f);
    return glm::vec3(clip) / clip.w;
}

TEST(Projection, OrthographicCoversHalfHeightTimesAspect) {
    const glm::mat4 p = engine::OrthographicProjection(960.0f, 1080.0f / 1920.0f, 0.3f, 1000.0f);
    const glm::vec3 corner = ToNdc(p, {540.0f, 960.0f, -0.3f});
    EXPECT_NEAR(corner.x, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.y, 1.0f, 1e-5f);
    EXPECT_NEAR(corner.z, -1.0f, 1e-5f);
    EXPECT_NEAR(ToNdc(p, {0, 0, -1000.0f}).z, 1.0f, 1e-5f);
}

TEST(Projection, CameraLooksAlongItsForwardAxisWithXToTheRight) {
    const glm::mat4 cameraToWorld = glm::translate(glm::mat4(1.0f), glm::vec3(0, 0, -10));
    const glm::mat4 view = engine::ViewFromCameraTransform(cameraToWorld);
    const glm::vec4 ahead = view * glm::vec4(3, 2, 0, 1);  // 10 units in front of the camera
    EXPECT_NEAR(ahead.x, 3.0f, 1e-5f);
    EXPECT_NEAR(ahead.y, 2.0f, 1e-5f);
    EXPECT_NEAR(ahead.z, -10.0f, 1e-5f);
}

TEST(Projection, ReflectionMirrorsThroughThePlane) {
    // The plane y = 1: normal (0, 1, 0), distance -1.
    const glm::mat4 mirror = engine::ReflectionMatrix({0, 1, 0, -1});
    const glm::vec4 image = mirror * glm::vec4(2, 5, 3, 1);
    EXPECT_NEAR(image.x, 2.0f, 1e-5f);
    EXPECT_NEAR(image.y, -3.0f, 1e-5f);
    EXPECT_NEAR(image.z, 3.0f, 1e-5f);
    const glm::vec4 onPlane = mirror * glm::vec4(-4, 1, 7, 1);
    EXPECT_NEAR(onPlane.y, 1.0f, 1e-5f);
}

TEST(Projection, ObliqueNearPlaneClipsAtTheGivenPlane) {
    const glm::mat4 p = engine::PerspectiveProjection(60.0f, 1.0f, 0.3f, 100.0f);
    // A tilted plane in view space, facing away from the camera: z <= -5 + 0.5 y is kept.
    const glm::vec4 plane = glm::vec4(glm::normalize(glm::vec3(0.0f, 0.5f, -1.0f)), 0.0f);
    const float d = -glm::dot(glm::vec3(plane), glm::vec3(0, 0, -5));
    const glm::vec4 clipPlane(glm::vec3(plane), d);
    const glm::mat4 oblique = engine::ObliqueNearPlaneProjection(p, clipPlane);

    for (const glm::vec3 onPlane : {glm::vec3(0, 0, -5), glm::vec3(1, 2, -4), glm::vec3(-1, -2, -6)}) {
        EXPECT_NEAR(ToNdc(oblique, onPlane).z, -1.0f, 1e-3f) << onPlane.y;
    }
    EXPECT_GT(ToNdc(oblique, {0, 0, -8}).z, -1.0f);  // beyond the plane: kept
    EXPECT_LT(ToNdc(oblique, {0, 0, -2}).z, -1.0f);  // between camera and plane: clipped
    // x and y are those of the original projection.
    const glm::vec3 point(0.7f, -0.4f, -9.0f);
    EXPECT_NEAR(ToNdc(oblique, point).x, ToNdc(p, point).x, 1e-5f);
    EXPECT_NEAR(ToNdc(oblique, point).y, ToNdc(p, point).y, 1e-5f);
    // The far corner opposite the plane stays on the far plane.
    const glm::vec4 farCorner = glm::inverse(p) * glm::vec4(0.0f, 1.0f, 1.0f, 1.0f);
    EXPECT_NEAR(ToNdc(oblique, glm::vec3(farCorner) / farCorner.w).z, 1.0f, 1e-3f);
}

}  // namespace
