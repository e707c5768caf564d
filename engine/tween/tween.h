#pragma once
// Tweens and sequences: values animated over time on the runtime's scaled or unscaled clock.
//
//   engine::Tween t = engine::TweenScale(*panel, 1.0f, 0.25f).SetEase(engine::Ease::OutBack);
//   engine::Sequence s = engine::Sequence::Create();
//   s.Insert(0.0, engine::TweenFade(...)).Insert(0.08, ...).SetUnscaled(true).OnComplete([] { ... });
//   t.Kill();                 // stop where it is (OnKill runs); t.Kill(true) jumps to the end first
//
// Contracts:
// - A tween starts in the Tweens phase of the frame it was created in (runtime.h): that phase shows
//   its start (or begins its delay), and from the next frame on it advances by each frame's delta,
//   the scaled one by default, the unscaled one after SetUnscaled(true). At time scale 0 a scaled tween
//   stands still; an unscaled one runs on.
// - Callbacks, in order: OnStart (once, when the delay is over; then the start value is read, so
//   OnStart may still set it), OnUpdate (after every change of the value), OnStepComplete (end of
//   each loop), OnComplete (once, at the end of the last loop), OnKill (once, when the tween is
//   removed for any reason: completed, killed, or its target destroyed). A completed tween is removed.
// - A tween bound to a target (every shortcut binds its transform or object; SetTarget for the
//   others) is killed, without completing, when the target is destroyed, before it is freed: no value
//   is ever written to a freed object. Inside a sequence the tween just stops writing and the
//   sequence goes on.
// - Loops: SetLoops(n) passes (-1 = endless) of Restart, Yoyo or Incremental. Eases apply per pass;
//   a backward yoyo pass runs the same curve backwards.
// - Sequences place tweens and callbacks on one timeline: Append (after everything so far), Join
//   (with the last placed), Insert (at a time), AppendInterval, AppendCallback, InsertCallback.
//   Everything that falls inside one long frame happens in time order (equal times in placement
//   order). A sequence's ease (Linear unless set) maps its whole timeline. A tween can be placed
//   once, before it has started; endless loops inside a sequence count as one pass (logged).
//   Tweens inside a sequence are driven by it: Kill, Pause and timing changes go to the sequence.
// - Timing (delay, loops) is fixed once a tween has started or is placed in a sequence; callbacks,
//   ease and target may be set any time.
// - Handles are weak: a handle of a tween that is gone (or of a runtime that is gone) does nothing
//   and reads inactive. Running tweens allocate nothing per frame.
// - Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <utility>

#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween_track.h"

namespace engine {

class Object;
class Runtime;
class TweenRunner;

enum class LoopType : std::uint8_t {
    Restart,      // every pass runs from the start value to the end value
    Yoyo,         // passes alternate forwards and backwards
    Incremental,  // every pass continues from where the last ended, one (end - start) further
};

namespace detail {
class TweenNode;
}

// What every handle can do. Obtain handles from the Tween* functions below or Sequence::Create.
class TweenRef {
public:
    TweenRef() = default;

    // Not yet removed (waiting, running or paused).
    bool IsActive() const;
    // Active, not paused and not complete; a tween waiting for its first frame or its delay plays.
    bool IsPlaying() const;
    bool IsPaused() const;
    // Seconds played so far (delay included); 0 for a handle that is gone.
    double Elapsed() const;
    // Delay plus every loop, in seconds; infinity for endless loops, 0 for a handle that is gone.
    double Duration() const;

    // Removes the tween: with `complete`, it first jumps to its end (OnComplete runs); then OnKill.
    void Kill(bool complete = false) const;
    void Pause() const;
    void Play() const;

protected:
    friend class TweenRunner;
    friend class Sequence;
    enum class Callback : std::uint8_t { Start, Update, StepComplete, Complete, Kill };

    // The live node, or null.
    detail::TweenNode* Node() const;
    void ApplyEase(Ease ease) const;
    void ApplyCurve(const AnimationCurve& curve) const;
    void ApplyDelay(double seconds) const;
    void ApplyLoops(int loops, LoopType type) const;
    void ApplyUnscaled(bool unscaled) const;
    void ApplyTarget(const Object* target) const;
    void ApplyRelative(bool relative) const;
    void ApplyCallback(Callback which, std::function<void()> callback) const;

