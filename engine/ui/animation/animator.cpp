/*
 * Plays a controller's states on a game object and writes the sampled curves to the objects below
 * it. Enabling an animator adds it to AnimatorSystem, which advances the registered animators in
 * the Tweens phase; each step moves the time, takes at most one transition, samples the clip and
 * runs the update hooks. Tracks and behaviours are kept in lists indexed like the controller's
 * states, so both must be rebuilt when the controller changes. Hooks are game code that may switch
 * state or destroy the animator in the middle of a call. A copied animator takes over the
 * controller, speed and update mode, not the playback state.
 */
#include "engine/ui/animation/animator.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "engine/core/game_object.h"
#include "engine/core/log.h"

namespace engine {

namespace {

// A static inside a function is created on first use, so behaviours can be registered from other
// static initialisers whatever their order.
std::map<std::string, StateMachineBehaviour::Factory, std::less<>>& BehaviourFactories() {
    static std::map<std::string, StateMachineBehaviour::Factory, std::less<>> factories;
    return factories;
}

// Keeps the divisor above zero where time is divided by, or wrapped at, the clip length.
constexpr float kMinimumLength = 0.001f;

}  // namespace

// ---- StateMachineBehaviour ----

void StateMachineBehaviour::OnStateEnter(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateUpdate(Animator&, const AnimatorStateInfo&, int) {}
void StateMachineBehaviour::OnStateExit(Animator&, const AnimatorStateInfo&, int) {}

// A name registered again replaces the factory; behaviours already created are not touched.
void StateMachineBehaviour::Register(std::string name, Factory factory) {
    BehaviourFactories()[std::move(name)] = std::move(factory);
}

std::unique_ptr<StateMachineBehaviour> StateMachineBehaviour::Create(std::string_view name) {
    const auto& factories = BehaviourFactories();
    const auto it = factories.find(name);
    // An empty factory counts as unknown, because calling an empty std::function throws.
    return it != factories.end() && it->second ? it->second() : nullptr;
}

// ---- Animator ----

Animator::Animator(const Animator& other)
    : Component(other),
      mController(other.mController),
      mSpeed(other.mSpeed),
      mUpdateMode(other.mUpdateMode) {}

Animator::~Animator() = default;

// Setting the same controller again changes nothing, so playback goes on. A different one drops
// all behaviours, those from AddStateBehaviour included, and starts its default state at once if
// the animator is active, otherwise on the next enable.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    if (controller == mController) {
        return;
    }
    // The exit hooks run first, while the old controller, state and behaviour lists are still in
    // place for them to query.
    if (mState >= 0) {
        Notify(&StateMachineBehaviour::OnStateExit);
    }
    mController = std::move(controller);
    mState = -1;
    mBound = false;
    // Bound tracks point at curves owned by the old controller's clips, so they must not outlive
    // the switch.
    mTracks.clear();
    mBehaviours.clear();
    if (isActiveAndEnabled()) {
        StartDefault();
    }
}

const AnimatorState* Animator::CurrentState() const {
    if (!mController || mState < 0 || mState >= static_cast<int>(mController->states.size())) {
        return nullptr;
    }
    return &mController->states[static_cast<std::size_t>(mState)];
}

// A state without a clip counts as 1 s long, so its exit times read as seconds: at speed 1, an
// exit time of 2 is reached after 2 s.
float Animator::CurrentLength() const {
    const AnimatorState* state = CurrentState();
    if (state == nullptr || !state->clip) {
        return 1.0f;
    }
    return std::max(state->clip->length, kMinimumLength);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    const AnimatorState* state = layer == 0 ? CurrentState() : nullptr;
    if (state == nullptr) {
        return info;
    }
    info.name = state->name;
    info.length = CurrentLength();
    // Not wrapped for loops: 5 s into a looping 2 s clip gives 2.5, meaning two full rounds and a
    // half.
    info.normalizedTime = mTime / info.length;
    info.speed = state->speed;
    info.loop = state->clip && state->clip->loop;
    return info;
}

bool Animator::HasState(int layer, std::string_view state) const {
    return layer == 0 && mController && mController->IndexOf(state) >= 0;
}

