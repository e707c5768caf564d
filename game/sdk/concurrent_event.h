#pragma once
// ConcurrentEvent: a list of argument-free callbacks that any thread may add to or remove from, raised
// on the main thread (the rewarded video's completion event of the native bridge).
//
//   const std::uint64_t id = bridge->PlayVideoComplete.Add([] { ... });
//   bridge->PlayVideoComplete.Remove(id);
//
// Contracts:
// - Add returns an id for Remove (0 for an empty callback, which is not added).
// - Raise calls a snapshot taken when it starts, in the order the callbacks were added, without any
//   lock held: a callback may add or remove callbacks (it then changes only later raises).
// - Exceptions from a callback propagate to the caller of Raise.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

class ConcurrentEvent {
public:
    using Callback = std::function<void()>;

    std::uint64_t Add(Callback callback);
    // True when the callback was still registered.
    bool Remove(std::uint64_t id);
    void Clear();
    void Raise() const;
    std::size_t SubscriberCount() const;

private:
    struct Entry {
        std::uint64_t id;
        Callback callback;
    };
    using List = std::vector<Entry>;

    mutable std::mutex mMutex;
    std::shared_ptr<const List> mList;  // replaced, never changed in place; guarded by mMutex
    std::uint64_t mNextId = 1;          // guarded by mMutex
};
