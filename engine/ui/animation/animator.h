#pragma once
// Animator: plays an AnimatorController on its object — one state at a time, sampling the state's
// clip onto the objects below it, switching state on triggers and exit times, and calling the state's
// behaviours every frame with the state's normalised time (the game's opening waits for it to reach 1).
//
//   animator->SetController(controller);
//   animator->Play("show", 0, 0.0f);                 // at once: the state info reads "show" at 0 now
//   animator->SetTrigger("EnterGame");               // taken by the next update's transitions
//   float t = animator->GetCurrentAnimatorStateInfo(0).normalizedTime;
//
// Contracts:
// - Animators update after the frame's tweens and before LateUpdate (the AnimatorSystem service), by
//   scaled time times speed (or unscaled time with AnimatorUpdateMode::UnscaledTime) times the
//   state's speed. A speed of 0 freezes the state where it is.
// - normalizedTime = seconds in the state / clip length, and keeps growing past 1 (a looping clip
//   samples its time modulo the length; a non-looping clip holds its last pose). A state without a
//   clip counts one-second lengths.
// - Play(state, layer, normalizedTime) switches (or restarts) at once and samples the pose; the
//   default time keeps the current time when the state is already playing and starts others at 0.
//   An unknown state is logged and ignored. Only layer 0 exists.
// - Each update: time advances, then at most one transition fires — any-state transitions on a set
//   trigger first, then the current state's (trigger set, if it names one, and exit time reached, if
//   it has one); a transition consumes its trigger and starts the next state at 0. Then the pose is
//   sampled and the current state's behaviours get OnStateUpdate. Triggers stay set until a
//   transition takes them (or ResetTrigger).
// - Enabling the animator (or activating its object) starts the controller's default state at 0 with
//   no triggers; a disabled animator does not update and keeps the pose it left.
// - Tracks are bound to their objects the first time they are needed; call Rebind after changing the
//   hierarchy under the animator. Tracks whose object or component is missing are logged once and
//   skipped.
// - Main thread only.

#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/core/runtime.h"
#include "engine/core/subscription.h"
#include "engine/ui/animation/animated_properties.h"
#include "engine/ui/animation/animation_clip.h"

namespace engine {

class Animator;

struct AnimatorStateInfo {
    std::string_view name;  // empty when nothing plays
    float normalizedTime = 0.0f;
    float length = 0.0f;  // seconds
    float speed = 1.0f;   // the state's
    bool loop = false;

    bool IsName(std::string_view state) const { return !name.empty() && name == state; }
};

// Scripts attached to a state; one instance per animator and state.
class StateMachineBehaviour {
public:
    virtual ~StateMachineBehaviour() = default;
    virtual void OnStateEnter(Animator& animator, const AnimatorStateInfo& state, int layer);
    virtual void OnStateUpdate(Animator& animator, const AnimatorStateInfo& state, int layer);
    virtual void OnStateExit(Animator& animator, const AnimatorStateInfo& state, int layer);

    using Factory = std::function<std::unique_ptr<StateMachineBehaviour>()>;
    // Behaviours named by controllers ("behaviours": ["GameStartState"]) are made through this.
    static void Register(std::string name, Factory factory);
    static std::unique_ptr<StateMachineBehaviour> Create(std::string_view name);
};

enum class AnimatorUpdateMode { Normal, UnscaledTime };

class Animator : public Component {
public:
    static constexpr bool kCopyable = true;
    static constexpr float kCurrentTime = -std::numeric_limits<float>::infinity();

    Animator() = default;
    // Copies the controller and settings; the copy starts fresh (no state, no behaviours added by
    // code).
    Animator(const Animator& other);
    ~Animator() override;

    const std::shared_ptr<const AnimatorController>& controller() const { return mController; }
    // Starts the default state when the animator is active.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    float speed() const { return mSpeed; }
    void SetSpeed(float speed) { mSpeed = speed; }
    AnimatorUpdateMode updateMode() const { return mUpdateMode; }
    void SetUpdateMode(AnimatorUpdateMode mode) { mUpdateMode = mode; }

    void Play(std::string_view state, int layer = 0, float normalizedTime = kCurrentTime);
    void SetTrigger(std::string_view trigger);
    void ResetTrigger(std::string_view trigger);
    bool IsTriggerSet(std::string_view trigger) const;
    bool HasState(int layer, std::string_view state) const;
    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer = 0) const;

    // Adds a behaviour to a state (besides those the controller names). Null state names are ignored.
    void AddStateBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour);
    // The first behaviour of type T on any state, or null.
    template <class T>
    T* GetBehaviour() const {
        for (const auto& list : mBehaviours) {
            for (const auto& b : list) {
                if (auto* found = dynamic_cast<T*>(b.get())) {
                    return found;
                }
            }
        }
        return nullptr;
    }

    void Rebind();
    // Advances by `deltaTime` seconds (before speeds); the AnimatorSystem calls it every frame.
    void Advance(float deltaTime);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    struct BoundTrack {
        Handle<Object> target;
        const AnimatedProperty* property = nullptr;
        const AnimationCurve* curve = nullptr;
    };

    const AnimatorState* CurrentState() const;
    float CurrentLength() const;
    void EnsureBound();
    void PrepareBehaviours();
    void EnterState(int index, float seconds);
    void Sample();
    bool TakeTrigger(const std::string& trigger);
    void Notify(void (StateMachineBehaviour::*hook)(Animator&, const AnimatorStateInfo&, int));
    void StartDefault();

    std::shared_ptr<const AnimatorController> mController;
    float mSpeed = 1.0f;
    AnimatorUpdateMode mUpdateMode = AnimatorUpdateMode::Normal;

    int mState = -1;
    float mTime = 0.0f;  // seconds in the current state
    std::vector<std::string> mTriggers;
    bool mBound = false;
    std::vector<std::vector<BoundTrack>> mTracks;                                  // per state
    std::vector<std::vector<std::unique_ptr<StateMachineBehaviour>>> mBehaviours;  // per state
    bool mRegistered = false;
};

// The service that updates every enabled animator once per frame.
class AnimatorSystem final : public RuntimeService {
public:
    // After the tweens, before LateUpdate.
    static constexpr int kOrder = 100;

    explicit AnimatorSystem(Runtime& runtime);
    void Add(Animator* animator);
    void Remove(Animator* animator);
    std::size_t count() const { return mAnimators.size() - mHoles; }

private:
    void Run();

    Runtime& mRuntime;
    std::vector<Animator*> mAnimators;
    std::size_t mHoles = 0;
    bool mRunning = false;
    Subscription mPhase;
};

}  // namespace engine
