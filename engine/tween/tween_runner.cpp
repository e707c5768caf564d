/*
 * Owns the tween nodes, advances them once per Tweens phase, and gives game code handles to them.
 * A new node gets a slot and waits in a pending list. The next phase moves it to the active list,
 * unless a sequence has taken it over and drives it instead. A killed node gives up its slot at
 * once, but its memory is kept until the end of a phase. Handles store a slot and a generation and
 * look the node up on each call, so a stale handle does nothing. Callbacks may create or kill
 * tweens in the middle of these loops, which shapes much of the order here.
 */
#include "engine/tween/tween_runner.h"

#include <algorithm>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/tween/tween_node.h"

namespace engine {

using detail::SequenceNode;
using detail::TweenNode;

// ---- TweenRunner ----

TweenRunner::TweenRunner(Runtime& runtime)
    : mRuntime(runtime), mAnchor(std::make_shared<TweenRunner* const>(this)), mSlots(1) {
    mRuntime.scene().AddObserver(this);
    mPhase = mRuntime.AddPhaseCallback(FramePhase::Tweens, [this] { RunPhase(); });
}

TweenRunner::~TweenRunner() {
    // Handles hold weak references to the anchor, so dropping it first makes their lookups return
    // null instead of reaching a runner that is going away.
    mAnchor.reset();
    mRuntime.scene().RemoveObserver(this);
}

// Takes ownership of the node and points the handle at its slot. Freed slots are reused before the
// table grows; slot 0 exists from construction and is not given out, so it can mean "no tween".
void TweenRunner::Register(std::unique_ptr<TweenNode> node, TweenRef& handle) {
    std::uint32_t slot = 0;
    if (!mFree.empty()) {
        slot = mFree.back();
        mFree.pop_back();
    } else {
        slot = static_cast<std::uint32_t>(mSlots.size());
        mSlots.emplace_back();
    }
    node->slot = slot;
    // Take the raw pointer now: the next line moves the node out of `node`.
    mPending.push_back(node.get());
    mSlots[slot].node = std::move(node);
    ++mLive;
    handle.mRunner = mAnchor;
    handle.mSlot = slot;
    handle.mGeneration = mSlots[slot].generation;
}

// A slot's generation goes up on release. If slot 3 is freed at generation 5 and reused at 6, a
// handle holding (3, 5) gets null rather than the new tween.
TweenNode* TweenRunner::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot == 0 || slot >= mSlots.size() || mSlots[slot].generation != generation) {
        return nullptr;
    }
    return mSlots[slot].node.get();
}

// Unbinding first keeps a node in at most one target list. A null target leaves it unbound.
void TweenRunner::Bind(TweenNode& node, ObjectId target) {
    Unbind(node);
    node.target = target;
    if (!target.IsNull()) {
        mByTarget[target].push_back(&node);
    }
}

void TweenRunner::Unbind(TweenNode& node) {
    if (node.target.IsNull()) {
        return;
    }
    if (auto it = mByTarget.find(node.target); it != mByTarget.end()) {
        std::erase(it->second, &node);
        if (it->second.empty()) {
            mByTarget.erase(it);
        }
    }
    node.target = ObjectId{};
}

// With `complete`, the node first jumps to its end and fires the callbacks on the way. Without it,
// the animated value stays where it is and OnKill is the one event fired.
void TweenRunner::Kill(TweenNode& node, bool complete) {
    if (node.killed) {
        return;
    }
    if (complete) {
        node.Complete();
        if (node.Dead()) {
            return;  // a callback of the completion killed it already
        }
    }
    // Everything in the subtree reads dead before any OnKill runs, so those callbacks cannot reach
    // half-removed tweens.
    MarkKilled(node);
    Release(node);
}

void TweenRunner::MarkKilled(TweenNode& node) {
    node.killed = true;
    if (node.isSequence) {
        for (const auto& e : static_cast<SequenceNode&>(node).entries()) {
            if (e.node != nullptr) {
                MarkKilled(*e.node);
            }
        }
    }
}

// Runs OnKill for the parent before its children, then frees the slot. The generation changes
// after the callback, so a handle used inside OnKill still finds its node.
void TweenRunner::Release(TweenNode& node) {
    if (node.onKill) {
        // Moved to a local so the function outlives any change its own call makes to node.onKill.
        auto call = std::move(node.onKill);
        call();
    }
    if (node.isSequence) {
        for (const auto& e : static_cast<SequenceNode&>(node).entries()) {
            if (e.node != nullptr) {
                Release(*e.node);
            }
        }
    }
    Unbind(node);
    // Take this reference only after the callbacks and children are done: a callback that creates
    // a tween can grow mSlots and move its elements.
    Slot& slot = mSlots[node.slot];
    ++slot.generation;
    mFree.push_back(node.slot);
    --mLive;
    // Freed at the end of the next phase: the node may be the one whose callback is running now, and
    // the phase's lists may still point at it.
    mGraveyard.push_back(std::move(slot.node));
}

