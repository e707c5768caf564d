/*
 * Checks how the event hubs deliver: the order of handlers, changes to the list during a raise,
 * and the kinds of argument an event can carry. Handlers write a line to a journal, which is then
 * compared as a whole. The GameResponse hub is shared, so the first test expects it empty and
 * leaves it empty.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/flow/data_response.h"
#include "game/flow/game_response.h"

namespace {

struct Panel {
    std::vector<std::string>* journal;
    void OnExplode(engine::Object*, const FireworkExplodeArgs* args) {
        // The arguments may be null, as a raise can pass nullptr; the "-" stands in for the name
        // then.
        journal->push_back("panel " + (args != nullptr ? args->nameID : std::string("-")));
    }
};

TEST(ResponseHubs, RaiseInOrderOverASnapshotAndSkipWhenNobodyListens) {
    auto& hub = GameResponse::Firework::onFireworkExplode;
    ASSERT_FALSE(hub.HasSubscribers());
    hub.Raise(nullptr, nullptr);  // nothing to call, nothing happens

    std::vector<std::string> journal;
    Panel panel{&journal};
    // Declared before the handler that captures it by reference and assigns it during the raise.
    engine::Subscription late;
    hub.Add(&panel, &Panel::OnExplode);
    engine::Subscription data = hub.Subscribe([&](engine::Object*, const FireworkExplodeArgs* args) {
        journal.push_back("data " + args->nameID);
        hub.Remove(&panel, &Panel::OnExplode);  // removed during the raise: still called by it
        // Added during the raise, so it is first called by the next one.
        late = hub.Subscribe([&](engine::Object*, const FireworkExplodeArgs*) { journal.push_back("late"); });
    });
    FireworkExplodeArgs args;
    args.nameID = "rocket";
    hub.Raise(nullptr, &args);
    EXPECT_EQ(journal, (std::vector<std::string>{"panel rocket", "data rocket"}));
    journal.clear();
    // This handler reads args->nameID without a check, so it must be gone before the raise with
    // null below.
    data.Unsubscribe();
    hub.Raise(nullptr, nullptr);
    EXPECT_EQ(journal, (std::vector<std::string>{"late"}));
    late.Unsubscribe();
    EXPECT_FALSE(hub.HasSubscribers());
}

TEST(ResponseHubs, DataEventsCarryARecordABoolOrNothing) {
    std::vector<std::string> journal;
    engine::Subscription speed = DataResponse::onSpeed.Subscribe([&](const SpeedMsg& msg) {
        journal.push_back("speed " + std::to_string(msg.Multiple) + (msg.IsSpeedOver ? " over" : ""));
    });
    engine::Subscription unlock = DataResponse::onUnLockSpeed.Subscribe([&](const UnLockSpeedMsg* msg) {
        journal.push_back(msg == nullptr ? "unlock without record" : "?");
    });
    engine::Subscription pause = DataResponse::onApplicationPauseBefore.Subscribe(
        [&](bool paused) { journal.push_back(paused ? "bg" : "fg"); });
    engine::Subscription start = DataResponse::onStartGame.Subscribe([&] { journal.push_back("start"); });

    DataResponse::onSpeed.Raise(SpeedMsg{7, 3, 0.0f, true});
    // This event hands over a pointer, so its handler must expect null.
    DataResponse::onUnLockSpeed.Raise(nullptr);
    DataResponse::onApplicationPauseBefore.Raise(true);
    DataResponse::onStartGame.Raise();
    EXPECT_EQ(journal, (std::vector<std::string>{"speed 3 over", "unlock without record", "bg", "start"}));
}

}  // namespace
