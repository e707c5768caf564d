#pragma once
// Camera matrices in the GL conventions: view space looks down -z; clip space z runs from -1 at the near
// plane to 1 at the far plane. Planes are (normal.xyz, distance) with normal . p + distance = 0 on the
// plane and > 0 on the side the normal points to.
//
// Plain values and pure functions: any thread.

#include <glm/mat4x4.hpp>
#include <glm/vec4.hpp>

namespace engine {

// An orthographic camera: halfHeight world units from the centre to the top edge, the width following
// the aspect ratio (width / height).
glm::mat4 OrthographicProjection(float halfHeight, float aspect, float nearPlane, float farPlane);
// A perspective camera with a vertical field of view in degrees.
glm::mat4 PerspectiveProjection(float fieldOfViewDegrees, float aspect, float nearPlane, float farPlane);

// The view matrix of a camera placed by a local-to-world transform, looking along its +z axis with +y
// up (the scene's convention); view space then looks down -z as GL expects, so x stays to the right.
glm::mat4 ViewFromCameraTransform(const glm::mat4& cameraToWorld);

// The reflection through a plane (a mirror): points on the plane stay, others go to the other side.
glm::mat4 ReflectionMatrix(const glm::vec4& plane);

// Replaces the near plane of a projection with an arbitrary plane given in view space, keeping the far
// plane as close to the original as possible (Lengyel's oblique frustum). Geometry on the negative side
// of the plane is clipped. The plane must face away from the camera (the camera on its negative side).
glm::mat4 ObliqueNearPlaneProjection(const glm::mat4& projection, const glm::vec4& viewSpacePlane);

}  // namespace engine
