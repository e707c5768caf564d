/*
 * Builds tweens by pairing a getter and a setter for one property and handing both to TweenTo.
 * Each shortcut also passes its target, which binds the tween's life to that object and selects
 * the runtime it is registered on. Transform shortcuts make their own accessors, while the last
 * three take them from the caller.
 */
#include "engine/tween/transform_tweens.h"

#include <utility>

#include "engine/core/transform.h"

namespace engine {
namespace {

// Get and Set are deduced as member function pointers, so an accessor passed here must have a
// single overload; the compiler could not deduce the type of an overloaded name.
template <class V, class Get, class Set>
Tween On(Transform& target, Get get, Set set, const V& to, double duration) {
    Transform* t = &target;
    // The raw pointer is safe: the tween is killed before the transform is freed.
    return TweenTo<V>([t, get] { return (t->*get)(); }, [t, set](const V& v) { (t->*set)(v); }, to, duration,
                      t);
}

}  // namespace

Tween TweenMove(Transform& target, const glm::vec3& to, double duration) {
    return On<glm::vec3>(target, &Transform::position, &Transform::SetPosition, to, duration);
}

Tween TweenLocalMove(Transform& target, const glm::vec3& to, double duration) {
    Transform* t = &target;
    return TweenTo<glm::vec3>([t] { return t->localPosition(); },
                              [t](const glm::vec3& v) { t->SetLocalPosition(v); }, to, duration, t);
}

Tween TweenLocalMoveX(Transform& target, float to, double duration) {
    Transform* t = &target;
    return TweenTo<float>([t] { return t->localPosition().x; },
                          [t](const float& x) {
                              // Reads the whole position again at each write and replaces only x.
                              // A vector saved at creation would undo what a y tween or other code
                              // has moved since.
                              glm::vec3 p = t->localPosition();
                              p.x = x;
                              t->SetLocalPosition(p);
                          },
                          to, duration, t);
}

Tween TweenLocalMoveY(Transform& target, float to, double duration) {
    Transform* t = &target;
    return TweenTo<float>([t] { return t->localPosition().y; },
                          [t](const float& y) {
                              // The same fresh read as for x: a position of (3, 5, 0) that
                              // receives y = 4 becomes (3, 4, 0).
                              glm::vec3 p = t->localPosition();
                              p.y = y;
                              t->SetLocalPosition(p);
                          },
                          to, duration, t);
}

Tween TweenScale(Transform& target, const glm::vec3& to, double duration) {
    Transform* t = &target;
    return TweenTo<glm::vec3>([t] { return t->localScale(); },
                              [t](const glm::vec3& v) { t->SetLocalScale(v); }, to, duration, t);
}

Tween TweenScale(Transform& target, float to, double duration) {
    // Repeats the number on all three axes, so 1.5 becomes (1.5, 1.5, 1.5). The vec3 argument also
    // selects the other overload, without which this would call itself.
    return TweenScale(target, glm::vec3(to), duration);
}

Tween TweenLocalRotate(Transform& target, const glm::quat& to, double duration) {
    Transform* t = &target;
    // glm::quat as the value type is what selects slerp; a vector of angles would be blended
    // number by number.
    return TweenTo<glm::quat>([t] { return t->localRotation(); },
                              [t](const glm::quat& q) { t->SetLocalRotation(q); }, to, duration, t);
}

Tween TweenLocalEulerAngles(Transform& target, const glm::vec3& to, double duration) {
    return On<glm::vec3>(target, &Transform::localEulerAngles, &Transform::SetLocalEulerAngles, to, duration);
}

Tween TweenLocalRotateZ(Transform& target, float to, double duration) {
    Transform* t = &target;
    return TweenTo<float>([t] { return t->localEulerAngles().z; },
                          [t](const float& z) {
                              // x and y go back in as the getter reports them at this write, so
                              // the result rests on getter and setter agreeing about the angles.
                              glm::vec3 e = t->localEulerAngles();
                              e.z = z;
                              t->SetLocalEulerAngles(e);
                          },
                          to, duration, t);
}

// The value passes through the accessors alone; target only supplies lifetime and runtime.
// Whatever the accessors capture must therefore live at least as long as target.
Tween TweenFloat(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                 float to, double duration) {
    return TweenTo<float>(
        std::move(getter), [set = std::move(setter)](const float& v) { set(v); }, to, duration, &target);
}

Tween TweenFade(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                float to, double duration) {
    // Nothing here limits the value to 0..1: a fade from 0 to 1 with OutBack hands the setter
    // about 1.0877 halfway.
    return TweenFloat(target, std::move(getter), std::move(setter), to, duration);
}

Tween TweenAnchorPos(const Object& target, std::function<glm::vec2()> getter,
                     std::function<void(const glm::vec2&)> setter, const glm::vec2& to, double duration) {
    // Both accessors already have the types TweenTo takes, so they move straight in without an
    // adapting lambda.
    return TweenTo<glm::vec2>(std::move(getter), std::move(setter), to, duration, &target);
}

}  // namespace engine
