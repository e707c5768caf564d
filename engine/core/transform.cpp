/*
 * Keeps an object's local position, rotation and scale and derives its world values from them on
 * demand. Local setters store a value and call MarkWorldDirty, which flags the whole subtree;
 * world getters go through RefreshWorld, which recomputes from the nearest clean ancestor down.
 * World setters convert their argument into the parent's space and hand it to the local setters.
 * Hierarchy calls go to the GameObject and its Scene, so they need an attached object.
 */
#include "engine/core/transform.h"

#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {
namespace {

// Degrees in [0, 360), with values a hair below 360 (or -0) folded to 0.
float Normalize(float degrees) {
    // fmod keeps the sign of its input: -450 gives -90, and the added turn makes it 270.
    float d = std::fmod(degrees, 360.0f);
    if (d < 0.0f) {
        d += 360.0f;
    }
    // A tiny negative angle plus 360 rounds to 360 itself in float, which would fall outside the
    // range.
    if (d >= 360.0f - 1e-4f || d < 1e-6f) {
        d = 0.0f;
    }
    return d;
}

}  // namespace

// The world cache is not copied: it starts dirty, so the copy computes its own values at the first
// read.
Transform::Transform(const Transform& other)
    : Component(other),
      mLocalPosition(other.mLocalPosition),
      mLocalRotation(other.mLocalRotation),
      mLocalScale(other.mLocalScale) {}

// ---- Hierarchy ----

Transform* Transform::parent() const {
    GameObject* p = gameObject()->parent();
    return p != nullptr ? p->transform() : nullptr;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    gameObject()->scene().SetParent(*gameObject(), parent != nullptr ? parent->gameObject() : nullptr,
                                    worldPositionStays);
}

Transform* Transform::root() const {
    const GameObject* go = gameObject();
    while (go->parent() != nullptr) {
        go = go->parent();
    }
    return go->transform();
}

std::size_t Transform::childCount() const {
    return gameObject()->childCount();
}

Transform* Transform::GetChild(std::size_t index) const {
    const auto& children = gameObject()->children();
    if (index >= children.size()) {
        LogLine(LogSeverity::Error, "CORE: child index " + std::to_string(index) + " out of range for '" +
                                        gameObject()->name() + "' (" + std::to_string(children.size()) +
                                        " children)");
        return nullptr;
    }
    return children[index]->transform();
}

Transform* Transform::Find(std::string_view path) const {
    GameObject* found = gameObject()->scene().FindPath(*gameObject(), path, true);
    return found != nullptr ? found->transform() : nullptr;
}

bool Transform::IsChildOf(const Transform* ancestor) const {
    if (ancestor == nullptr) {
        return false;
    }
    for (const GameObject* go = gameObject(); go != nullptr; go = go->parent()) {
        if (go == ancestor->gameObject()) {
            return true;
        }
    }
    return false;
}