// Triggers form a set, so setting one twice before it is used still fires one transition. It stays
// set until a transition takes it, ResetTrigger removes it or StartDefault clears them all.
void Animator::SetTrigger(std::string_view trigger) {
    if (!IsTriggerSet(trigger)) {
        mTriggers.emplace_back(trigger);
    }
}

void Animator::ResetTrigger(std::string_view trigger) {
    mTriggers.erase(std::remove(mTriggers.begin(), mTriggers.end(), trigger), mTriggers.end());
}

bool Animator::IsTriggerSet(std::string_view trigger) const {
    return std::find(mTriggers.begin(), mTriggers.end(), trigger) != mTriggers.end();
}

// Removing one entry is enough, because SetTrigger keeps the names unique.
bool Animator::TakeTrigger(const std::string& trigger) {
    const auto it = std::find(mTriggers.begin(), mTriggers.end(), trigger);
    if (it == mTriggers.end()) {
        return false;
    }
    mTriggers.erase(it);
    return true;
}

void Animator::AddStateBehaviour(std::string_view state, std::unique_ptr<StateMachineBehaviour> behaviour) {
    if (!behaviour || !mController) {
        return;
    }
    const int index = mController->IndexOf(state);
    if (index < 0) {
        LogLine(LogSeverity::Warning,
                "ANIMATION: '" + name() + "' has no state '" + std::string(state) + "' for a behaviour");
        return;
    }
    // The lists must exist before the new entry goes in. PrepareBehaviours clears lists of the
    // wrong size, so anything added earlier would be lost.
    PrepareBehaviours();
    mBehaviours[static_cast<std::size_t>(index)].push_back(std::move(behaviour));
}

void Animator::PrepareBehaviours() {
    // One list per state is the sign that the lists are built, which makes repeated calls cheap
    // and keeps the instances and their data.
    if (!mController || mBehaviours.size() == mController->states.size()) {
        return;
    }
    mBehaviours.clear();
    mBehaviours.resize(mController->states.size());
    for (std::size_t i = 0; i < mController->states.size(); ++i) {
        for (const std::string& behaviourName : mController->states[i].behaviours) {
            if (auto behaviour = StateMachineBehaviour::Create(behaviourName)) {
                mBehaviours[i].push_back(std::move(behaviour));
            } else {
                LogLine(LogSeverity::Warning, "ANIMATION: no state behaviour named '" + behaviourName + "'");
            }
        }
    }
}

// Targets are looked up once, so call this after objects or components below the animator were
// added or replaced. State, time and behaviours are kept.
void Animator::Rebind() {
    mBound = false;
    EnsureBound();
}

void Animator::EnsureBound() {
    if (mBound || !mController || gameObject() == nullptr) {
        return;
    }
    // Set before the lookups and kept even if some fail, so a missing target is logged once per
    // binding and not every frame.
    mBound = true;
    mTracks.clear();
    mTracks.resize(mController->states.size());
    for (std::size_t i = 0; i < mController->states.size(); ++i) {
        const AnimatorState& state = mController->states[i];
        if (!state.clip) {
            continue;
        }
        for (const AnimationTrack& track : state.clip->tracks) {
            GameObject* node = gameObject();
            if (!track.binding.path.empty()) {
                const Transform* found = transform()->Find(track.binding.path);
                node = found != nullptr ? found->gameObject() : nullptr;
            }
            const AnimatedProperty* property =
                AnimatedProperties::Global().Find(track.binding.type, track.binding.property);
            // A missing object, an unknown property and a missing component all end as a null
            // target, and the track is left out until the next Rebind.
            Object* target = node != nullptr && property != nullptr ? property->find(*node) : nullptr;
            if (target == nullptr) {
                LogLine(LogSeverity::Warning, "ANIMATION: '" + name() + "' cannot animate " +
                                                  track.binding.type + "." + track.binding.property +
                                                  " at '" + track.binding.path + "' (state '" + state.name +
                                                  "')");
                continue;
            }
            // The target is held by handle because it may be destroyed while bound. The curve is a
            // plain pointer into the clip, which stays alive through mController.
            mTracks[i].push_back(BoundTrack{Handle<Object>(target), property, &track.curve});
        }
    }
}

