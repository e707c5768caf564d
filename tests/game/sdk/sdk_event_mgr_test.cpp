/*
 * Checks how analytics events leave the game. Each send method of the event manager takes a set of
 * parameters and turns it into one native SendFlurryEvent call with a fixed event name and a JSON
 * payload. The fixture initialises the bridge first, and Sent() then reads the recorded calls back
 * and clears them, so each check sees only the events since the one before. Two methods do more
 * than pass parameters on: the role level event converts its gold, and the session event fills in
 * its own value.
 */
#include "game/sdk/sdk_event_mgr.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tests/game/sdk/bridge_fixture.h"

namespace {

using sdk_test::BridgeFixture;

// Needs an initialised bridge: before init no operation reaches the native side, and every event
// would be missing from the record.
class SDKEventMgrTest : public BridgeFixture {
protected:
    void SetUp() override {
        // Overriding SetUp replaces the base version, so it has to be called by hand, and before
        // InitBridge uses the fixture.
        BridgeFixture::SetUp();
        InitBridge();
        events = SDKEventMgr::Instance();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can use
        // events without checking it.
        ASSERT_NE(events, nullptr);
    }
    // The events sent since the last check, one "name payload" line each.
    std::string Sent() {
        std::string sent;
        for (const auto& call : native->Calls()) {
            // Other native calls, such as GetOSVersion, are passed over. The size check keeps the
            // two reads below within the list.
            if (call.method == "SendFlurryEvent" && call.args.size() == 2) {
                // The line break goes only between events. An event sent twice thus gives two
                // lines and fails a comparison with one.
                sent += (sent.empty() ? "" : "\n") + std::get<std::string>(call.args[0]) + " " +
                        std::get<std::string>(call.args[1]);
            }
        }
        // Clears all recorded calls, not just the events, so a second call right after the first
        // returns an empty string.
        native->ClearCalls();
        return sent;
    }

