#include "engine/native/native_inbox.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/core/log.h"
#include "engine/native/native_text.h"

namespace engine {

void NativeInbox::Post(NativeMessage message) {
    if (message.target.size() > kMaxNameBytes || message.method.size() > kMaxNameBytes) {
        LogLine(LogSeverity::Warning, "NATIVE: dropped message \"" + PrintableForLog(message.method, 64) +
                                          "\" for \"" + PrintableForLog(message.target, 64) +
                                          "\": name longer than " + std::to_string(kMaxNameBytes) + " bytes");
        return;
    }
    if (message.payload.size() > kMaxPayloadBytes) {
        LogLine(LogSeverity::Warning, "NATIVE: message \"" + PrintableForLog(message.method, 64) +
                                          "\" cut from " + std::to_string(message.payload.size()) + " to " +
                                          std::to_string(kMaxPayloadBytes) + " bytes");
        message.payload.resize(TruncateUtf8(message.payload, kMaxPayloadBytes).size());
    }
    std::lock_guard lock(mMutex);
    mQueue.push_back(std::move(message));
}

void NativeInbox::SetDispatcher(NativeMessageDispatcher dispatcher) {
    mDispatcher = std::make_shared<const NativeMessageDispatcher>(std::move(dispatcher));
}

void NativeInbox::ClearDispatcher() {
    mDispatcher.reset();
}

std::size_t NativeInbox::DeliverPending() {
    if (!mDispatcher) {
        return 0;
    }
    std::deque<NativeMessage> batch;
    {
        std::lock_guard lock(mMutex);
        batch.swap(mQueue);
    }
    std::size_t delivered = 0;
    while (!batch.empty()) {
        // Held for the handler's run: a handler may replace or clear the dispatcher it belongs to.
        std::shared_ptr<const NativeMessageDispatcher> dispatcher = mDispatcher;
        if (!dispatcher) {
            break;
        }
        NativeMessage message = std::move(batch.front());
        batch.pop_front();
        ++delivered;
        try {
            dispatcher->Dispatch(message);
        } catch (const std::exception& error) {
            // One bad answer must not take the rest of the frame's answers with it.
            LogLine(LogSeverity::Error, "NATIVE: handler of \"" + PrintableForLog(message.method, 64) +
                                            "\" failed: " + PrintableForLog(error.what()));
        }
    }
    if (!batch.empty()) {
        // The dispatcher was cleared mid-delivery: the rest were posted before anything now queued, so
        // they go back in front, in order.
        std::lock_guard lock(mMutex);
        mQueue.insert(mQueue.begin(), std::make_move_iterator(batch.begin()),
                      std::make_move_iterator(batch.end()));
    }
    return delivered;
}

std::size_t NativeInbox::PendingCount() const {
    std::lock_guard lock(mMutex);
    return mQueue.size();
}

}  // namespace engine
