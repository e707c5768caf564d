/*
 * Routes a message to the handler registered for its exact target and method pair, and logs and
 * drops any other. Accept fills the table and Dispatch only reads it, passing the handler the
 * payload alone.
 */
#include "engine/native/native_message_dispatcher.h"

#include "engine/core/log.h"
#include "engine/native/native_text.h"

namespace engine {

// Accepting the same pair again replaces its handler, so a pair has at most one entry. Returning
// the table lets calls be chained.
NativeMessageDispatcher& NativeMessageDispatcher::Accept(std::string target, std::string method,
                                                         Handler handler) {
    for (Entry& entry : mEntries) {
        if (entry.target == target && entry.method == method) {
            entry.handler = std::move(handler);
            return *this;
        }
    }
    mEntries.push_back({std::move(target), std::move(method), std::move(handler)});
    return *this;
}

bool NativeMessageDispatcher::Dispatch(const NativeMessage& message) const {
    // The table has a handful of entries; a linear scan beats any map at this size.
    for (const Entry& entry : mEntries) {
        if (entry.target == message.target && entry.method == message.method) {
            // An empty std::function would throw when called; such an entry accepts its message
            // and does nothing.
            if (entry.handler) {
                entry.handler(message.payload);
            }
            return true;
        }
    }
    LogLine(LogSeverity::Warning, "NATIVE: dropped message \"" + PrintableForLog(message.method, 64) +
                                      "\" for \"" + PrintableForLog(message.target, 64) +
                                      "\": not an accepted message");
    return false;
}

}  // namespace engine
