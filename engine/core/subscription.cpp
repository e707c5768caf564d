/*
 * Moves and ends callback tokens. Each path leaves the emptied token with id 0, so one
 * registration is removed at most once.
 */
#include "engine/core/subscription.h"

#include <utility>

namespace engine {

Subscription::Subscription(Subscription&& other) noexcept
    : mSource(std::move(other.mSource)), mId(std::exchange(other.mId, 0)) {}

Subscription& Subscription::operator=(Subscription&& other) noexcept {
    if (this != &other) {
        // The callback held so far is removed first; overwriting mId would leave it registered.
        Unsubscribe();
        mSource = std::move(other.mSource);
        mId = std::exchange(other.mId, 0);
    }
    return *this;
}

bool Subscription::Unsubscribe() {
    const std::uint64_t id = std::exchange(mId, 0);
    auto source = mSource.lock();
    mSource.reset();
    return id != 0 && source && source->RemoveById(id);
}

void Subscription::Release() {
    mId = 0;
    mSource.reset();
}

}  // namespace engine
