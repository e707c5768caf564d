/*
 * Captures log output through temporary sinks and compares it with what was written, both under
 * concurrent writers and with one sink nested in another. The sinks copy each line into a local
 * vector. A ScopedLogSink receives lines only while it is the innermost one alive, so blocks and
 * declaration order decide who gets what.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace {

TEST(Log, SinkReceivesWholeLinesFromManyThreads) {
    std::vector<std::string> lines;
    // The callback appends without a lock of its own, so the test depends on the log calling the
    // sink for one line at a time.
    engine::ScopedLogSink capture(
        [&](engine::LogSeverity, std::string_view line) { lines.emplace_back(line); });

    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t] {
            for (int i = 0; i < 100; ++i) {
                engine::LogLine(engine::LogSeverity::Info, "thread " + std::to_string(t) + " line");
            }
        });
    }
    for (auto& thread : threads) {
        thread.join();
    }
    ASSERT_EQ(lines.size(), 400u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.rfind("thread ", 0), 0u);
        EXPECT_EQ(line.substr(line.size() - 5), " line");
    }
}

TEST(Log, ScopedSinkRestoresThePreviousOne) {
    std::vector<std::string> outer;
    engine::ScopedLogSink outerSink(
        [&](engine::LogSeverity, std::string_view line) { outer.emplace_back(line); });
    {
        std::vector<std::string> inner;
        engine::ScopedLogSink innerSink(
            [&](engine::LogSeverity, std::string_view line) { inner.emplace_back(line); });
        engine::LogLine(engine::LogSeverity::Warning, "inner");
        EXPECT_EQ(inner, std::vector<std::string>{"inner"});
    }
    engine::LogLine(engine::LogSeverity::Error, "outer");
    // The exact comparison also proves that "inner" was not passed on to the outer sink.
    EXPECT_EQ(outer, std::vector<std::string>{"outer"});
}

}  // namespace
