#pragma once
// Transform: position, rotation and scale of a GameObject in 3-D, relative to its parent, and the
// object's place in the hierarchy. Every GameObject has exactly one, always its first component.
//
// - Local values are what is stored; world values are derived and cached (the cache is refreshed
//   lazily when a transform or one of its ancestors changed).
// - Euler angles are in degrees, applied about Z, then X, then Y (so a 2-D rotation is only Z);
//   read back in [0, 360).
// - lossyScale is the product of the local scales up the chain (exact without rotated non-uniform
//   parents, like the usual engine).
// - Hierarchy operations (parent, children, sibling index) live on the GameObject and are offered here
//   too, with transforms as arguments.
//
// Derived transforms: a class derived from Transform (the UI's rect transform) replaces the plain one
// either at creation, Scene::CreateGameObjectWith<T>(), or later through AddComponent<T>(), which keeps
// the local values and the place in the hierarchy. Such a class overrides OnTransformParentChanged /
// OnTransformChildrenChanged to follow hierarchy changes and writes its results through the local
// setters. It inherits kCopyable and must keep a copy constructor that copies its settings.
//
// Main thread only.

#include <cstddef>
#include <string_view>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/core/component.h"

namespace engine {

class Transform : public Component {
public:
    static constexpr bool kCopyable = true;

    Transform() = default;
    // Copies the local position, rotation and scale (not the hierarchy).
    Transform(const Transform& other);

    // Hierarchy.
    Transform* parent() const;
    // Re-parents the object (null: to the scene roots). With worldPositionStays the world position,
    // rotation and scale are kept; otherwise the local values are. Refused (logged) when the new parent
    // is the object itself or one of its descendants, or when either is being destroyed.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    Transform* root() const;
    std::size_t childCount() const;
    // Null (logged) when out of range.
    Transform* GetChild(std::size_t index) const;
    // The descendant at a relative path of child names ("bg/temp_test_time"), inactive ones included;
    // null if there is none. Where several children share a name, every one is tried in order.
    Transform* Find(std::string_view path) const;
    // Whether `ancestor` is this transform or one of its ancestors.
    bool IsChildOf(const Transform* ancestor) const;
    int GetSiblingIndex() const;
    // Moves the object among its siblings (the scene roots for a root); out-of-range indices clamp.
    void SetSiblingIndex(int index);
    void SetAsFirstSibling();
    void SetAsLastSibling();

    // Local space.
    const glm::vec3& localPosition() const { return mLocalPosition; }
    const glm::quat& localRotation() const { return mLocalRotation; }
    const glm::vec3& localScale() const { return mLocalScale; }
    glm::vec3 localEulerAngles() const;
    void SetLocalPosition(const glm::vec3& position);
    void SetLocalRotation(const glm::quat& rotation);
    void SetLocalScale(const glm::vec3& scale);
    void SetLocalEulerAngles(const glm::vec3& degrees);
    void SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    // Translation * rotation * scale of the local values.
    glm::mat4 localMatrix() const;

    // World space.
    glm::vec3 position() const;
    glm::quat rotation() const;
    glm::vec3 eulerAngles() const;
    glm::vec3 lossyScale() const;
    void SetPosition(const glm::vec3& position);
    void SetRotation(const glm::quat& rotation);
    void SetEulerAngles(const glm::vec3& degrees);
    void SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation);
    const glm::mat4& localToWorldMatrix() const;
    glm::mat4 worldToLocalMatrix() const;

    glm::vec3 TransformPoint(const glm::vec3& point) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& point) const;
    // Rotation only.
    glm::vec3 TransformDirection(const glm::vec3& direction) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& direction) const;
    // Rotation and scale, no translation.
    glm::vec3 TransformVector(const glm::vec3& vector) const;
    glm::vec3 InverseTransformVector(const glm::vec3& vector) const;
    // The local axes in world space: +X, +Y, +Z.
    glm::vec3 right() const;
    glm::vec3 up() const;
    glm::vec3 forward() const;

    // Euler angles (degrees, Z then X then Y) to a rotation and back; exposed for callers that store
    // angles.
    static glm::quat EulerToQuat(const glm::vec3& degrees);
    static glm::vec3 QuatToEuler(const glm::quat& rotation);

private:
    friend class Scene;
    friend class GameObject;

    void MarkWorldDirty();
    void RefreshWorld() const;

    glm::vec3 mLocalPosition{0.0f};
    glm::quat mLocalRotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 mLocalScale{1.0f};
    mutable glm::mat4 mWorld{1.0f};
    mutable glm::quat mWorldRotation{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 mWorldScale{1.0f};
    // Invariant: a transform whose cache is clean has clean ancestors, so marking can stop at the first
    // transform that is already dirty.
    mutable bool mWorldDirty = true;
};

}  // namespace engine