// Returns how many top-level tweens were killed. Tweens inside a sequence are skipped, since they
// live and die with it.
int TweenRunner::KillTweensOf(const Object& target, bool complete) {
    const auto it = mByTarget.find(target.id());
    if (it == mByTarget.end()) {
        return 0;
    }
    const std::vector<TweenNode*> bound = it->second;  // Kill edits the map
    int count = 0;
    for (TweenNode* node : bound) {
        // Callbacks of an earlier kill in this loop may have killed this node too, so check it
        // again here.
        if (!node->killed && node->parent == nullptr) {
            Kill(*node, complete);
            ++count;
        }
    }
    return count;
}

void TweenRunner::KillAll(bool complete) {
    // Walk by index, because a callback that registers a tween may reallocate mSlots and
    // invalidate iterators.
    for (std::size_t i = 1; i < mSlots.size(); ++i) {
        TweenNode* node = mSlots[i].node.get();
        if (node != nullptr && node->parent == nullptr) {
            Kill(*node, complete);
        }
    }
}

void TweenRunner::RunPhase() {
    for (TweenNode* node : mPending) {
        if (!node->killed && node->parent == nullptr) {
            mActive.push_back(node);
        }
    }
    mPending.clear();
    const GameTime& time = mRuntime.time();
    const double scaled = time.deltaTime();
    const double unscaled = time.unscaledDeltaTime();
    // Tweens created by callbacks during this loop land in mPending and wait for the next phase.
    const std::size_t count = mActive.size();
    for (std::size_t i = 0; i < count; ++i) {
        TweenNode* node = mActive[i];
        // A node can gain a parent after entering mActive: a paused tween that has not yet
        // advanced is still fresh and may be placed in a sequence.
        if (node->killed || node->parent != nullptr || node->paused) {
            continue;
        }
        // The first advance uses zero time, so a tween does not skip ahead by a frame that began
        // before it. With 0.02 s frames, elapsed runs 0, 0.02, 0.04. Paused nodes stay fresh, so
        // their clock starts at the first unpaused phase.
        const double dt = node->fresh ? 0.0 : (node->unscaled ? unscaled : scaled);
        node->fresh = false;
        node->AdvanceTo(node->elapsed + dt);
        if (node->completed && !node->killed) {
            Kill(*node, false);
        }
    }
    // Must come before the graveyard is cleared, because the test reads the killed nodes.
    std::erase_if(mActive, [](const TweenNode* n) { return n->killed || n->parent != nullptr; });
    mGraveyard.clear();
}

// Kills the top-level tweens of a dying object without completing them. A child of a sequence is
// only marked, so it stops writing its value while the sequence keeps its timing.
void TweenRunner::OnDestroying(Object& object) {
    const auto it = mByTarget.find(object.id());
    if (it == mByTarget.end()) {
        return;
    }
    // Take the list out of the map before killing anything, since Kill and its callbacks edit the
    // map.
    const std::vector<TweenNode*> bound = std::move(it->second);
    mByTarget.erase(it);
    for (TweenNode* node : bound) {
        node->target = ObjectId{};
        if (node->killed) {
            continue;
        }
        if (node->parent == nullptr) {
            Kill(*node, false);
        } else {
            node->targetGone = true;
        }
    }
}

// ---- TweenRef ----

TweenNode* TweenRef::Node() const {
    const auto anchor = mRunner.lock();
    return anchor ? (*anchor)->Find(mSlot, mGeneration) : nullptr;
}

namespace {

TweenRunner* RunnerOf(const std::weak_ptr<TweenRunner* const>& weak) {
    const auto anchor = weak.lock();
    return anchor ? *anchor : nullptr;
}

// Guards calls that make sense only for the root. A sequence keeps raw pointers to its children,
// so killing one alone would leave an entry pointing at a freed node.
bool TopLevel(const TweenNode& node, const char* what) {
    if (node.parent != nullptr) {
        LogLine(LogSeverity::Warning,
                std::string("TWEEN: ") + what + " of a tween inside a sequence is ignored; use the sequence");
        return false;
    }
    return true;
}

// A sequence adds up its length from a child's full duration at placement, so a later change of
// delay or loops would not be counted.
bool TimingOpen(const TweenNode& node, const char* what) {
    if (node.locked) {
        LogLine(LogSeverity::Warning,
                std::string("TWEEN: ") + what + " is ignored once a tween has started or is in a sequence");
        return false;
    }
    return true;
}

}  // namespace

bool TweenRef::IsActive() const {
    return Node() != nullptr;
}

