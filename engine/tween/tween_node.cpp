#include "engine/tween/tween_node.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine::detail {

// ---- TweenNode ----

double TweenNode::FullDuration() const {
    if (loops < 0) {
        return std::numeric_limits<double>::infinity();
    }
    return delay + duration * loops;
}

bool TweenNode::Dead() const {
    for (const TweenNode* n = this; n != nullptr; n = n->parent) {
        if (n->killed) {
            return true;
        }
    }
    return false;
}

void TweenNode::Fire(const std::function<void()>& callback) const {
    if (callback) {
        // A copy: the callback may replace itself (or kill the node) while it runs.
        auto call = callback;
        call();
    }
}

double TweenNode::Progress(double position, int pass) const {
    double p = duration > 0.0 ? position / duration : 1.0;
    if (!Forward(pass)) {
        p = 1.0 - p;
    }
    if (curve) {
        return curve->Evaluate(static_cast<float>(p));
    }
    return Evaluate(ease, static_cast<float>(p));
}

void TweenNode::Locate(double time, int& pass, double& position, bool& finished) const {
    const double t = std::max(0.0, time - delay);
    const int lastPass = loops < 0 ? std::numeric_limits<int>::max() : std::max(loops, 1) - 1;
    if (duration <= 0.0) {
        pass = lastPass;
        position = 0.0;
        finished = true;
        return;
    }
    const double n = std::floor(t / duration);
    if (loops >= 0 && n >= loops) {
        pass = lastPass;
        position = duration;
        finished = true;
        return;
    }
    pass = n >= lastPass ? lastPass : static_cast<int>(n);
    position = t - n * duration;
    finished = false;
}

void TweenNode::AdvanceTo(double time) {
    if (completed || Dead()) {
        return;
    }
    elapsed = time;
    if (time < delay) {
        return;
    }
    if (!started) {
        started = true;
        locked = true;
        Fire(onStart);
        if (Dead()) {
            return;
        }
        if (!begun) {
            begun = true;
            Begin();
        }
    }
    int pass = 0;
    double position = 0.0;
    bool finished = false;
    Locate(time, pass, position, finished);
    if (pass > completedLoops) {
        // Finish the pass that was running. A long frame that spans several passes shows only the end
        // of the running one and the current one; the passes in between are counted, not replayed.
        ApplyPass(duration, completedLoops, true);
        if (Dead()) {
            return;
        }
        completedLoops = pass;
        Fire(onStepComplete);
        if (Dead()) {
            return;
        }
        StartPass(pass);
    }
    ApplyPass(position, pass, true);
    if (Dead()) {
        return;
    }
    Fire(onUpdate);
    if (Dead() || !finished) {
        return;
    }
    completedLoops = std::max(loops, 1);
    completed = true;
    Fire(onStepComplete);
    if (Dead()) {
        return;
    }
    Fire(onComplete);
}

void TweenNode::SampleAt(double time) {
    if (!begun) {
        return;  // never started: there is no start value to show
    }
    int pass = 0;
    double position = 0.0;
    bool finished = false;
    Locate(std::min(time, FullDuration()), pass, position, finished);
    ApplyPass(position, pass, false);
}

void TweenNode::Rewind() {
    elapsed = 0.0;
    started = false;
    completed = false;
    completedLoops = 0;
}

void TweenNode::Complete() {
    if (completed || Dead()) {
        return;
    }
    if (loops >= 0) {
        AdvanceTo(std::max(elapsed, FullDuration()));
        return;
    }
    if (!started) {
        AdvanceTo(std::max(elapsed, delay));
        if (Dead()) {
            return;
        }
    }
    ApplyPass(duration, completedLoops, true);
    if (Dead()) {
        return;
    }
    Fire(onUpdate);
    completed = true;
    if (!Dead()) {
        Fire(onStepComplete);
    }
    if (!Dead()) {
        Fire(onComplete);
    }
}

// ---- Tweener ----

void Tweener::ApplyPass(double position, int pass, bool events) {
    (void)events;
    if (targetGone) {
        return;  // the target was destroyed while its sequence goes on
    }
    const int increment = inheritedIncrement + (loopType == LoopType::Incremental ? pass : 0);
    mTrack->Apply(static_cast<float>(Progress(position, pass)), increment);
}

// ---- SequenceNode ----

void SequenceNode::Insert(double start, TweenNode* node, std::function<void()> callback) {
    start = std::max(0.0, start);
    const auto at = std::upper_bound(mEntries.begin(), mEntries.end(), start,
                                     [](double s, const Entry& e) { return s < e.start; });
    mEntries.insert(at, Entry{start, node, std::move(callback), false});
    mLastStart = start;
    const double end = node != nullptr ? start + node->FullDuration() : start;
    duration = std::max(duration, end);
}

void SequenceNode::Begin() {
    SetChildIncrements(0);
}

void SequenceNode::SetChildIncrements(int pass) {
    const int increment = inheritedIncrement + (loopType == LoopType::Incremental ? pass : 0);
    for (Entry& e : mEntries) {
        if (e.node != nullptr) {
            e.node->inheritedIncrement = increment;
        }
    }
}

void SequenceNode::ApplyPass(double position, int pass, bool events) {
    const double local = Progress(position, pass) * duration;
    if (events && Forward(pass) && local >= mCursor) {
        Sweep(mCursor, local);
    } else {
        Sample(local);
    }
    mCursor = local;
}

void SequenceNode::StartPass(int pass) {
    if (loopType == LoopType::Yoyo) {
        // A backward pass starts where the forward one ended; a forward pass after it replays the
        // children from the start values the backward pass left behind.
        if (pass % 2 == 0) {
            RewindChildren();
        }
        return;
    }
    Sample(0.0);
    RewindChildren();
    SetChildIncrements(pass);
}

void SequenceNode::Rewind() {
    RewindChildren();
    TweenNode::Rewind();
}

void SequenceNode::RewindChildren() {
    for (Entry& e : mEntries) {
        e.fired = false;
        if (e.node != nullptr) {
            e.node->Rewind();
        }
    }
    mCursor = 0.0;
}

void SequenceNode::Sweep(double from, double to) {
    // Steps from boundary to boundary (child starts and ends), so that everything that happens
    // inside one long frame happens in time order; equal times go in entry order.
    double t = from;
    bool first = true;
    while (first || t < to) {
        first = false;
        double next = to;
        for (const Entry& e : mEntries) {
            const double end = e.node != nullptr ? e.start + e.node->FullDuration() : e.start;
            if (e.start > t && e.start < next) {
                next = e.start;
            }
            if (end > t && end < next) {
                next = end;
            }
        }
        for (Entry& e : mEntries) {
            if (e.start > next) {
                break;  // entries are in time order
            }
            if (e.node == nullptr) {
                if (!e.fired) {
                    e.fired = true;
                    Fire(e.callback);
                }
            } else if (!e.node->completed) {
                e.node->AdvanceTo(next - e.start);
            }
            if (Dead()) {
                return;
            }
        }
        t = next;
    }
}

void SequenceNode::Sample(double time) {
    // Children that have not begun at `time` show their start values, latest first; then the ones
    // that have, in order, so the child that owns a value at `time` writes it last.
    for (auto it = mEntries.rbegin(); it != mEntries.rend(); ++it) {
        if (it->node != nullptr && it->start > time) {
            it->node->SampleAt(0.0);
        }
    }
    for (Entry& e : mEntries) {
        if (e.start > time) {
            break;
        }
        if (e.node != nullptr) {
            e.node->SampleAt(time - e.start);
        }
    }
}

}  // namespace engine::detail
