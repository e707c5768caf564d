#pragma once
// Event<Args...>: a list of callbacks raised together, with removable registrations.
//
//   engine::Event<int> onScore;
//   engine::Subscription token = onScore.Subscribe([](int s) { ... });   // removed when token dies
//   onScore.Add(this, &Panel::OnScore);       // kept until Remove(this, &Panel::OnScore)
//   onScore.Raise(42);
//
// The game's hubs use the form (sender, args record) where the record may be null:
//   engine::ArgsEvent<BoosterClickArgs> onBoosterClick;      // void(engine::Object*, const
//   BoosterClickArgs*) onBoosterClick.Raise(this, &args);
//
// Contracts:
// - Callbacks run in the order they were added. A callback may be added more than once.
// - Raise works on a snapshot taken when it starts: a callback added during a raise is not called by
//   that raise; one removed during a raise is still called by it. Raising from inside a callback starts
//   a new snapshot. The event may even be destroyed by one of its callbacks while it is raised.
// - Raise with nothing subscribed returns at once. Raise never allocates on the heap: the list is
//   copy-on-write, so subscribing and removing allocate, raising only takes a reference.
// - Exceptions thrown by a callback propagate to the caller of Raise (the rest are not called).
// - Copying an event gives an empty event (a copied component does not inherit its original's
//   subscribers); moving one moves its subscribers and keeps their tokens working.
// - Main thread only.

#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/core/subscription.h"

namespace engine {

class Object;

template <class... Args>
class Event {
public:
    using Callback = std::function<void(Args...)>;

    Event() = default;
    Event(const Event&) {}
    Event& operator=(const Event&) = delete;
    Event(Event&&) noexcept = default;
    Event& operator=(Event&&) noexcept = default;

    // Registers a callback for as long as the returned token lives. An empty callback is ignored
    // (the token holds nothing).
    Subscription Subscribe(Callback callback) {
        const std::uint64_t id = Add(std::move(callback));
        return id == 0 ? Subscription{} : Subscription(mState, id);
    }
    template <class T, class Method>
    Subscription Subscribe(T* target, Method method) {
        const std::uint64_t id = Add(target, method);
        return id == 0 ? Subscription{} : Subscription(mState, id);
    }

    // Registers a callback until it is removed by the returned id (0 for an empty callback).
    std::uint64_t Add(Callback callback) {
        if (!callback) {
            return 0;
        }
        return Insert(std::move(callback), nullptr, MethodKey{});
    }
    // Registers target->*method; Remove(target, method) takes the last such registration away again.
    template <class T, class Method>
    std::uint64_t Add(T* target, Method method) {
        static_assert(std::is_member_function_pointer_v<Method>,
                      "Add(target, method) takes a member function");
        if (target == nullptr || method == nullptr) {
            return 0;
        }
        return Insert([target, method](Args... args) { (target->*method)(args...); }, target, KeyOf(method));
    }

    bool Remove(std::uint64_t id) { return mState && mState->RemoveById(id); }
    template <class T, class Method>
    bool Remove(T* target, Method method) {
        return mState && mState->RemoveLast(target, KeyOf(method));
    }
    void Clear() {
        if (mState) {
            mState->list.reset();
        }
    }

    bool HasSubscribers() const { return mState && mState->list; }
    std::size_t SubscriberCount() const { return HasSubscribers() ? mState->list->size() : 0; }

    void Raise(Args... args) const {
        if (!HasSubscribers()) {
            return;
        }
        // The local reference keeps this snapshot alive even if a callback changes or destroys the event.
        const std::shared_ptr<const List> snapshot = mState->list;
        for (const Entry& entry : *snapshot) {
            entry.callback(args...);
        }
    }

private:
    // Bound member functions are identified by target and the bytes of the member pointer, so the
    // same pair can be found again for removal.
    using MethodKey = std::array<unsigned char, 2 * sizeof(void*)>;
    template <class Method>
    static MethodKey KeyOf(Method method) {
        static_assert(sizeof(Method) <= sizeof(MethodKey));
        MethodKey key{};
        std::memcpy(key.data(), &method, sizeof(Method));
        return key;
    }

    struct Entry {
        std::uint64_t id;
        Callback callback;
        const void* target;
        MethodKey method;
    };
    using List = std::vector<Entry>;

    struct State final : detail::SubscriptionSource {
        std::shared_ptr<const List> list;  // null while nothing is subscribed
        std::uint64_t nextId = 1;

        bool RemoveById(std::uint64_t id) override {
            return RemoveWhere([id](const Entry& e) { return e.id == id; });
        }
        bool RemoveLast(const void* target, const MethodKey& method) {
            return RemoveWhere([&](const Entry& e) { return e.target == target && e.method == method; });
        }
        template <class Match>
        bool RemoveWhere(Match match) {
            if (!list) {
                return false;
            }
            for (std::size_t i = list->size(); i-- > 0;) {
                if (match((*list)[i])) {
                    if (list->size() == 1) {
                        list.reset();
                        return true;
                    }
                    auto next = std::make_shared<List>();
                    next->reserve(list->size() - 1);
                    next->insert(next->end(), list->begin(), list->begin() + static_cast<std::ptrdiff_t>(i));
                    next->insert(next->end(), list->begin() + static_cast<std::ptrdiff_t>(i) + 1,
                                 list->end());
                    list = std::move(next);
                    return true;
                }
            }
            return false;
        }
    };

    std::uint64_t Insert(Callback callback, const void* target, const MethodKey& method) {
        if (!mState) {
            mState = std::make_shared<State>();
        }
        auto next = std::make_shared<List>();
        next->reserve((mState->list ? mState->list->size() : 0) + 1);
        if (mState->list) {
            next->insert(next->end(), mState->list->begin(), mState->list->end());
        }
        const std::uint64_t id = mState->nextId++;
        next->push_back(Entry{id, std::move(callback), target, method});
        mState->list = std::move(next);
        return id;
    }

    std::shared_ptr<State> mState;  // created on the first subscription
};

// The form of the game's event hubs: handlers receive a sender (may be null) and an argument record
// (may be null).
template <class ArgsT>
using ArgsEvent = Event<Object*, const ArgsT*>;

}  // namespace engine
