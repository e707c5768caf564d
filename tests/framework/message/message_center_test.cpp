/*
 * Checks the order in which MessageCenter calls its listeners, how entries are added and removed,
 * and the values a MessageEvent carries. Listeners append to one journal when called, so a test
 * registers handlers, sends a message and compares the journal with the expected calls. The
 * fixture empties the journal before a test and removes the normal listeners after it. Global
 * listeners survive that removal, so a message type used with one must not be sent again by
 * another test.
 */
#include "framework/message/message_center.h"

#include <gtest/gtest.h>

#include <any>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

// Listeners that write their label into a shared journal. The MessageCenter lives for the whole
// process, so every test uses its own message types.
std::vector<std::string> gJournal;

struct Listener {
    std::string label;
    void OnMessage(MessageEvent&) { gJournal.push_back(label); }
};

// A handler with no target object, used to show that plain functions register and are compared for
// duplicates like member functions.
void FreeListener(MessageEvent&) {
    gJournal.push_back("free");
}

class MessageCenterTest : public ::testing::Test {
protected:
    void SetUp() override { gJournal.clear(); }
    // This drops normal listeners but not global ones, as the remove test below shows.
    void TearDown() override { center->RemoveAllListener(); }

    MessageCenter* center = MessageCenter::Instance();
};

TEST_F(MessageCenterTest, PriorityOrderThenGlobalListeners) {
    Listener a{"a5"}, b{"b1"}, c{"c5"}, g{"global9"};
    // The global listener is added first and has the highest number, 9, yet it is expected last:
    // priority does not lift a global listener above the normal ones.
    center->AddGlobalListener("order", MessageHandler(&g, &Listener::OnMessage), 9);
    center->AddListener("order", MessageHandler(&a, &Listener::OnMessage), 5);
    center->AddListener("order", MessageHandler(&b, &Listener::OnMessage), 1);
    // Higher priority runs first, and c ties with a at 5. The tie is settled by the order of
    // adding, which gives a5, c5, b1.
    center->AddListener("order", MessageHandler(&c, &Listener::OnMessage), 5);
    MessageEvent message("order");
    center->SendMessage(message);
    EXPECT_EQ(gJournal, (std::vector<std::string>{"a5", "c5", "b1", "global9"}));
}

TEST_F(MessageCenterTest, SameHandlerTwiceKeepsOneEntryAndItsFirstPriority) {
    Listener a{"a"}, b{"b"};
    center->AddListener("dup", MessageHandler(&a, &Listener::OnMessage), 1);
    center->AddListener("dup", MessageHandler(&b, &Listener::OnMessage), 2);
    // This repeats the handler of a with priority 3. Had the new number counted, a would run
    // before b, since 3 is above 2. The expected journal has b first, so the 1 from the first call
    // still stands.
    center->AddListener("dup", MessageHandler(&a, &Listener::OnMessage), 3);
    center->AddListener("dup", MessageHandler(&FreeListener), 0);
    center->AddListener("dup", MessageHandler(&FreeListener), 0);
    // Five calls leave three entries: a, b and the free function.
    EXPECT_EQ(center->ListenerCount("dup"), 3u);
    MessageEvent::SendMsg("dup");
    EXPECT_EQ(gJournal, (std::vector<std::string>{"b", "a", "free"}));
}

TEST_F(MessageCenterTest, RemoveTakesNormalListenersOnly) {
    Listener a{"a"}, g{"g"};
    center->AddListener("remove", MessageHandler(&a, &Listener::OnMessage), 0);
    // The same handler now sits in both the normal and the global list, so the removal below has a
    // global entry it must leave alone.
    center->AddGlobalListener("remove", MessageHandler(&a, &Listener::OnMessage), 0);
    center->AddGlobalListener("remove", MessageHandler(&g, &Listener::OnMessage), 0);
    center->RemoveListener("remove", MessageHandler(&a, &Listener::OnMessage));
    EXPECT_EQ(center->ListenerCount("remove"), 0u);
    // g was added as a global listener only, so this call finds nothing to remove and g still
    // hears the message.
    center->RemoveListener("remove", MessageHandler(&g, &Listener::OnMessage));
    MessageEvent::SendMsg("remove");
    EXPECT_EQ(gJournal, (std::vector<std::string>{"a", "g"}));

    // With this entry a would be called twice, once as a normal and once as a global listener. The
    // single "a" in the second journal shows that RemoveAllListener took the normal entry.
    center->AddListener("remove", MessageHandler(&a, &Listener::OnMessage), 0);
    center->RemoveAllListener();
    gJournal.clear();
    MessageEvent::SendMsg("remove");
    EXPECT_EQ(gJournal, (std::vector<std::string>{"a", "g"}));
    EXPECT_EQ(center->GlobalListenerCount("remove"), 2u);
}

