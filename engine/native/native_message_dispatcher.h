#pragma once
// The fixed table of messages the game accepts from the native side.
//
// Native messages are outside input, so nothing is ever dispatched by looking a name up among the
// game's methods: only the (target, method) pairs added here run code. Everything else is logged
// ("NATIVE: dropped message ...", control characters stripped) and dropped.

#include <functional>
#include <string>
#include <vector>

#include "engine/native/native_message.h"

namespace engine {

class NativeMessageDispatcher {
public:
    using Handler = std::function<void(const std::string& payload)>;

    // Accepts messages naming `method` addressed to `target`. Adding a pair again replaces its handler.
    NativeMessageDispatcher& Accept(std::string target, std::string method, Handler handler);

    // Runs the handler of the message's pair and returns true, or logs and drops the message and
    // returns false. Called on the main thread by NativeInbox::DeliverPending.
    bool Dispatch(const NativeMessage& message) const;

private:
    struct Entry {
        std::string target;
        std::string method;
        Handler handler;
    };
    std::vector<Entry> mEntries;
};

}  // namespace engine