// Runs one hook on each behaviour of the current state, and stops as soon as a hook has made the
// rest of the list out of date.
void Animator::Notify(void (StateMachineBehaviour::*hook)(Animator&, const AnimatorStateInfo&, int)) {
    if (mState < 0 || static_cast<std::size_t>(mState) >= mBehaviours.size()) {
        return;
    }
    const int state = mState;
    const Handle<Animator> self(this);
    auto& list = mBehaviours[static_cast<std::size_t>(state)];
    // By index: a behaviour may play another state; then the rest of this state's list is skipped.
    for (std::size_t i = 0; i < list.size(); ++i) {
        // Read again for each behaviour, since the one before may have changed the time.
        const AnimatorStateInfo info = GetCurrentAnimatorStateInfo(0);
        (list[i].get()->*hook)(*this, info, 0);
        // The handle is tested first: if the hook destroyed the animator, its members must not be
        // read. The other tests catch a change of state and a controller switch that emptied the
        // lists.
        if (self.Get() == nullptr || mState != state ||
            mBehaviours.size() <= static_cast<std::size_t>(state)) {
            return;
        }
    }
}

// Exit hooks see the old state and time, enter hooks the new ones. Entering the state already
// playing only moves the time and runs neither.
void Animator::EnterState(int index, float seconds) {
    PrepareBehaviours();
    EnsureBound();
    const bool changed = index != mState;
    if (changed && mState >= 0) {
        Notify(&StateMachineBehaviour::OnStateExit);
    }
    mState = index;
    mTime = seconds;
    if (changed) {
        Notify(&StateMachineBehaviour::OnStateEnter);
    }
}

void Animator::StartDefault() {
    mTriggers.clear();
    // With no current state, EnterState treats the default state as a change, so its enter hooks
    // run on every enable and no exit hooks do.
    mState = -1;
    if (!mController) {
        return;
    }
    const int index = mController->IndexOf(mController->defaultState);
    if (index >= 0) {
        EnterState(index, 0.0f);
        // Writes the first pose immediately, without waiting for the next Tweens phase.
        Sample();
    }
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != 0) {
        LogLine(LogSeverity::Warning, "ANIMATION: '" + name() + "' has only layer 0");
        return;
    }
    const int index = mController ? mController->IndexOf(state) : -1;
    if (index < 0) {
        LogLine(LogSeverity::Warning,
                "ANIMATION: '" + name() + "' has no state '" + std::string(state) + "'");
        return;
    }
    float seconds = 0.0f;
    // Negative infinity means no start time was chosen: a state already playing keeps its time,
    // another starts at 0.
    if (std::isinf(normalizedTime) && normalizedTime < 0.0f) {
        seconds = index == mState ? mTime : 0.0f;
    } else {
        const AnimatorState& target = mController->states[static_cast<std::size_t>(index)];
        // Taken from the target state, as CurrentLength() still describes the one being left. For
        // a 2 s clip, a normalized time of 0.5 starts at 1 s.
        const float length = target.clip ? std::max(target.clip->length, kMinimumLength) : 1.0f;
        seconds = normalizedTime * length;
    }
    EnterState(index, seconds);
    Sample();
}

// Any-state transitions are tried before the state's own, and within each list the first match
// wins.
void Animator::Advance(float deltaTime) {
    const AnimatorState* state = CurrentState();
    if (state == nullptr) {
        return;
    }
    mTime += deltaTime * mSpeed * state->speed;

    const AnimatorTransition* fire = nullptr;
    for (const AnimatorTransition& t : mController->anyState) {
        // A transition to the state already playing is passed over, and its trigger stays set.
        if (t.to != state->name && IsTriggerSet(t.trigger)) {
            fire = &t;
            break;
        }
    }
    if (fire == nullptr) {
        // Counts on past 1, so on a looping clip an exit time of 2 fires after two rounds. With a
        // length of 2 s, 0.75 is reached at 1.5 s.
        const float normalized = mTime / CurrentLength();
        for (const AnimatorTransition& t : state->transitions) {
            if ((t.trigger.empty() || IsTriggerSet(t.trigger)) &&
                (!t.exitTime || normalized >= *t.exitTime)) {
                fire = &t;
                break;
            }
        }
    }
    if (fire != nullptr) {
        const int next = mController->IndexOf(fire->to);
        // Taken before the state changes, so the hooks find it used up and may set it again. It is
        // used up even if the target state is unknown; other triggers remain set.
        if (!fire->trigger.empty()) {
            TakeTrigger(fire->trigger);
        }
        if (next >= 0) {
            EnterState(next, 0.0f);
        }
    }
    // Follows the transition, so this frame already shows the new state at time 0, and the update
    // hooks then find the sampled values in place.
    Sample();
    Notify(&StateMachineBehaviour::OnStateUpdate);
}