    SDKEventMgr* events = nullptr;
};

TEST_F(SDKEventMgrTest, EachEventGoesOutUnderItsNameWithThePayloadByteForByte) {
    struct Case {
        std::function<void(SDKEventMgr&)> send;
        std::string sent;
    };
    // The event name does not always follow the method's: SendMail sends m_mail, SendGuide sends
    // vote_guide and SendSelc sends letter_clec.
    const Case cases[] = {
        {[](SDKEventMgr& e) {
             e.SendLevelUp(SDKParams{}
                               .Add(SDKLevelUpType::fld, "rocket")
                               .Add(SDKLevelUpType::level, 12)
                               .Add(SDKLevelUpType::on_time, std::int64_t{3600})
                               .Add(SDKLevelUpType::off_time, std::int64_t{7200}));
         },
         R"(level_up {"fld":"rocket","level":12,"on_time":3600,"off_time":7200})"},
        {[](SDKEventMgr& e) {
             // The kind of the value decides on the quotes: 400 was added as a number and stays
             // bare, "1" was added as text and stays quoted.
             e.SendEnter(SDKParams{}
                             .Add(SDKEnterType::off_time_once, 400)
                             .Add(SDKEnterType::co_type, "1")
                             .Add(SDKEnterType::ad_ready, "yes")
                             .Add(SDKEnterType::from, "push"));
         },
         R"(enter {"off_time_once":400,"co_type":"1","ad_ready":"yes","from":"push"})"},
        {[](SDKEventMgr& e) {
             e.SendAdBoost(SDKParams{}
                               .Add(SDKAdBoostType::b_type, "3")
                               .Add(SDKAdBoostType::activity, "2")
                               .Add(SDKAdBoostType::on_time, std::int64_t{61}));
         },
         R"(ad_boost {"b_type":"3","activity":"2","on_time":61})"},
        {[](SDKEventMgr& e) {
             // The same event without b_type: a key that was not given is left out, not filled
             // with a default.
             e.SendAdBoost(SDKParams{}.Add(SDKAdBoostType::activity, "1").Add(SDKAdBoostType::on_time, 30));
         },
         R"(ad_boost {"activity":"1","on_time":30})"},
        {[](SDKEventMgr& e) {
             // The float has to come out as 0.35 and not as the longer decimal value it is stored
             // as, about 0.349999994.
             e.SendMail(SDKParams{}
                            .Add(SDKMail::role_level, 4)
                            .Add(SDKMail::m_gap, 95)
                            .Add(SDKMail::shot_percent, 0.35f)
                            .Add(SDKMail::m_type, "2")
                            .Add(SDKMail::cotype, "1"));
         },
         R"(m_mail {"role_level":4,"m_gap":95,"shot_percent":0.35,"m_type":"2","cotype":"1"})"},
        {[](SDKEventMgr& e) {
             e.SendGuide(SDKParams{}.Add(SDKGuide::tr_type, "1").Add(SDKGuide::ac_type, "4"));
         },
         R"(vote_guide {"tr_type":"1","ac_type":"4"})"},
        {[](SDKEventMgr& e) {
             e.SendShot(SDKParams{}
                            .Add(SDKShot::t_shot, 20)
                            .Add(SDKShot::t_miss, 5)
                            .Add(SDKShot::t_good, 8)
                            .Add(SDKShot::t_great, 4)
                            .Add(SDKShot::t_perfect, 3));
         },
         R"(shot {"t_shot":20,"t_miss":5,"t_good":8,"t_great":4,"t_perfect":3})"},
        {[](SDKEventMgr& e) { e.SendSelc(SDKParams{}.Add(SDKSelc::clec_open, 1)); },
         R"(letter_clec {"clec_open":1})"},
        {[](SDKEventMgr& e) { e.SendSelc(SDKParams{}.Add(SDKSelc::clec_read, 3)); },
         R"(letter_clec {"clec_read":3})"},
        {[](SDKEventMgr& e) { e.SendSelc(SDKParams{}.Add(SDKSelc::celc_check, 7)); },
         R"(letter_clec {"celc_check":7})"},
    };
    for (const Case& c : cases) {
        c.send(*events);
        EXPECT_EQ(Sent(), c.sent);
    }
}

// Gold is usually handed over as decimal text, but it has to be sent as a bare number. Text that
// is no valid unsigned 64-bit number gives the largest one instead of an error.
TEST_F(SDKEventMgrTest, RoleLevelUpSendsTheGoldAsAnUnsigned64BitNumber) {
    struct Case {
        SDKValue gold;
        std::string number;
    };
    // The limit is 18446744073709551615, or 2^64 - 1. That text passes as itself; one more, or 25
    // digits, stops at the limit. "-1", "12a" and empty text give the limit too, so the limit can
    // also mean unreadable gold. A value that is already an integer, such as 42, passes unchanged.
    const Case cases[] = {
        {std::string("123"), "123"},
        {std::string("0"), "0"},
        {std::string("18446744073709551615"), "18446744073709551615"},
        {std::string("18446744073709551616"), "18446744073709551615"},
        {std::string("1234567890123456789012345"), "18446744073709551615"},  // 25 digits
        {std::string("-1"), "18446744073709551615"},
        {std::string("12a"), "18446744073709551615"},
        {std::string(""), "18446744073709551615"},
        {std::int64_t{42}, "42"},
    };
    for (const Case& c : cases) {
        // Only gold is converted, and in its place: it stays second in the payload, and off_time,
        // also digits given as text, keeps its quotes.
        events->SendRoleLvUp(SDKParams{}
                                 .Add(SDKRoleLvUp::role_level, 5)
                                 .Add(SDKRoleLvUp::gold, c.gold)
                                 .Add(SDKRoleLvUp::on_time, std::int64_t{100})
                                 .Add(SDKRoleLvUp::off_time, "0"));
        EXPECT_EQ(Sent(), R"(role_level_up {"role_level":5,"gold":)" + c.number +
                              R"(,"on_time":100,"off_time":"0"})");
    }
}

// The caller names one entry and the manager finds its value; sV, for instance, is what the bridge
// gives as the OS version.
TEST_F(SDKEventMgrTest, SessionsCarryOnlyTheirOwnEntry) {
    native->Answer("GetOSVersion", std::string("Android 14"));
    events->SendSession(SDKSessionType::sV);
    EXPECT_EQ(Sent(), R"(new_session {"sV":"Android 14"})");
    events->SendSession(SDKSessionType::idfa);
    // An entry without a value still sends the event, with an empty object as its payload.
    EXPECT_EQ(Sent(), "new_session {}");
    events->SendSession(SDKSessionType::net);
    // Kept in a variable because Sent() empties the record: calling it for each comparison would
    // give the second one an empty text.
    const std::string net = Sent();
    EXPECT_TRUE(net == R"(new_session {"net":"0"})" || net == R"(new_session {"net":"10"})") << net;
    events->SendSession(SDKSessionType::scW);
    EXPECT_EQ(Sent(), "new_session {}");
}

}  // namespace
