/*
 * Checks the inbox that carries messages from any thread to the one that drains it. Post queues a
 * message made of an object name, a method and a payload; DeliverPending passes the queued ones to
 * the dispatcher, which finds a handler by object and method together. Messages stay queued while
 * no dispatcher is set, and a handler may post, swap or clear the dispatcher, or throw in the
 * middle of a delivery. Captured log lines show what is reported for messages that are dropped,
 * shortened or fail in their handler.
 */
#include "engine/native/native_inbox.h"

#include <gtest/gtest.h>

#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/log.h"
#include "tests/engine/support/log_capture.h"

namespace {

using engine::NativeInbox;
using engine::NativeMessageDispatcher;

constexpr const char* kBridge = "(singleton)SDKManager";

using testing_support::LogCapture;

// A dispatcher accepting the given methods for the bridge; records "method:payload" per delivery.
NativeMessageDispatcher Recorder(std::vector<std::string>& seen, std::initializer_list<const char*> methods) {
    NativeMessageDispatcher dispatcher;
    for (const char* method : methods) {
        // seen is held by reference, so the caller's vector must be alive at every delivery.
        // method is a copied pointer to a string literal, so it stays valid after the initializer
        // list is gone.
        dispatcher.Accept(kBridge, method, [&seen, method](const std::string& payload) {
            seen.push_back(std::string(method) + ":" + payload);
        });
    }
    return dispatcher;
}

TEST(NativeInbox, DeliversOnlyWhenDrainedAndInPostingOrder) {
    NativeInbox inbox;
    std::vector<std::string> seen;
    inbox.SetDispatcher(Recorder(seen, {"onVideoComplete", "onVideoFailed"}));

    inbox.Post({kBridge, "onVideoComplete", "1"});
    inbox.Post({kBridge, "onVideoFailed", "2"});
    inbox.Post({kBridge, "onVideoComplete", "3"});
    EXPECT_TRUE(seen.empty());
    EXPECT_EQ(inbox.PendingCount(), 3u);

    EXPECT_EQ(inbox.DeliverPending(), 3u);
    EXPECT_EQ(seen, (std::vector<std::string>{"onVideoComplete:1", "onVideoFailed:2", "onVideoComplete:3"}));
    EXPECT_EQ(inbox.DeliverPending(), 0u);
}

TEST(NativeInbox, MessagesFromManyThreadsAllArriveInEachThreadsOrder) {
    NativeInbox inbox;
    std::vector<std::string> seen;
    inbox.SetDispatcher(Recorder(seen, {"onVideoComplete"}));

    constexpr int kThreads = 4;
    constexpr int kEach = 500;
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        threads.emplace_back([&inbox, t] {
            for (int n = 0; n < kEach; ++n) {
                // The payload names the sender and its running number, for example "2/17" for
                // message 17 of thread 2.
                inbox.Post({kBridge, "onVideoComplete", std::to_string(t) + "/" + std::to_string(n)});
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    // All 2000 messages must be there before the order is examined.
    ASSERT_EQ(inbox.DeliverPending(), static_cast<std::size_t>(kThreads * kEach));
    std::vector<int> next(kThreads, 0);
    for (const std::string& entry : seen) {
        // "onVideoComplete:2/17" is cut after the colon to "2/17", then split at the slash into
        // thread 2 and number 17.
        const std::string payload = entry.substr(entry.find(':') + 1);
        const int thread = std::stoi(payload.substr(0, payload.find('/')));
        const int number = std::stoi(payload.substr(payload.find('/') + 1));
        // next[thread] is the number due from that thread. Threads may interleave freely, but a
        // gap, a repeat or a swap within one thread fails here.
        EXPECT_EQ(number, next[thread]++) << entry;
    }
}

TEST(NativeInbox, MessagesWaitUntilADispatcherIsSet) {
    NativeInbox inbox;
    inbox.Post({kBridge, "GetAdServerConfig", "{}"});
    // Without a dispatcher nothing is delivered and nothing is lost: the call reports 0 and the
    // message remains pending.
    EXPECT_EQ(inbox.DeliverPending(), 0u);
    EXPECT_EQ(inbox.PendingCount(), 1u);

    std::vector<std::string> seen;
    inbox.SetDispatcher(Recorder(seen, {"GetAdServerConfig"}));
    EXPECT_EQ(inbox.DeliverPending(), 1u);
    EXPECT_EQ(seen, std::vector<std::string>{"GetAdServerConfig:{}"});
}

TEST(NativeInbox, AMessagePostedDuringDeliveryWaitsForTheNextFrame) {
    NativeInbox inbox;
    std::vector<std::string> seen;
    NativeMessageDispatcher dispatcher;
    dispatcher.Accept(kBridge, "onVideoComplete", [&](const std::string& payload) {
        seen.push_back(payload);
        // Each delivery posts a further message. If DeliverPending ran until the queue was empty,
        // this handler would keep it going for ever; instead the first call delivers "a" and the
        // second "a+".
        inbox.Post({kBridge, "onVideoComplete", payload + "+"});
    });
    inbox.SetDispatcher(std::move(dispatcher));

    inbox.Post({kBridge, "onVideoComplete", "a"});
    EXPECT_EQ(inbox.DeliverPending(), 1u);
    EXPECT_EQ(seen, std::vector<std::string>{"a"});
    EXPECT_EQ(inbox.DeliverPending(), 1u);
    EXPECT_EQ(seen, (std::vector<std::string>{"a", "a+"}));
}

TEST(NativeInbox, AHandlerMayReplaceOrClearTheDispatcher) {
    NativeInbox inbox;
    std::vector<std::string> seen;
    NativeMessageDispatcher first;
    first.Accept(kBridge, "switch", [&](const std::string&) {
        seen.emplace_back("first");
        // The new dispatcher takes over within the same drain, so the "after" message already
        // queued behind this one goes to it.
        inbox.SetDispatcher(Recorder(seen, {"after"}));
    });
    // Must not run: if the drain kept the dispatcher it started with, "never" would appear in
    // place of "after:x".
    first.Accept(kBridge, "after", [&](const std::string&) { seen.emplace_back("never"); });
    inbox.SetDispatcher(std::move(first));

    inbox.Post({kBridge, "switch", ""});
    inbox.Post({kBridge, "after", "x"});
    EXPECT_EQ(inbox.DeliverPending(), 2u);
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "after:x"}));

    // Clearing mid-delivery keeps the rest, in order, ahead of anything posted later.
    NativeMessageDispatcher clearing;
    clearing.Accept(kBridge, "stop", [&](const std::string&) { inbox.ClearDispatcher(); });
    inbox.SetDispatcher(std::move(clearing));
    inbox.Post({kBridge, "stop", ""});
    inbox.Post({kBridge, "after", "kept 1"});
    inbox.Post({kBridge, "after", "kept 2"});
    // Only "stop" counts as delivered; the two messages behind it stay pending because their
    // dispatcher went away.
    EXPECT_EQ(inbox.DeliverPending(), 1u);
    inbox.Post({kBridge, "after", "later"});
    seen.clear();
    inbox.SetDispatcher(Recorder(seen, {"after"}));
    // The two kept messages plus the one posted after the clearing.
    EXPECT_EQ(inbox.DeliverPending(), 3u);
    EXPECT_EQ(seen, (std::vector<std::string>{"after:kept 1", "after:kept 2", "after:later"}));
}

TEST(NativeInbox, UnknownMessagesAreLoggedWithoutControlCharactersAndDropped) {
    LogCapture log;
    NativeInbox inbox;
    std::vector<std::string> seen;
    inbox.SetDispatcher(Recorder(seen, {"onVideoComplete"}));

    // The newline and the escape byte are left out of the log line, while the printable "[2J"
    // after them stays.
    inbox.Post({kBridge, "AddMoney\n\x1B[2J", "999"});
    // The method is an accepted one, but under another object name; both must match.
    inbox.Post({"SomeOtherObject", "onVideoComplete", "x"});
    inbox.Post({kBridge, "onVideoComplete", "kept"});
    // Dropped messages count too: three leave the queue, though one reaches a handler.
    EXPECT_EQ(inbox.DeliverPending(), 3u);

    EXPECT_EQ(seen, std::vector<std::string>{"onVideoComplete:kept"});
    EXPECT_EQ(
        log.Lines(),
        (std::vector<std::string>{
            "NATIVE: dropped message \"AddMoney[2J\" for \"(singleton)SDKManager\": not an accepted message",
            "NATIVE: dropped message \"onVideoComplete\" for \"SomeOtherObject\": not an accepted message"}));
}

TEST(NativeInbox, OversizedMessagesAreBounded) {
    LogCapture log;
    NativeInbox inbox;
    std::vector<std::string> seen;
    inbox.SetDispatcher(Recorder(seen, {"onVideoComplete"}));

    // One byte over the name limit. This message is not even counted by DeliverPending, unlike one
    // whose name is merely unknown.
    inbox.Post({kBridge, std::string(NativeInbox::kMaxNameBytes + 1, 'm'), "x"});
    // A payload just over the bound, ending in a 3-byte character that straddles it.
    std::string payload(NativeInbox::kMaxPayloadBytes - 1, 'p');
    // 65535 bytes plus 3 make 65538, two over the bound of 65536.
    payload += "\xE7\x83\x9F";
    inbox.Post({kBridge, "onVideoComplete", payload});
    EXPECT_EQ(inbox.DeliverPending(), 1u);

    ASSERT_EQ(seen.size(), 1u);
    // A cut at exactly 65536 would keep the first byte of the last character, so the whole
    // character goes and 65535 bytes arrive.
    EXPECT_EQ(seen[0], "onVideoComplete:" + std::string(NativeInbox::kMaxPayloadBytes - 1, 'p'));
    const std::vector<std::string> lines = log.Lines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_NE(lines[0].find("name longer than 256 bytes"), std::string::npos) << lines[0];
    EXPECT_NE(lines[1].find("cut from 65538 to 65536 bytes"), std::string::npos) << lines[1];
}

TEST(NativeInbox, AThrowingHandlerDoesNotLoseTheOtherMessages) {
    LogCapture log;
    NativeInbox inbox;
    std::vector<std::string> seen;
    NativeMessageDispatcher dispatcher = Recorder(seen, {"onVideoComplete"});
    dispatcher.Accept(kBridge, "GetAdServerConfig",
                      [](const std::string&) { throw std::runtime_error("bad config"); });
    inbox.SetDispatcher(std::move(dispatcher));

    inbox.Post({kBridge, "GetAdServerConfig", "{"});
    inbox.Post({kBridge, "onVideoComplete", "after"});
    // The message whose handler threw is counted as well, and the one behind it is still
    // delivered.
    EXPECT_EQ(inbox.DeliverPending(), 2u);
    EXPECT_EQ(seen, std::vector<std::string>{"onVideoComplete:after"});
    EXPECT_EQ(log.Lines(),
              std::vector<std::string>{"NATIVE: handler of \"GetAdServerConfig\" failed: bad config"});
}

TEST(NativeMessageDispatcher, AcceptingAPairAgainReplacesItsHandler) {
    std::vector<std::string> seen;
    NativeMessageDispatcher dispatcher;
    dispatcher.Accept(kBridge, "onVideoFailed", [&](const std::string&) { seen.emplace_back("old"); });
    dispatcher.Accept(kBridge, "onVideoFailed", [&](const std::string& p) { seen.emplace_back("new " + p); });
    // Dispatch is called directly, without an inbox, and returns true for an accepted pair. The
    // missing "old" shows that the second handler replaced the first rather than joining it.
    EXPECT_TRUE(dispatcher.Dispatch({kBridge, "onVideoFailed", "why"}));
    EXPECT_EQ(seen, std::vector<std::string>{"new why"});
}

}  // namespace
