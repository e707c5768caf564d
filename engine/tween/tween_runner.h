#pragma once
// TweenRunner: the runtime service that advances every tween of one runtime in its Tweens phase
// (runtime.h) and kills tweens whose target is destroyed. Created on first use by the tween
// functions (tween.h); game code rarely needs it directly.
//
//   auto& tweens = runtime.Service<engine::TweenRunner>();
//   tweens.KillTweensOf(*transform);       // what DOTween-style code calls "DOKill"
//
// Contracts:
// - Tweens created before or during the Tweens phase of a frame join the next phase that starts
//   after their creation (see tween.h for what that first phase does).
// - When an object is destroyed (before it is freed), every top-level tween bound to it is killed
//   without completing; a bound tween inside a sequence stops writing and the sequence goes on.
// - When the runtime shuts down, tweens still running are dropped without callbacks.
// - Memory of killed tweens is reclaimed at the end of the next Tweens phase; handles read inactive
//   at once.
// - Main thread only.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/core/lifecycle_observer.h"
#include "engine/core/runtime.h"
#include "engine/tween/tween.h"

namespace engine {

namespace detail {
class TweenNode;
}

class TweenRunner final : public RuntimeService, private LifecycleObserver {
public:
    explicit TweenRunner(Runtime& runtime);
    ~TweenRunner() override;

    // Tweens and sequences not yet removed, the ones inside sequences included.
    std::size_t activeCount() const { return mLive; }
    // Kills every top-level tween bound to `target`; returns how many.
    int KillTweensOf(const Object& target, bool complete = false);
    void KillAll(bool complete = false);

private:
    friend class TweenRef;
    friend class Sequence;
    friend Tween detail::CreateTweener(Runtime*, std::unique_ptr<detail::Track>, double, const Object*);

    struct Slot {
        std::unique_ptr<detail::TweenNode> node;
        std::uint32_t generation = 1;
    };

    // Takes the node and fills `handle` with its slot.
    void Register(std::unique_ptr<detail::TweenNode> node, TweenRef& handle);
    detail::TweenNode* Find(std::uint32_t slot, std::uint32_t generation) const;
    void Kill(detail::TweenNode& node, bool complete);
    void MarkKilled(detail::TweenNode& node);
    void Release(detail::TweenNode& node);
    void Bind(detail::TweenNode& node, ObjectId target);
    void Unbind(detail::TweenNode& node);
    void RunPhase();
    void OnDestroying(Object& object) override;

    Runtime& mRuntime;
    std::shared_ptr<TweenRunner* const> mAnchor;
    std::vector<Slot> mSlots;  // slot 0 is unused
    std::vector<std::uint32_t> mFree;
    std::vector<detail::TweenNode*> mActive;   // top-level nodes advanced by the phase
    std::vector<detail::TweenNode*> mPending;  // created since the last phase began
    std::vector<std::unique_ptr<detail::TweenNode>> mGraveyard;
    std::unordered_map<ObjectId, std::vector<detail::TweenNode*>> mByTarget;
    std::size_t mLive = 0;
    Subscription mPhase;
};

}  // namespace engine
