#pragma once
// Shortcut tweens of the things the game animates. Each is bound to its target (tween.h): it dies
// with the transform's object, or with the object given for setter-based ones. All run on the
// target's runtime, on scaled time unless SetUnscaled(true) is called on the result.
//
//   engine::TweenScale(*bubble->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack);
//   engine::TweenLocalMoveY(*panel, y - 100.0f, 0.5f).SetUnscaled();
//   engine::TweenFade(*canvasGroup, [g] { return g->alpha(); }, [g](float a) { g->SetAlpha(a); }, 0, 0.17f);
//
// Start values are read when the tween starts (after its delay), not when it is created.
//
// Main thread only.

#include <functional>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/tween/tween.h"

namespace engine {

class Object;
class Transform;

// World position.
Tween TweenMove(Transform& target, const glm::vec3& to, double duration);
Tween TweenLocalMove(Transform& target, const glm::vec3& to, double duration);
// One axis of the local position (the others are left to whoever else moves the object).
Tween TweenLocalMoveX(Transform& target, float to, double duration);
Tween TweenLocalMoveY(Transform& target, float to, double duration);
Tween TweenScale(Transform& target, const glm::vec3& to, double duration);
Tween TweenScale(Transform& target, float to, double duration);
// Local rotation along the shortest arc.
Tween TweenLocalRotate(Transform& target, const glm::quat& to, double duration);
// Local Euler angles in degrees, interpolated as numbers (so 0 -> -180 turns half a turn one way).
Tween TweenLocalEulerAngles(Transform& target, const glm::vec3& to, double duration);
// The local angle about z in degrees (a 2-D rotation), interpolated as a number.
Tween TweenLocalRotateZ(Transform& target, float to, double duration);

// A float read and written through accessors, bound to `target` (a canvas group, a graphic, ...).
Tween TweenFloat(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                 float to, double duration);
// An alpha (0..1) through accessors: the same as TweenFloat, named for what it is.
Tween TweenFade(const Object& target, std::function<float()> getter, std::function<void(float)> setter,
                float to, double duration);
// A UI anchored position through accessors (the rect transform is the UI toolkit's).
Tween TweenAnchorPos(const Object& target, std::function<glm::vec2()> getter,
                     std::function<void(const glm::vec2&)> setter, const glm::vec2& to, double duration);

}  // namespace engine
