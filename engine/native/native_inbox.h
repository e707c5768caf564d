#pragma once
// The inbox of messages from the native side.
//
// The native side answers on its own threads (Java's UI and worker threads on Android); the game reads
// the answers only on its main thread, once per frame. Post may be called from any thread; the rest
// belongs to the main thread.
//
//   inbox.SetDispatcher(std::move(dispatcher));  // the game's table of accepted messages
//   inbox.DeliverPending();                       // once per frame, from the frame loop
//
// Messages are delivered in the order they were posted. A message posted while a delivery runs (for
// example by a native call a handler makes) waits for the next frame, so one frame never loops. Until
// a dispatcher is set, messages wait in the inbox rather than being lost.

#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>

#include "engine/native/native_message.h"
#include "engine/native/native_message_dispatcher.h"

namespace engine {

class NativeInbox {
public:
    // Bounds on what one message may carry. A message whose target or method name is longer is
    // dropped (no accepted name is that long); a longer payload is cut at a character boundary. Both
    // are logged.
    static constexpr std::size_t kMaxNameBytes = 256;
    static constexpr std::size_t kMaxPayloadBytes = std::size_t{64} * 1024;

    NativeInbox() = default;
    NativeInbox(const NativeInbox&) = delete;
    NativeInbox& operator=(const NativeInbox&) = delete;

    // Queues a message. Any thread.
    void Post(NativeMessage message);

    // Replaces the table that receives delivered messages. Main thread; may be called from a handler.
    void SetDispatcher(NativeMessageDispatcher dispatcher);
    // Removes the table; later messages wait in the inbox again.
    void ClearDispatcher();

    // Hands every message posted before this call to the dispatcher, in posting order, and returns how
    // many were handed over (accepted or dropped). Without a dispatcher it delivers nothing. Main thread.
    std::size_t DeliverPending();

    // Messages waiting for delivery. Any thread.
    std::size_t PendingCount() const;

private:
    mutable std::mutex mMutex;
    std::deque<NativeMessage> mQueue;                            // guarded by mMutex
    std::shared_ptr<const NativeMessageDispatcher> mDispatcher;  // main thread only
};

}  // namespace engine