void Animator::Sample() {
    const AnimatorState* state = CurrentState();
    if (state == nullptr || !state->clip || static_cast<std::size_t>(mState) >= mTracks.size()) {
        return;
    }
    const float length = CurrentLength();
    float t = mTime;
    if (state->clip->loop) {
        t = std::fmod(t, length);
        // fmod keeps the sign, and time runs backwards at negative speed: with a length of 2, -0.5
        // becomes 1.5.
        if (t < 0.0f) {
            t += length;
        }
    } else {
        // Only the sampling time is clamped. The clip holds its last pose while mTime runs on, so
        // exit times above 1 can still be reached.
        t = std::clamp(t, 0.0f, length);
    }
    for (const BoundTrack& track : mTracks[static_cast<std::size_t>(mState)]) {
        // Targets destroyed since binding are skipped.
        if (Object* target = track.target.Get()) {
            track.property->set(*target, track.curve->Evaluate(t));
        }
    }
}

// Each enable starts over from the default state, with triggers cleared and time at 0.
void Animator::OnEnable() {
    AnimatorSystem& system = gameObject()->scene().runtime().Service<AnimatorSystem>();
    system.Add(this);
    mRegistered = true;
    StartDefault();
}

void Animator::OnDisable() {
    // The flag makes a second call harmless: OnDestroy also comes through here, whether or not the
    // animator was disabled before.
    if (mRegistered) {
        if (auto* system = gameObject()->scene().runtime().FindService<AnimatorSystem>()) {
            system->Remove(this);
        }
        mRegistered = false;
    }
}

void Animator::OnDestroy() {
    OnDisable();
}

// ---- AnimatorSystem ----

AnimatorSystem::AnimatorSystem(Runtime& runtime) : mRuntime(runtime) {
    mPhase = runtime.AddPhaseCallback(
        FramePhase::Tweens, [this] { Run(); }, kOrder);
}

void AnimatorSystem::Add(Animator* animator) {
    // An animator listed twice would advance twice per frame.
    if (std::find(mAnimators.begin(), mAnimators.end(), animator) == mAnimators.end()) {
        mAnimators.push_back(animator);
    }
}

void AnimatorSystem::Remove(Animator* animator) {
    const auto it = std::find(mAnimators.begin(), mAnimators.end(), animator);
    if (it == mAnimators.end()) {
        return;
    }
    // Erasing during the pass would shift later entries down: with entry 1 removed while it runs,
    // entry 2 would move to 1 and be skipped this frame.
    if (mRunning) {
        *it = nullptr;  // closed after the pass
        ++mHoles;
    } else {
        mAnimators.erase(it);
    }
}

void AnimatorSystem::Run() {
    const auto scaled = static_cast<float>(mRuntime.time().deltaTime());
    const auto unscaled = static_cast<float>(mRuntime.time().unscaledDeltaTime());
    mRunning = true;
    // Animators enabled during the pass start updating next frame.
    const std::size_t count = mAnimators.size();
    // By index, because a hook may enable another animator, and the append can reallocate the
    // vector and invalidate iterators.
    for (std::size_t i = 0; i < count; ++i) {
        if (Animator* animator = mAnimators[i]) {
            animator->Advance(animator->updateMode() == AnimatorUpdateMode::UnscaledTime ? unscaled : scaled);
        }
    }
    mRunning = false;
    // Closes the gaps in one sweep now that no index is in use; the order of the remaining
    // animators is kept.
    if (mHoles > 0) {
        mAnimators.erase(std::remove(mAnimators.begin(), mAnimators.end(), nullptr), mAnimators.end());
        mHoles = 0;
    }
}

}  // namespace engine