    std::weak_ptr<TweenRunner* const> mRunner;
    std::uint32_t mSlot = 0;
    std::uint32_t mGeneration = 0;
};

template <class Self>
class TweenControls : public TweenRef {
public:
    Self& SetEase(Ease ease);
    // Eases by a curve over progress 0..1 instead (unclamped; the curve is shared, not copied per frame).
    Self& SetEase(const AnimationCurve& curve);
    Self& SetDelay(double seconds);
    Self& SetLoops(int loops, LoopType type = LoopType::Restart);
    Self& SetUnscaled(bool unscaled = true);
    // The tween dies with this object (a game object or a component).
    Self& SetTarget(const Object* target);
    // The end value is an offset from the start value.
    Self& SetRelative(bool relative = true);
    Self& OnStart(std::function<void()> callback);
    Self& OnUpdate(std::function<void()> callback);
    Self& OnStepComplete(std::function<void()> callback);
    Self& OnComplete(std::function<void()> callback);
    Self& OnKill(std::function<void()> callback);

private:
    Self& self() { return static_cast<Self&>(*this); }
};

class Tween : public TweenControls<Tween> {};

class Sequence : public TweenControls<Sequence> {
public:
    // A new, empty sequence on the current runtime (empty handle, logged, without one).
    static Sequence Create();
    static Sequence Create(Runtime& runtime);

    Sequence& Append(const TweenRef& tween);
    Sequence& Join(const TweenRef& tween);
    Sequence& Insert(double time, const TweenRef& tween);
    Sequence& AppendInterval(double seconds);
    Sequence& AppendCallback(std::function<void()> callback);
    Sequence& InsertCallback(double time, std::function<void()> callback);

private:
    bool Place(double time, const TweenRef& tween, const char* what);
};

template <class Self>
Self& TweenControls<Self>::SetEase(Ease ease) {
    ApplyEase(ease);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetEase(const AnimationCurve& curve) {
    ApplyCurve(curve);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetDelay(double seconds) {
    ApplyDelay(seconds);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetLoops(int loops, LoopType type) {
    ApplyLoops(loops, type);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetUnscaled(bool unscaled) {
    ApplyUnscaled(unscaled);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetTarget(const Object* target) {
    ApplyTarget(target);
    return self();
}
template <class Self>
Self& TweenControls<Self>::SetRelative(bool relative) {
    ApplyRelative(relative);
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnStart(std::function<void()> callback) {
    ApplyCallback(Callback::Start, std::move(callback));
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnUpdate(std::function<void()> callback) {
    ApplyCallback(Callback::Update, std::move(callback));
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnStepComplete(std::function<void()> callback) {
    ApplyCallback(Callback::StepComplete, std::move(callback));
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnComplete(std::function<void()> callback) {
    ApplyCallback(Callback::Complete, std::move(callback));
    return self();
}
template <class Self>
Self& TweenControls<Self>::OnKill(std::function<void()> callback) {
    ApplyCallback(Callback::Kill, std::move(callback));
    return self();
}

// ---- Creating tweens ----

namespace detail {
// Registers a tweener on `runtime` (or the current runtime when null; empty handle, logged, without
// one). `target` may be null.
Tween CreateTweener(Runtime* runtime, std::unique_ptr<Track> track, double duration, const Object* target);
Runtime* RuntimeOf(const Object& target);
}  // namespace detail

// A tween of any value from what `getter` reads when the tween starts to `to`. V is float or a glm
// vector (linear), or glm::quat (slerp). `target`, if given, binds the tween's life (see above).
template <class V>
Tween TweenTo(std::function<V()> getter, std::function<void(const V&)> setter, V to, double duration,
              const Object* target = nullptr) {
    Runtime* runtime = target != nullptr ? detail::RuntimeOf(*target) : nullptr;
    return detail::CreateTweener(
        runtime, std::make_unique<detail::ValueTrack<V>>(std::move(getter), std::move(setter), to), duration,
        target);
}

// The same from a given start value.
template <class V>
Tween TweenFromTo(std::function<void(const V&)> setter, V from, V to, double duration,
                  const Object* target = nullptr) {
    Runtime* runtime = target != nullptr ? detail::RuntimeOf(*target) : nullptr;
    return detail::CreateTweener(
        runtime, std::make_unique<detail::ValueTrack<V>>(std::move(setter), from, to), duration, target);
}

}  // namespace engine
