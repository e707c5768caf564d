/*
 * Checks the command line parser through tables of whole lines, each split into words, parsed, and
 * compared with the expected options or error text. Further tests hold the usage text and the flag
 * table together, and cover the argc/argv form, which the table cases can't reach for values with
 * spaces.
 */
#include "app/app_options.h"

#include <gtest/gtest.h>

#include <set>
#include <sstream>

namespace {

// Splits on runs of whitespace, so an empty line gives no words at all and a value can't contain a
// space.
std::vector<std::string> Split(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        words.push_back(word);
    }
    return words;
}

AppOptionsParse Parse(const std::vector<std::string>& words) {
    // The views point into words, which the caller keeps alive for the duration of the parse.
    std::vector<std::string_view> views(words.begin(), words.end());
    return ParseAppOptions(views);
}

TEST(AppOptions, AcceptedLines) {
    struct Case {
        const char* line;
        // A plain function pointer is enough because the check lambdas capture nothing.
        void (*check)(const AppOptions&);
    };
    const Case cases[] = {
        {"",
         [](const AppOptions& o) {
             EXPECT_FALSE(o.headless);
             EXPECT_FALSE(o.frames || o.seconds || o.dataDir || o.seed || o.screenshotPath || o.help);
         }},
        {"--headless --frames 300 --screenshot shot.png",
         [](const AppOptions& o) {
             EXPECT_TRUE(o.headless);
             EXPECT_EQ(o.frames, 300);
             EXPECT_EQ(o.screenshotPath, "shot.png");
         }},
        {"--seconds 2.5 --seed 42 --data-dir /tmp/fw",
         [](const AppOptions& o) {
             EXPECT_EQ(o.seconds, 2.5);
             EXPECT_EQ(o.seed, 42u);
             EXPECT_EQ(o.dataDir, "/tmp/fw");
         }},
        {"--frames=0 --seconds=1e3 --seed=18446744073709551615 --data-dir=a=b",
         [](const AppOptions& o) {
             // Zero is a given value, not an absent one. The seed is 2^64 - 1, the largest 64-bit
             // value, and only the first "=" separates a flag from its value, so "a=b" stays
             // whole.
             EXPECT_EQ(o.frames, 0);
             EXPECT_EQ(o.seconds, 1000.0);
             EXPECT_EQ(o.seed, 18446744073709551615u);
             EXPECT_EQ(o.dataDir, "a=b");
         }},
        {"--frames 5 --frames 7", [](const AppOptions& o) { EXPECT_EQ(o.frames, 7); }},
        {"--help --bogus", [](const AppOptions& o) { EXPECT_TRUE(o.help); }},
    };
    for (const auto& c : cases) {
        // The words from Split are gone after this statement, so the options and error read below
        // must own their text.
        const auto parsed = Parse(Split(c.line));
        EXPECT_TRUE(parsed.ok()) << c.line << ": " << parsed.error;
        // The checks fail inside a lambda shared by no other case, so the trace adds the input
        // line to their messages.
        SCOPED_TRACE(c.line);
        c.check(parsed.options);
    }
}

TEST(AppOptions, RejectedLinesGetOneLineNamingTheProblem) {
    struct Case {
        const char* line;
        // Only a part of the error, so a case can leave out the range or the hint at its end.
        const char* message;
    };
    // A following word that starts with "--" isn't taken as a value, so "--data-dir --headless"
    // lacks one, while "-1" is taken and then rejected as a number.
    const Case cases[] = {
        {"--bogus", "unknown flag \"--bogus\" (see --help)"},
        {"--frames 10 --bogus=1", "unknown flag \"--bogus\""},
        {"frames 10", "unexpected argument \"frames\""},
        {"--frames", "--frames needs a value N"},
        {"--data-dir --headless", "--data-dir needs a value DIR"},
        {"--data-dir=", "--data-dir needs a value DIR, not an empty one"},
        {"--frames abc", "--frames: \"abc\" is not a whole number from 0 to 9223372036854775807"},
        {"--frames 1.5", "--frames: \"1.5\" is not a whole number"},
        {"--frames -1", "--frames: \"-1\" is not a whole number"},
        {"--frames 99999999999999999999", "is not a whole number"},
        {"--frames 12x", "is not a whole number"},
        {"--seconds nan", "--seconds: \"nan\" is not a number of at least 0"},
        {"--seconds inf", "is not a number of at least 0"},
        {"--seconds -2", "is not a number of at least 0"},
        {"--seconds 1,5", "\"1,5\" is not a number of at least 0 (use \".\" for decimals)"},
        {"--seed -1", "--seed: \"-1\" is not a whole number from 0 to 18446744073709551615"},
        {"--headless=yes", "--headless takes no value"},
    };
    for (const auto& c : cases) {
        const auto parsed = Parse(Split(c.line));
        EXPECT_FALSE(parsed.ok()) << c.line;
        EXPECT_NE(parsed.error.find(c.message), std::string::npos) << c.line << " gave: " << parsed.error;
        EXPECT_EQ(parsed.error.find('\n'), std::string::npos) << c.line;
    }
}

TEST(AppOptions, UsageListsEveryFlag) {
    const std::string usage = AppUsage("fireworks");
    // rfind with position 0 can match only at the start, which makes it a prefix test.
    EXPECT_EQ(usage.rfind("Usage: fireworks [flags]\n", 0), 0u);
    std::set<std::string_view> names;
    for (const auto& flag : AppFlags()) {
        EXPECT_EQ(flag.name.rfind("--", 0), 0u) << flag.name;
        EXPECT_TRUE(names.insert(flag.name).second) << "duplicate " << flag.name;
        const std::string left =
            std::string(flag.name) + (flag.valueName.empty() ? "" : " " + std::string(flag.valueName));
        // The surrounding spaces make the match end at the whole entry, so a flag can't pass by
        // being the beginning of a longer one.
        EXPECT_NE(usage.find("  " + left + " "), std::string::npos) << flag.name;
        EXPECT_NE(usage.find(flag.help), std::string::npos) << flag.name;
    }
    // The loop above would pass on an empty table; this list makes sure the expected flags are in
    // it.
    for (const char* expected :
         {"--headless", "--frames", "--seconds", "--data-dir", "--seed", "--screenshot", "--help"}) {
        EXPECT_TRUE(names.count(expected)) << expected;
    }
}

TEST(AppOptions, ArgvFormSkipsTheProgramNameAndKeepsSpacesInValues) {
    const char* argv[] = {"fireworks", "--headless", "--data-dir", "/tmp/my saves", "--screenshot=a b.png"};
    // The count includes the program name and must change with the array.
    const auto parsed = ParseAppOptions(5, argv);
    ASSERT_TRUE(parsed.ok()) << parsed.error;
    EXPECT_TRUE(parsed.options.headless);
    EXPECT_EQ(parsed.options.dataDir, "/tmp/my saves");
    EXPECT_EQ(parsed.options.screenshotPath, "a b.png");
}

}  // namespace