int Transform::GetSiblingIndex() const {
    GameObject& go = *gameObject();
    const auto& siblings = go.scene().SiblingsOf(go);
    for (std::size_t i = 0; i < siblings.size(); ++i) {
        if (siblings[i] == &go) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

void Transform::SetSiblingIndex(int index) {
    gameObject()->scene().SetSiblingIndex(*gameObject(), index);
}

void Transform::SetAsFirstSibling() {
    SetSiblingIndex(0);
}

void Transform::SetAsLastSibling() {
    GameObject& go = *gameObject();
    // The list counts this object too, so with 4 siblings the last index is 3.
    SetSiblingIndex(static_cast<int>(go.scene().SiblingsOf(go).size()) - 1);
}

// ---- Local space ----

glm::vec3 Transform::localEulerAngles() const {
    return QuatToEuler(mLocalRotation);
}

void Transform::SetLocalPosition(const glm::vec3& position) {
    mLocalPosition = position;
    MarkWorldDirty();
}

void Transform::SetLocalRotation(const glm::quat& rotation) {
    // mat4_cast assumes a unit quaternion; any other length would distort the axes in localMatrix.
    mLocalRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

void Transform::SetLocalScale(const glm::vec3& scale) {
    mLocalScale = scale;
    MarkWorldDirty();
}

void Transform::SetLocalEulerAngles(const glm::vec3& degrees) {
    SetLocalRotation(EulerToQuat(degrees));
}

void Transform::SetLocalPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    mLocalPosition = position;
    mLocalRotation = glm::normalize(rotation);
    MarkWorldDirty();
}

glm::mat4 Transform::localMatrix() const {
    // Scaling the columns of the rotation equals rotation * scale without a full matrix product: a
    // scale x of 2 doubles column 0, the image of the local X axis.
    glm::mat4 m = glm::mat4_cast(mLocalRotation);
    m[0] *= mLocalScale.x;
    m[1] *= mLocalScale.y;
    m[2] *= mLocalScale.z;
    m[3] = glm::vec4(mLocalPosition, 1.0f);
    return m;
}

// ---- World space ----

void Transform::MarkWorldDirty() {
    // The descendants of a dirty transform are dirty already, so repeated changes between two
    // reads walk the subtree once. A local value changed without this call would leave old world
    // values below it.
    if (mWorldDirty) {
        return;
    }
    mWorldDirty = true;
    for (GameObject* child : gameObject()->children()) {
        child->transform()->MarkWorldDirty();
    }
}

void Transform::RefreshWorld() const {
    if (!mWorldDirty) {
        return;
    }
    const Transform* p = parent();
    if (p != nullptr) {
        // The parent comes first: the product needs its current cache, and clearing this flag
        // under a dirty parent would stop later marks from reaching here. With a parent at x 10
        // and scale 2, local x 3 gives world x 16.
        p->RefreshWorld();
        mWorld = p->mWorld * localMatrix();
        mWorldRotation = glm::normalize(p->mWorldRotation * mLocalRotation);
        mWorldScale = p->mWorldScale * mLocalScale;
    } else {
        mWorld = localMatrix();
        mWorldRotation = mLocalRotation;
        mWorldScale = mLocalScale;
    }
    mWorldDirty = false;
}

const glm::mat4& Transform::localToWorldMatrix() const {
    RefreshWorld();
    return mWorld;
}

// The inverse is computed anew at each call, so keep the result when converting many points.
glm::mat4 Transform::worldToLocalMatrix() const {
    return glm::inverse(localToWorldMatrix());
}

glm::vec3 Transform::position() const {
    return glm::vec3(localToWorldMatrix()[3]);
}

glm::quat Transform::rotation() const {
    RefreshWorld();
    return mWorldRotation;
}

glm::vec3 Transform::eulerAngles() const {
    return QuatToEuler(rotation());
}

glm::vec3 Transform::lossyScale() const {
    RefreshWorld();
    return mWorldScale;
}

// Undoes the parent's whole world matrix: under a parent at x 10 with scale 2, world x 16 is
// stored as local x 3.
void Transform::SetPosition(const glm::vec3& position) {
    const Transform* p = parent();
    SetLocalPosition(p != nullptr ? p->InverseTransformPoint(position) : position);
}

// World rotation is parent * local, so the parent's inverse must multiply from the left. Under a
// parent turned 30 degrees about Y, a world yaw of 90 stores 60.
void Transform::SetRotation(const glm::quat& rotation) {
    const Transform* p = parent();
    SetLocalRotation(p != nullptr ? glm::inverse(p->rotation()) * rotation : rotation);
}

void Transform::SetEulerAngles(const glm::vec3& degrees) {
    SetRotation(EulerToQuat(degrees));
}

void Transform::SetPositionAndRotation(const glm::vec3& position, const glm::quat& rotation) {
    const Transform* p = parent();
    if (p != nullptr) {
        SetLocalPositionAndRotation(p->InverseTransformPoint(position),
                                    glm::inverse(p->rotation()) * rotation);
    } else {
        SetLocalPositionAndRotation(position, rotation);
    }
}

glm::vec3 Transform::TransformPoint(const glm::vec3& point) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& point) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(point, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& direction) const {
    return rotation() * direction;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& direction) const {
    return glm::inverse(rotation()) * direction;
}

// A w of 0 leaves out the translation column; the point versions pass 1 to include it.
glm::vec3 Transform::TransformVector(const glm::vec3& vector) const {
    return glm::vec3(localToWorldMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::InverseTransformVector(const glm::vec3& vector) const {
    return glm::vec3(worldToLocalMatrix() * glm::vec4(vector, 0.0f));
}

glm::vec3 Transform::right() const {
    return rotation() * glm::vec3(1.0f, 0.0f, 0.0f);
}

glm::vec3 Transform::up() const {
    return rotation() * glm::vec3(0.0f, 1.0f, 0.0f);
}

glm::vec3 Transform::forward() const {
    return rotation() * glm::vec3(0.0f, 0.0f, 1.0f);
}

// ---- Euler angles ----

glm::quat Transform::EulerToQuat(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    const glm::quat qx = glm::angleAxis(r.x, glm::vec3(1.0f, 0.0f, 0.0f));
    const glm::quat qy = glm::angleAxis(r.y, glm::vec3(0.0f, 1.0f, 0.0f));
    const glm::quat qz = glm::angleAxis(r.z, glm::vec3(0.0f, 0.0f, 1.0f));
    // The rightmost factor acts first, hence this order. QuatToEuler is derived from the same
    // product, so both must change together.
    return qy * qx * qz;
}

glm::vec3 Transform::QuatToEuler(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; with m[col][row]: m[2][1] = -sin(x), m[2][0] = sin(y)cos(x), m[2][2] = cos(y)cos(x),
    // m[0][1] = cos(x)sin(z), m[1][1] = cos(x)cos(z).
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // Rounding can push the sine slightly past 1, where asin returns NaN.
    const float sx = glm::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // The limit lies about 0.26 degrees from the poles; there cos(x) nears 0 and both atan2 calls
    // would work on rounding noise.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: Y and Z turn about the same axis; put it all into Y.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    return glm::vec3(Normalize(glm::degrees(x)), Normalize(glm::degrees(y)), Normalize(glm::degrees(z)));
}

}  // namespace engine
