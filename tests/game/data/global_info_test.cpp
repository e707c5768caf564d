/*
 * Checks the reading of global settings stored as key and value rows. Sample wraps row texts into
 * a table and parses it, and the tests then call readers that interpret the stored text as a
 * number, a "|" list or plain text. Faults in a row are logged while parsing, but an unreadable
 * value is logged by the reader that needs it, so the order of the reader calls decides the order
 * of the log lines.
 */
#include "game/data/global_info.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/data/log_capture.h"

namespace {

GlobalInfo Sample(const std::string& rows) {
    const auto parsed = ParseGlobalTable(R"({"global":[)" + rows + "]}");
    // A non-fatal check, as this function returns a value and cannot use ASSERT.
    EXPECT_TRUE(parsed.complete);
    return parsed.value;
}

// offlineLimit is a JSON number while the other values are text, and comboRate appears twice to
// show which row counts.
const char* kSampleRows = R"({"global_key":"comboRate","global_value":"1.1"},
    {"global_key":"findFirework_rwd","global_value":"120"},
    {"global_key":"cardUnlock","global_value":"2|4|6"},
    {"global_key":"cardRes","global_value":"7|8|9"},
    {"global_key":"shootScore","global_value":"0.35|0.7|1"},
    {"global_key":"offlineLimit","global_value":21600},
    {"global_key":"comboRate","global_value":"9"})";

TEST(GlobalInfo, ReadersOfTheGlobalKeys) {
    LogCapture log;
    const GlobalInfo global = Sample(kSampleRows);
    EXPECT_FLOAT_EQ(global.GetComboMultiple(0), 1.0f);
    // The rate is raised to the combo count and rounded to two decimals: 1.1 cubed is 1.331 and
    // gives 1.33. For 10 it is about 2.594 and gives 2.59.
    EXPECT_FLOAT_EQ(global.GetComboMultiple(3), 1.33f);  // the first comboRate row wins
    EXPECT_FLOAT_EQ(global.GetComboMultiple(10), 2.59f);
    EXPECT_EQ(global.GetLetterFireworksRewardTimes(), "120");
    // The result holds list positions counted from 1, not the thresholds: a count of 4 reaches the
    // first two of "2|4|6". A count equal to a threshold is enough.
    EXPECT_EQ(global.GetCardCountByFireworksCount(4), (std::vector<int>{1, 2}));
    EXPECT_EQ(global.GetCardCountByFireworksCount(1), std::vector<int>{});
    EXPECT_EQ(global.GetCardCountByFireworksCount(6), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(global.GetCardIfIndex(2), 4);
    EXPECT_EQ(global.GetPostCardResIdByOrder(3), 9);
    EXPECT_EQ(global.GetHitTypePercent(), "0.35|0.7|1");
    EXPECT_EQ(global.GetOffLineLimit(), 21600);
    EXPECT_TRUE(log.Lines().empty());
}

// Entries count from 1, so 0 is refused like a negative number, and 4 is one past the end of a
// list of three. A refusal gives nullopt and one log line.
TEST(GlobalInfo, ListIndicesOutsideTheListAreRefused) {
    const GlobalInfo global = Sample(kSampleRows);
    LogCapture log;
    EXPECT_EQ(global.GetCardIfIndex(0), std::nullopt);
    EXPECT_EQ(global.GetCardIfIndex(4), std::nullopt);
    EXPECT_EQ(global.GetPostCardResIdByOrder(-1), std::nullopt);
    EXPECT_EQ(global.GetPostCardResIdByOrder(64), std::nullopt);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "global value error: cardUnlock has no entry 0",
                                "global value error: cardUnlock has no entry 4",
                                "global value error: cardRes has no entry -1",
                                "global value error: cardRes has no entry 64",
                            }));
}

TEST(GlobalInfo, MissingOrUnreadableKeysAreLogged) {
    LogCapture log;
    const GlobalInfo global = Sample(R"({"global_key":"comboRate","global_value":"fast"},
        {"global_key":"cardUnlock","global_value":"1|x|3"},
        {"global_key":"offlineLimit","global_value":"6h"})");
    // An unreadable rate falls back to a multiple of 1, whereas the optional readers below give
    // nullopt.
    EXPECT_FLOAT_EQ(global.GetComboMultiple(5), 1.0f);
    // The bad entry is left out but keeps its position, so "1|x|3" with a count of 5 gives 1 and
    // 3, not 1 and 2.
    EXPECT_EQ(global.GetCardCountByFireworksCount(5), (std::vector<int>{1, 3}));
    EXPECT_EQ(global.GetLetterFireworksRewardTimes(), std::nullopt);
    EXPECT_EQ(global.GetOffLineLimit(), std::nullopt);
    EXPECT_EQ(global.GetPostCardResIdByOrder(1), std::nullopt);
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                "global value error: comboRate = fast",
                                "global value error: cardUnlock entry 2 = x",
                                "global value error: findFirework_rwd is missing",
                                "global value error: offlineLimit = 6h",
                                "global value error: cardRes is missing",
                            }));
}

TEST(GlobalInfo, RowsWithoutBothColumnsAreLoggedAndSkipped) {
    LogCapture log;
    const GlobalInfo global =
        Sample(R"({"global_key":"a"},{"global_value":"b"},[1],{"global_key":"c","global_value":"d"})");
    // The number is the row position counted from 0, followed by the row's text. The fourth row is
    // still read after three bad ones.
    EXPECT_EQ(log.Errors(), (std::vector<std::string>{
                                R"(parse global error: 0 ,{"global_key":"a"})",
                                R"(parse global error: 1 ,{"global_value":"b"})",
                                "parse global error: 2 ,[1]",
                            }));
    EXPECT_EQ(global.Find("c"), "d");
    EXPECT_EQ(global.Values().size(), 1u);
}

}  // namespace
