/*
 * Checks the engine's events: callbacks run in the order they were added, and a raise works on the
 * list as it stood when the raise began. Subscribe returns a token that owns the registration,
 * while Add leaves removal to the caller, by id or by object and method. The tests change, move
 * and destroy events while tokens or running raises still refer to them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/event.h"

namespace {

struct ClickArgs {
    int id = 0;
};

class Listener {
public:
    std::vector<std::string>* log = nullptr;
    // The arguments are optional, so a null pointer is a valid call and is logged as "click none";
    // with id 7 the line is "click 7".
    void OnClick(engine::Object*, const ClickArgs* args) {
        log->push_back(args != nullptr ? "click " + std::to_string(args->id) : "click none");
    }
    void OnOther(engine::Object*, const ClickArgs*) { log->push_back("other"); }
};

TEST(Event, RaisesInOrderAndSkipsWhenEmpty) {
    engine::Event<int> event;
    EXPECT_FALSE(event.HasSubscribers());
    event.Raise(1);
    std::vector<int> calls;
    // The last digit names the callback and the rest the value, so raising 4 gives 41 from the
    // first and 42 from the second.
    engine::Subscription first = event.Subscribe([&](int v) { calls.push_back(v * 10 + 1); });
    engine::Subscription second = event.Subscribe([&](int v) { calls.push_back(v * 10 + 2); });
    EXPECT_EQ(event.SubscriberCount(), 2u);
    event.Raise(4);
    EXPECT_EQ(calls, (std::vector<int>{41, 42}));
    EXPECT_TRUE(first.Unsubscribe());
    EXPECT_FALSE(first.Unsubscribe());
    event.Raise(5);
    EXPECT_EQ(calls, (std::vector<int>{41, 42, 52}));
    EXPECT_EQ(event.Subscribe(nullptr).id(), 0u) << "an empty callback holds nothing";
}

TEST(Event, RaiseWorksOnASnapshot) {
    engine::Event<> event;
    std::vector<std::string> calls;
    engine::Subscription late;
    std::uint64_t removedId = 0;
    // Captures removedId by reference because the id exists only once the second callback has been
    // added below. During the raise it removes that callback and subscribes another, which tests
    // both directions of change.
    event.Add([&] {
        calls.push_back("a");
        late = event.Subscribe([&] { calls.push_back("late"); });
        event.Remove(removedId);
    });
    removedId = event.Add([&] { calls.push_back("b"); });
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a", "b"})) << "added: not called; removed: still called";
    calls.clear();
    // Drops the subscription made during the first raise. The next raise subscribes a new one, but
    // its snapshot was taken before that, so only "a" is called.
    late.Unsubscribe();
    event.Raise();
    EXPECT_EQ(calls, (std::vector<std::string>{"a"}));
}

TEST(Event, NestedRaiseAndDestructionFromACallback) {
    auto event = std::make_unique<engine::Event<int>>();
    std::vector<int> calls;
    // The outer raise logs 0 and then starts a complete nested raise, which logs 1 and 11. Only
    // then does the outer raise reach the second callback, which logs 10 and destroys the event
    // under it.
    event->Add([&](int depth) {
        calls.push_back(depth);
        if (depth == 0) {
            event->Raise(1);
        }
    });
    event->Add([&](int depth) {
        calls.push_back(10 + depth);
        if (depth == 0) {
            event.reset();  // the snapshot keeps the running raise valid
        }
    });
    event->Raise(0);
    EXPECT_EQ(calls, (std::vector<int>{0, 1, 11, 10}));
}

TEST(Event, MemberHandlersWithSenderAndOptionalArgs) {
    engine::ArgsEvent<ClickArgs> onClick;
    std::vector<std::string> log;
    Listener listener;
    listener.log = &log;
    // Object and method together identify the handler, so Remove can find it again without a
    // stored id, and removing OnClick leaves OnOther on the same listener.
    onClick.Add(&listener, &Listener::OnClick);
    onClick.Add(&listener, &Listener::OnOther);
    const ClickArgs args{7};
    onClick.Raise(nullptr, &args);
    onClick.Raise(nullptr, nullptr);
    EXPECT_TRUE(onClick.Remove(&listener, &Listener::OnClick));
    EXPECT_FALSE(onClick.Remove(&listener, &Listener::OnClick));
    onClick.Raise(nullptr, &args);
    EXPECT_EQ(log, (std::vector<std::string>{"click 7", "other", "click none", "other", "other"}));
}

TEST(Event, TokensSurviveTheEventAndFollowAMove) {
    engine::Subscription token;
    {
        engine::Event<> event;
        // The event dies at the end of this block while the token lives on; asking or
        // unsubscribing later must report false and not reach into the dead event.
        token = event.Subscribe([] {});
        EXPECT_TRUE(token.HoldsRegistration());
    }
    EXPECT_FALSE(token.HoldsRegistration());
    EXPECT_FALSE(token.Unsubscribe());

    engine::Event<> original;
    int calls = 0;
    engine::Subscription moved = original.Subscribe([&] { ++calls; });
    // The registration moves along with the callbacks, so the old token removes its callback from
    // target. The count stays at 1 because the second raise finds nobody.
    engine::Event<> target = std::move(original);
    target.Raise();
    EXPECT_TRUE(moved.Unsubscribe());
    target.Raise();
    EXPECT_EQ(calls, 1);

    engine::Event<> withSubscriber;
    engine::Subscription kept = withSubscriber.Subscribe([&] { ++calls; });
    const engine::Event<> copy(withSubscriber);
    EXPECT_FALSE(copy.HasSubscribers()) << "a copied component starts without its original's subscribers";
    kept.Release();
    EXPECT_TRUE(withSubscriber.HasSubscribers()) << "a released token leaves the callback registered";
}

}  // namespace
