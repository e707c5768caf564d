#pragma once
// The timeline machinery behind Tween and Sequence handles (tween.h). Internal to engine/tween: game
// code uses the handles. Everything here runs on the main thread, inside the runner's Tweens phase or
// a handle call, and allocates nothing while tweens advance.
//
// A node has a delay, a duration per pass and a number of passes (loops). Advancing it to an elapsed
// time fires its callbacks in order: OnStart (once, when the delay is over), OnUpdate (after every
// change), OnStepComplete (end of each pass), OnComplete (end of the last pass). A tweener animates
// one value through a Track; a sequence drives child nodes and callbacks placed at times on its own
// timeline.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/object.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_track.h"

namespace engine {

namespace detail {

class TweenNode {
public:
    explicit TweenNode(bool sequence) : isSequence(sequence) {}
    virtual ~TweenNode() = default;
    TweenNode(const TweenNode&) = delete;
    TweenNode& operator=(const TweenNode&) = delete;

    // Delay plus every pass; infinity for endless loops.
    double FullDuration() const;
    // Moves forward to `time` (seconds since the node was played, delay included), firing callbacks.
    void AdvanceTo(double time);
    // Shows the state at `time` without callbacks (sequences going backwards, rewinds).
    void SampleAt(double time);
    // Back to time 0 for a new pass of the parent; start values stay captured.
    virtual void Rewind();
    // Jumps to the end with every callback on the way (an endless node: to the end of its pass).
    void Complete();
    // Whether this node or a parent has been killed (callbacks may kill anything).
    bool Dead() const;

    const bool isSequence;
    // Settings.
    double delay = 0.0;
    double duration = 0.0;
    int loops = 1;  // -1 = endless
    LoopType loopType = LoopType::Restart;
    Ease ease = kDefaultEase;
    std::shared_ptr<const AnimationCurve> curve;
    bool unscaled = false;
    ObjectId target;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;

    // Links and state.
    TweenNode* parent = nullptr;
    std::uint32_t slot = 0;
    bool fresh = true;    // not advanced by the runner yet: its clock starts at its first phase
    bool locked = false;  // timing fixed (started, or placed in a sequence)
    bool paused = false;
    bool killed = false;
    bool targetGone = false;
    bool started = false;
    bool begun = false;  // start values captured
    bool completed = false;
    double elapsed = 0.0;
    int completedLoops = 0;
    int inheritedIncrement = 0;

protected:
    bool Forward(int pass) const { return loopType != LoopType::Yoyo || pass % 2 == 0; }
    // The eased share of the pass at `position` (0..duration), mirrored on backward passes.
    double Progress(double position, int pass) const;
    void Fire(const std::function<void()>& callback) const;

    virtual void Begin() = 0;
    // Shows the pass `pass` at `position`; `events` allows callbacks of children.
    virtual void ApplyPass(double position, int pass, bool events) = 0;
    // Prepares pass `pass` (> 0) after the previous one ended.
    virtual void StartPass(int pass) { (void)pass; }

private:
    void Locate(double time, int& pass, double& position, bool& finished) const;
};

class Tweener final : public TweenNode {
public:
    explicit Tweener(std::unique_ptr<Track> track) : TweenNode(false), mTrack(std::move(track)) {}
    Track& track() { return *mTrack; }

private:
    void Begin() override { mTrack->Begin(); }
    void ApplyPass(double position, int pass, bool events) override;

    std::unique_ptr<Track> mTrack;
};

class SequenceNode final : public TweenNode {
public:
    SequenceNode() : TweenNode(true) { ease = Ease::Linear; }

    struct Entry {
        double start = 0.0;
        TweenNode* node = nullptr;  // null for a callback
        std::function<void()> callback;
        bool fired = false;
    };

    // Places a child (or a callback when `node` is null) at `start`; keeps entries in time order
    // (equal times in insertion order) and grows the duration to cover it.
    void Insert(double start, TweenNode* node, std::function<void()> callback);
    // Start of the entry placed last (what Join aligns to).
    double lastStart() const { return mLastStart; }
    const std::vector<Entry>& entries() const { return mEntries; }
    void Rewind() override;

private:
    void Begin() override;
    void ApplyPass(double position, int pass, bool events) override;
    void StartPass(int pass) override;
    void RewindChildren();
    void Sweep(double from, double to);
    void Sample(double time);
    void SetChildIncrements(int pass);

    std::vector<Entry> mEntries;
    double mCursor = 0.0;  // sequence-local time shown last
    double mLastStart = 0.0;
};

}  // namespace detail
}  // namespace engine
