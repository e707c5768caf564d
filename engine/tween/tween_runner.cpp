#include "engine/tween/tween_runner.h"

#include <algorithm>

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
    mAnchor.reset();
    mRuntime.scene().RemoveObserver(this);
}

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
    mPending.push_back(node.get());
    mSlots[slot].node = std::move(node);
    ++mLive;
    handle.mRunner = mAnchor;
    handle.mSlot = slot;
    handle.mGeneration = mSlots[slot].generation;
}

TweenNode* TweenRunner::Find(std::uint32_t slot, std::uint32_t generation) const {
    if (slot == 0 || slot >= mSlots.size() || mSlots[slot].generation != generation) {
        return nullptr;
    }
    return mSlots[slot].node.get();
}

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

void TweenRunner::Release(TweenNode& node) {
    if (node.onKill) {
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
    Slot& slot = mSlots[node.slot];
    ++slot.generation;
    mFree.push_back(node.slot);
    --mLive;
    // Freed at the end of the next phase: the node may be the one whose callback is running now, and
    // the phase's lists may still point at it.
    mGraveyard.push_back(std::move(slot.node));
}

int TweenRunner::KillTweensOf(const Object& target, bool complete) {
    const auto it = mByTarget.find(target.id());
    if (it == mByTarget.end()) {
        return 0;
    }
    const std::vector<TweenNode*> bound = it->second;  // Kill edits the map
    int count = 0;
    for (TweenNode* node : bound) {
        if (!node->killed && node->parent == nullptr) {
            Kill(*node, complete);
            ++count;
        }
    }
    return count;
}

void TweenRunner::KillAll(bool complete) {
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
        if (node->killed || node->parent != nullptr || node->paused) {
            continue;
        }
        const double dt = node->fresh ? 0.0 : (node->unscaled ? unscaled : scaled);
        node->fresh = false;
        node->AdvanceTo(node->elapsed + dt);
        if (node->completed && !node->killed) {
            Kill(*node, false);
        }
    }
    std::erase_if(mActive, [](const TweenNode* n) { return n->killed || n->parent != nullptr; });
    mGraveyard.clear();
}

void TweenRunner::OnDestroying(Object& object) {
    const auto it = mByTarget.find(object.id());
    if (it == mByTarget.end()) {
        return;
    }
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

}  // namespace engine