TEST_F(MessageCenterTest, EmptyTypesAndNullHandlersAreIgnored) {
    Listener a{"a"};
    center->AddListener("", MessageHandler(&a, &Listener::OnMessage), 0);
    center->AddListener("nulls", MessageHandler{}, 0);
    // A valid method on a null object counts as a null handler too, so nothing is stored that
    // would later be called without an object.
    center->AddListener("nulls", MessageHandler(static_cast<Listener*>(nullptr), &Listener::OnMessage), 0);
    center->RemoveListener("", MessageHandler(&a, &Listener::OnMessage));
    EXPECT_EQ(center->ListenerCount(""), 0u);
    EXPECT_EQ(center->ListenerCount("nulls"), 0u);
    EXPECT_THROW(MessageEvent(""), std::invalid_argument);
    // EXPECT_THROW above checks the type of the exception; this second construction checks its
    // wording.
    try {
        MessageEvent message("");
    } catch (const std::invalid_argument& e) {
        EXPECT_STREQ(e.what(), "Message() : messageType should not be null !");
    }
}

// A listener that changes the listeners and sends further messages while a dispatch runs.
struct Meddler {
    MessageCenter* center;
    Listener* victim;
    Listener* late;
    void OnMessage(MessageEvent& message) {
        gJournal.push_back("meddler");
        center->RemoveListener(message.type(), MessageHandler(victim, &Listener::OnMessage));
        // Priority 100 would put the late listener ahead of the others, but the running dispatch
        // must not pick it up whatever its rank.
        center->AddListener(message.type(), MessageHandler(late, &Listener::OnMessage), 100);
        MessageEvent::SendMsg("inner");
    }
};

TEST_F(MessageCenterTest, EachDispatchKeepsItsOwnSnapshot) {
    Listener victim{"victim"}, late{"late"}, inner{"inner"};
    Meddler meddler{center, &victim, &late};
    // At priority 10 the meddler runs before the victim at 0, so the removal happens while the
    // victim's call is still to come.
    center->AddListener("outer", MessageHandler(&meddler, &Meddler::OnMessage), 10);
    center->AddListener("outer", MessageHandler(&victim, &Listener::OnMessage), 0);
    center->AddListener("inner", MessageHandler(&inner, &Listener::OnMessage), 0);
    MessageEvent::SendMsg("outer");
    // The removed listener is still called, the added one is not, and the inner send does not cut
    // the outer dispatch short.
    EXPECT_EQ(gJournal, (std::vector<std::string>{"meddler", "inner", "victim"}));
    gJournal.clear();
    // Without the meddler, the second send shows what its changes left behind: the victim is gone
    // and the late listener is registered.
    center->RemoveListener("outer", MessageHandler(&meddler, &Meddler::OnMessage));
    MessageEvent::SendMsg("outer");
    EXPECT_EQ(gJournal, (std::vector<std::string>{"late"}));
}

TEST_F(MessageCenterTest, RepliesAndContentReachTheListener) {
    struct Answerer {
        void OnMessage(MessageEvent& message) {
            // The pointer form of any_cast gives null for another type instead of throwing, so a
            // message without an int is harmless here.
            const int* asked = std::any_cast<int>(&message.content());
            if (message.reply()) {
                message.reply()(std::string("pong"));
            } else if (asked != nullptr) {
                gJournal.push_back("content " + std::to_string(*asked));
            }
        }
    } answerer;
    center->AddListener("ping", MessageHandler(&answerer, &Answerer::OnMessage), 0);
    std::string answer;
    // The lambda writes to a local by reference, which works because the listener has replied by
    // the time SendMsg returns.
    MessageEvent::SendMsg("ping", [&](const std::any& data) { answer = std::any_cast<std::string>(data); });
    EXPECT_EQ(answer, "pong");
    MessageEvent::SendMsg("ping", std::any(7));
    EXPECT_EQ(gJournal, (std::vector<std::string>{"content 7"}));
}

TEST(MessageEvent, KeyedValues) {
    MessageEvent message("bag", std::any{}, std::any{}, {{"a", 1}, {"b", std::string("x")}});
    EXPECT_TRUE(message.ContainsKey("a"));
    EXPECT_FALSE(message.Get("missing").has_value());
    message.Set("a", 2);
    // An empty key is dropped without an error: the keys collected below are just a and c.
    message.Add("", 3);
    message.Add("c", 4.5);
    EXPECT_EQ(std::any_cast<int>(message.Get("a")), 2);
    EXPECT_TRUE(message.Remove("b"));
    // The first Remove took the entry, so the second reports that there was nothing to remove.
    EXPECT_FALSE(message.Remove("b"));
    std::vector<std::string> keys;
    for (const auto& [key, value] : message) {
        keys.push_back(key);
    }
    EXPECT_EQ(keys, (std::vector<std::string>{"a", "c"}));

    const MessageEvent empty("empty");
    EXPECT_EQ(empty.begin(), empty.end());
    EXPECT_FALSE(empty.ContainsKey("a"));
}

}  // namespace
