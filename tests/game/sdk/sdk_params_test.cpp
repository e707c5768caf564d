/*
 * Pins down the text that analytics payloads are made of. SDKParams collects keys and values and
 * writes them as one JSON object; the tests compare that output character by character, so a
 * change in order, number format or escaping shows at once. The event keys are enumerators whose
 * names KeyName turns into text, and other enumerations are sent as the text of their number.
 */
#include "game/sdk/sdk_params.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "game/flow/game_enums.h"
#include "game/sdk/sdk_event_keys.h"

namespace {

// Nothing is sorted and no blanks are added: the payload follows the order of the Add calls.
TEST(SDKParams, WritesOneCompactObjectInTheOrderKeysWereAdded) {
    struct Case {
        const char* name;
        SDKParams params;
        std::string json;
    };
    const Case cases[] = {
        {"empty", SDKParams{}, "{}"},
        {"mixed kinds",
         SDKParams{}
             .Add(SDKLevelUpType::fld, "rocket")
             .Add(SDKLevelUpType::level, 2)
             .Add(SDKLevelUpType::on_time, std::int64_t{9000000000})
             .Add(SDKLevelUpType::off_time, std::int64_t{-3}),
         R"({"fld":"rocket","level":2,"on_time":9000000000,"off_time":-3})"},
        {"a key added again keeps its place", SDKParams{}.Add("b", 1).Add("a", 2).Add("b", "x"),
         R"({"b":"x","a":2})"},
        {"unsigned and extreme integers",
         SDKParams{}
             .Add("u", std::numeric_limits<std::uint64_t>::max())
             .Add("min", std::numeric_limits<std::int64_t>::min())
             .Add("i", std::numeric_limits<std::int32_t>::min()),
         R"({"u":18446744073709551615,"min":-9223372036854775808,"i":-2147483648})"},
        {"floats in their shortest form",
         SDKParams{}.Add("p", 0.35f).Add("whole", 2.0f).Add("big", 1e20f).Add("tiny", -1.5e-7f),
         R"({"p":0.35,"whole":2,"big":1e+20,"tiny":-1.5e-07})"},
        {"a float JSON cannot hold",
         SDKParams{}.Add("nan", std::nanf("")).Add("inf", std::numeric_limits<float>::infinity()),
         R"({"nan":null,"inf":null})"},
        {"escapes", SDKParams{}.Add("t\"k", "a\\b\n\t\x01\x7f/"),
         "{\"t\\\"k\":\"a\\\\b\\n\\t\\u0001\x7f/\"}"},
        {"text beyond ASCII is kept", SDKParams{}.Add("m_type", "烟花 🎆"), R"({"m_type":"烟花 🎆"})"},
        {"broken UTF-8 becomes U+FFFD", SDKParams{}.Add("k", "a\xC3(b\xF0\x9F"),
         "{\"k\":\"a\xEF\xBF\xBD(b\xEF\xBF\xBD\"}"},
    };
    for (const Case& c : cases) {
        // The row's name is printed on failure, because the JSON texts alone hardly say which rule
        // was broken.
        EXPECT_EQ(c.params.ToJson(), c.json) << c.name;
    }
}

TEST(SDKParams, FindsAndReplacesValues) {
    SDKParams params;
    params.Add(SDKRoleLvUp::gold, "123");
    // Checked with ASSERT because the next lines read and write through the pointer, and Find
    // gives null for an absent key.
    ASSERT_NE(params.Find("gold"), nullptr);
    EXPECT_EQ(std::get<std::string>(*params.Find("gold")), "123");
    *params.Find("gold") = std::uint64_t{123};
    // Writing through the pointer from Find changes the stored value and may change its kind: the
    // text "123" became a number, so its quotes are gone.
    EXPECT_EQ(params.ToJson(), R"({"gold":123})");
    EXPECT_EQ(params.Find("missing"), nullptr);
    params.Clear();
    EXPECT_TRUE(params.Empty());
}

// Two steps: EnumNumberText turns the enumerator into decimal text, and the payload then quotes it
// like any other text. SendFeedback therefore goes out as "3" and not as 3. Renumbering these
// enumerations would change what is sent.
TEST(SDKParams, EnumerationsSentAsTextAreSentAsTheirNumber) {
    EXPECT_EQ(EnumNumberText(OperationType::CloseAfterStars), "4");
    EXPECT_EQ(EnumNumberText(ClickState::Normal), "0");
    EXPECT_EQ(SDKParams{}.Add(SDKGuide::ac_type, EnumNumberText(OperationType::SendFeedback)).ToJson(),
              R"({"ac_type":"3"})");
}

// Pins the exact spelling, however uneven: co_type stands beside cotype, and clec_read beside
// celc_check and cele_change_sen. Correcting one of them would rename a key in the payloads.
TEST(SDKEventKeys, EveryKeyIsSpelledAsTheAnalyticsKnowIt) {
    struct Case {
        std::string_view name;
        std::string_view expected;
    };
    // The last row casts a number that belongs to none of the five SDKSelc keys above it, and
    // KeyName has to answer with an empty name.
    const Case cases[] = {
        {KeyName(SDKSessionType::sV), "sV"},
        {KeyName(SDKSessionType::sH), "sH"},
        {KeyName(SDKSessionType::net), "net"},
        {KeyName(SDKSessionType::idfa), "idfa"},
        {KeyName(SDKSessionType::mac), "mac"},
        {KeyName(SDKSessionType::lan), "lan"},
        {KeyName(SDKSessionType::scH), "scH"},
        {KeyName(SDKSessionType::scW), "scW"},
        {KeyName(SDKEnterType::co_type), "co_type"},
        {KeyName(SDKEnterType::ad_ready), "ad_ready"},
        {KeyName(SDKEnterType::from), "from"},
        {KeyName(SDKEnterType::off_time_once), "off_time_once"},
        {KeyName(SDKAdBoostType::b_type), "b_type"},
        {KeyName(SDKAdBoostType::activity), "activity"},
        {KeyName(SDKAdBoostType::on_time), "on_time"},
        {KeyName(SDKLevelUpType::fld), "fld"},
        {KeyName(SDKLevelUpType::level), "level"},
        {KeyName(SDKLevelUpType::gold), "gold"},
        {KeyName(SDKLevelUpType::on_time), "on_time"},
        {KeyName(SDKLevelUpType::off_time), "off_time"},
        {KeyName(SDKRoleLvUp::role_level), "role_level"},
        {KeyName(SDKRoleLvUp::gold), "gold"},
        {KeyName(SDKRoleLvUp::on_time), "on_time"},
        {KeyName(SDKRoleLvUp::off_time), "off_time"},
        {KeyName(SDKRoleLvUp::off_time_once), "off_time_once"},
        {KeyName(SDKMail::role_level), "role_level"},
        {KeyName(SDKMail::m_gap), "m_gap"},
        {KeyName(SDKMail::shot_percent), "shot_percent"},
        {KeyName(SDKMail::cotype), "cotype"},
        {KeyName(SDKMail::m_type), "m_type"},
        {KeyName(SDKGuide::tr_type), "tr_type"},
        {KeyName(SDKGuide::ac_type), "ac_type"},
        {KeyName(SDKShot::t_shot), "t_shot"},
        {KeyName(SDKShot::t_miss), "t_miss"},
        {KeyName(SDKShot::t_good), "t_good"},
        {KeyName(SDKShot::t_great), "t_great"},
        {KeyName(SDKShot::t_perfect), "t_perfect"},
        {KeyName(SDKShot::t_combo_max), "t_combo_max"},
        {KeyName(SDKSelc::clec_open), "clec_open"},
        {KeyName(SDKSelc::clec_read), "clec_read"},
        {KeyName(SDKSelc::celc_check), "celc_check"},
        {KeyName(SDKSelc::celc_check_sen), "celc_check_sen"},
        {KeyName(SDKSelc::cele_change_sen), "cele_change_sen"},
        {KeyName(static_cast<SDKSelc>(5)), ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.name, c.expected);
    }
}

}  // namespace