bool TweenRef::IsPlaying() const {
    const TweenNode* n = Node();
    if (n == nullptr) {
        return false;
    }
    // A child stands still when any sequence above it is paused. IsPaused looks at the node's own
    // flag, so for such a child both can return false.
    for (const TweenNode* p = n; p != nullptr; p = p->parent) {
        if (p->paused) {
            return false;
        }
    }
    return !n->completed;
}

bool TweenRef::IsPaused() const {
    const TweenNode* n = Node();
    return n != nullptr && n->paused;
}

double TweenRef::Elapsed() const {
    const TweenNode* n = Node();
    return n != nullptr ? n->elapsed : 0.0;
}

// Counts the delay and every pass: delay 0.5, duration 1 and 3 loops give 3.5. Endless loops give
// infinity.
double TweenRef::Duration() const {
    const TweenNode* n = Node();
    return n != nullptr ? n->FullDuration() : 0.0;
}

void TweenRef::Kill(bool complete) const {
    TweenNode* n = Node();
    if (n != nullptr && TopLevel(*n, "Kill")) {
        RunnerOf(mRunner)->Kill(*n, complete);
    }
}

void TweenRef::Pause() const {
    if (TweenNode* n = Node(); n != nullptr && TopLevel(*n, "Pause")) {
        n->paused = true;
    }
}

void TweenRef::Play() const {
    if (TweenNode* n = Node(); n != nullptr && TopLevel(*n, "Play")) {
        n->paused = false;
    }
}

void TweenRef::ApplyEase(Ease ease) const {
    if (TweenNode* n = Node()) {
        n->ease = ease;
        // Progress prefers a curve over the ease, so an old curve would hide the new setting.
        n->curve.reset();
    }
}

void TweenRef::ApplyCurve(const AnimationCurve& curve) const {
    if (TweenNode* n = Node()) {
        n->curve = std::make_shared<const AnimationCurve>(curve);
    }
}

void TweenRef::ApplyDelay(double seconds) const {
    if (TweenNode* n = Node(); n != nullptr && TimingOpen(*n, "SetDelay")) {
        // Written so that NaN also becomes 0, since comparing with NaN is false.
        n->delay = seconds > 0.0 ? seconds : 0.0;
    }
}

void TweenRef::ApplyLoops(int loops, LoopType type) const {
    TweenNode* n = Node();
    if (n == nullptr || !TimingOpen(*n, "SetLoops")) {
        return;
    }
    // A pass without duration counts as finished at once, so it cannot repeat. Sequences are
    // exempt because later appends may still give them a length.
    if (loops < 0 && n->duration <= 0.0 && !n->isSequence) {
        LogLine(LogSeverity::Warning, "TWEEN: endless loops of a tween without duration play once");
        loops = 1;
    }
    // Normalizes the count: -5 becomes -1, 0 becomes 1, 3 stays 3.
    n->loops = loops < 0 ? -1 : std::max(loops, 1);
    n->loopType = type;
}

void TweenRef::ApplyUnscaled(bool unscaled) const {
    if (TweenNode* n = Node(); n != nullptr && TopLevel(*n, "SetUnscaled")) {
        n->unscaled = unscaled;
    }
}

void TweenRef::ApplyTarget(const Object* target) const {
    if (TweenNode* n = Node()) {
        RunnerOf(mRunner)->Bind(*n, target != nullptr ? target->id() : ObjectId{});
    }
}

void TweenRef::ApplyRelative(bool relative) const {
    if (TweenNode* n = Node(); n != nullptr && !n->isSequence) {
        static_cast<detail::Tweener*>(n)->track().SetRelative(relative);
    }
}

// Each event holds one callback: a new one replaces the old, and an empty function removes it.
void TweenRef::ApplyCallback(Callback which, std::function<void()> callback) const {
    TweenNode* n = Node();
    if (n == nullptr) {
        return;
    }
    switch (which) {
        case Callback::Start:
            n->onStart = std::move(callback);
            break;
        case Callback::Update:
            n->onUpdate = std::move(callback);
            break;
        case Callback::StepComplete:
            n->onStepComplete = std::move(callback);
            break;
        case Callback::Complete:
            n->onComplete = std::move(callback);
            break;
        case Callback::Kill:
            n->onKill = std::move(callback);
            break;
    }
}

// ---- Sequence ----

Sequence Sequence::Create() {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        LogLine(LogSeverity::Error, "TWEEN: no runtime to run a sequence");
        return {};
    }
    return Create(*runtime);
}

Sequence Sequence::Create(Runtime& runtime) {
    Sequence handle;
    runtime.Service<TweenRunner>().Register(std::make_unique<SequenceNode>(), handle);
    return handle;
}

