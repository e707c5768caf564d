/*
 * Keeps the callbacks in a list that is never edited: each change builds a new list under the
 * mutex and swaps the pointer. Raise copies only that pointer under the lock and walks the list
 * unlocked, so a callback can call Add or Remove without deadlocking.
 */
#include "game/sdk/concurrent_event.h"

#include <algorithm>

std::uint64_t ConcurrentEvent::Add(Callback callback) {
    if (!callback) {
        return 0;
    }
    std::lock_guard lock(mMutex);
    auto next = std::make_shared<List>();
    if (mList) {
        next->reserve(mList->size() + 1);
        next->insert(next->end(), mList->begin(), mList->end());
    }
    const std::uint64_t id = mNextId++;
    next->push_back(Entry{id, std::move(callback)});
    mList = std::move(next);
    return id;
}

bool ConcurrentEvent::Remove(std::uint64_t id) {
    std::lock_guard lock(mMutex);
    if (!mList || id == 0) {
        return false;
    }
    const auto found =
        std::find_if(mList->begin(), mList->end(), [id](const Entry& e) { return e.id == id; });
    if (found == mList->end()) {
        return false;
    }
    auto next = std::make_shared<List>();
    next->reserve(mList->size() - 1);
    next->insert(next->end(), mList->begin(), found);
    next->insert(next->end(), found + 1, mList->end());
    // An empty list is stored as null, the same state as before the first Add.
    mList = next->empty() ? nullptr : std::move(next);
    return true;
}

void ConcurrentEvent::Clear() {
    std::lock_guard lock(mMutex);
    mList.reset();
}

// The snapshot keeps its callbacks alive, so one that is removed during the raise, even from
// another thread, can still be called in this pass.
void ConcurrentEvent::Raise() const {
    std::shared_ptr<const List> snapshot;
    {
        std::lock_guard lock(mMutex);
        snapshot = mList;
    }
    if (!snapshot) {
        return;
    }
    for (const Entry& entry : *snapshot) {
        entry.callback();
    }
}

std::size_t ConcurrentEvent::SubscriberCount() const {
    std::lock_guard lock(mMutex);
    return mList ? mList->size() : 0;
}
