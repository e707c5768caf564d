#pragma once
// MessageHandler: a listener of the MessageCenter that can be found again for removal: a free
// function, or a member function bound to its object.
//
//   MessageHandler(&OnScore)                      // void OnScore(MessageEvent&)
//   MessageHandler(this, &Panel::OnScore)         // void Panel::OnScore(MessageEvent&)
//
// Two handlers are equal when they name the same function (and the same object).

#include <array>
#include <cstring>
#include <functional>

class MessageEvent;

class MessageHandler {
public:
    using Function = void (*)(MessageEvent&);

    MessageHandler() = default;
    MessageHandler(std::nullptr_t) {}
    MessageHandler(Function function) : mCall(function ? Call(function) : nullptr) {
        if (function != nullptr) {
            std::memcpy(mKey.data(), &function, sizeof(function));
        }
    }
    template <class T>
    MessageHandler(T* target, void (T::*method)(MessageEvent&)) {
        if (target != nullptr && method != nullptr) {
            mCall = [target, method](MessageEvent& message) { (target->*method)(message); };
            mTarget = target;
            static_assert(sizeof(method) <= sizeof(Key));
            std::memcpy(mKey.data(), &method, sizeof(method));
        }
    }

    explicit operator bool() const { return static_cast<bool>(mCall); }
    void operator()(MessageEvent& message) const { mCall(message); }

    friend bool operator==(const MessageHandler& a, const MessageHandler& b) {
        return a.mTarget == b.mTarget && a.mKey == b.mKey && static_cast<bool>(a) == static_cast<bool>(b);
    }

private:
    using Key = std::array<unsigned char, 2 * sizeof(void*)>;
    static std::function<void(MessageEvent&)> Call(Function function) {
        return [function](MessageEvent& message) { function(message); };
    }

    std::function<void(MessageEvent&)> mCall;
    const void* mTarget = nullptr;
    Key mKey{};
};