// Shared by Append, Join and Insert. On success the sequence drives the child, while the runner
// still owns it.
bool Sequence::Place(double time, const TweenRef& tween, const char* what) {
    TweenNode* seq = Node();
    if (seq == nullptr) {
        return false;
    }
    // A nested sequence is locked, so it is refused here. This also prevents cycles, as a sequence
    // cannot take in one that contains it.
    if (seq->locked || !seq->fresh) {
        LogLine(LogSeverity::Warning,
                std::string("TWEEN: ") + what + " into a sequence that has started or is nested is ignored");
        return false;
    }
    if (tween.mSlot == 0 && tween.mGeneration == 0) {
        return true;  // an empty handle (a tween that could not be made): nothing to place
    }
    // Both must belong to the same runner, because the sequence stores a raw pointer to a node the
    // runner owns.
    TweenNode* child = RunnerOf(mRunner) == RunnerOf(tween.mRunner) ? tween.Node() : nullptr;
    if (child == nullptr || child == seq || child->parent != nullptr || child->locked || !child->fresh) {
        LogLine(LogSeverity::Warning, std::string("TWEEN: ") + what +
                                          ": the tween is gone, already placed, already started, or the "
                                          "sequence itself");
        return false;
    }
    // An endless child would make the sequence's duration infinite, and the next Append would
    // start at infinity. This must be settled before Insert reads the full duration.
    if (child->loops < 0) {
        LogLine(LogSeverity::Warning, "TWEEN: endless loops inside a sequence play once");
        child->loops = 1;
    }
    child->parent = seq;
    child->locked = true;
    static_cast<SequenceNode*>(seq)->Insert(time, child, {});
    return true;
}

// Starts at the end of the whole timeline, not of the last entry: after a 3 s tween at 0 and a 1 s
// tween joined to it, the next starts at 3.
Sequence& Sequence::Append(const TweenRef& tween) {
    if (const TweenNode* seq = Node()) {
        Place(seq->duration, tween, "Append");
    }
    return *this;
}

// Aligns with the entry placed last, and callbacks count as entries too.
Sequence& Sequence::Join(const TweenRef& tween) {
    if (const TweenNode* seq = Node()) {
        Place(static_cast<const SequenceNode*>(seq)->lastStart(), tween, "Join");
    }
    return *this;
}

Sequence& Sequence::Insert(double time, const TweenRef& tween) {
    Place(time, tween, "Insert");
    return *this;
}

Sequence& Sequence::AppendInterval(double seconds) {
    TweenNode* seq = Node();
    if (seq != nullptr && !seq->locked && seconds > 0.0) {
        // Adds no entry, just length: after a 1 s tween and a 0.5 s interval, the next Append
        // starts at 1.5.
        seq->duration += seconds;
    }
    return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> callback) {
    if (const TweenNode* seq = Node()) {
        InsertCallback(seq->duration, std::move(callback));
    }
    return *this;
}

// A time past the end lengthens the sequence: a callback at 5 in a 3 s sequence makes it 5 s long.
// Negative times are clamped to 0.
Sequence& Sequence::InsertCallback(double time, std::function<void()> callback) {
    TweenNode* seq = Node();
    if (seq == nullptr || !callback) {
        return *this;
    }
    if (seq->locked || !seq->fresh) {
        LogLine(LogSeverity::Warning, "TWEEN: InsertCallback into a sequence that has started is ignored");
        return *this;
    }
    static_cast<SequenceNode*>(seq)->Insert(time, nullptr, std::move(callback));
    return *this;
}

// ---- Creation ----

namespace detail {

// A component without a game object falls through to the current runtime, which may be null.
Runtime* RuntimeOf(const Object& target) {
    if (const auto* c = dynamic_cast<const Component*>(&target); c != nullptr && c->gameObject() != nullptr) {
        return &c->gameObject()->scene().runtime();
    }
    if (const auto* go = dynamic_cast<const GameObject*>(&target)) {
        return &go->scene().runtime();
    }
    return Runtime::Current();
}

// A null `runtime` falls back to the current one; without either, the returned handle is empty and
// calls on it do nothing. A duration that is not positive becomes 0, so the tween finishes in the
// first phase that reaches the end of its delay.
Tween CreateTweener(Runtime* runtime, std::unique_ptr<Track> track, double duration, const Object* target) {
    if (runtime == nullptr) {
        runtime = Runtime::Current();
    }
    if (runtime == nullptr) {
        LogLine(LogSeverity::Error, "TWEEN: no runtime to run a tween");
        return {};
    }
    auto node = std::make_unique<Tweener>(std::move(track));
    node->duration = duration > 0.0 ? duration : 0.0;
    TweenRunner& runner = runtime->Service<TweenRunner>();
    TweenNode* raw = node.get();
    Tween handle;
    runner.Register(std::move(node), handle);
    if (target != nullptr) {
        // Binding lets KillTweensOf and the destruction of the target find this tween.
        runner.Bind(*raw, target->id());
    }
    return handle;
}

}  // namespace detail
}  // namespace engine
