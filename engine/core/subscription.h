#pragma once
// Subscription: the RAII token of a callback registered with an Event (event.h) or a runtime frame
// phase (runtime.h). Destroying or resetting the token removes the callback; Unsubscribe() does it
// explicitly; Release() forgets the token and keeps the callback registered for good.
//
// Contracts:
// - Move-only. Safe in any order of destruction: a token whose event is already gone does nothing.
// - Main thread only, like the events it belongs to.

#include <cstdint>
#include <memory>

namespace engine {

namespace detail {
// What a token points back to: anything that can remove a callback by its id.
class SubscriptionSource {
public:
    virtual ~SubscriptionSource() = default;
    virtual bool RemoveById(std::uint64_t id) = 0;
};
}  // namespace detail

class [[nodiscard]] Subscription {
public:
    Subscription() = default;
    Subscription(std::weak_ptr<detail::SubscriptionSource> source, std::uint64_t id)
        : mSource(std::move(source)), mId(id) {}
    ~Subscription() { Unsubscribe(); }
    Subscription(Subscription&& other) noexcept;
    Subscription& operator=(Subscription&& other) noexcept;
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;

    // Removes the callback; true if it was still registered. Idempotent.
    bool Unsubscribe();
    // Keeps the callback registered for the life of its source and empties this token.
    void Release();
    // Whether this token still holds a registration (it may have been removed by other means).
    bool HoldsRegistration() const { return mId != 0 && !mSource.expired(); }
    std::uint64_t id() const { return mId; }

private:
    std::weak_ptr<detail::SubscriptionSource> mSource;
    std::uint64_t mId = 0;
};

}  // namespace engine
