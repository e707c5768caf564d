/*
 * Drives ArchiveSaveThread with real threads and short pass times, checking write order, pacing,
 * scrambling, and what happens to queued, failed and empty records. The recorder is handed over as
 * the writer callback: it unscrambles each record, keeps it as text under a mutex and can block
 * inside the write. Tests wait on its condition variable until enough writes have been recorded.
 * Whatever a callback refers to is declared before the save thread, so it is still there when the
 * thread is destroyed.
 */
#include "game/data/manager/archive_save_thread.h"

#include <gtest/gtest.h>

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "game/data/manager/archive_scramble.h"
#include "tests/game/data/manager/data_fixture.h"

namespace {

using namespace std::chrono_literals;

// Records what the thread writes (unscrambled again), and can hold the writer until released.
class RecordingWriter {
public:
    // The callable holds a bare `this`, so the recorder must outlive any save thread it is given
    // to.
    ArchiveSaveThread::Writer Writer() {
        return [this](std::span<const std::uint8_t> scrambled) {
            std::unique_lock<std::mutex> lock(mMutex);
            std::vector<std::uint8_t> bytes(scrambled.begin(), scrambled.end());
            ScrambleBytes(bytes);
            mWrites.emplace_back(bytes.begin(), bytes.end());
            mChanged.notify_all();
            // The record is stored and announced before this wait, so WaitFor(1) can return while
            // the save thread is still inside the callback. Waiting gives up the mutex, which lets
            // Writes and Release take it meanwhile.
            mChanged.wait(lock, [this] { return !mHeld; });
            const bool ok = !failNext;
            // A failure is used up by one write; the next one succeeds again.
            failNext = false;
            return ok;
        };
    }
    void Hold() {
        std::lock_guard<std::mutex> lock(mMutex);
        mHeld = true;
    }
    void Release() {
        {
            std::lock_guard<std::mutex> lock(mMutex);
            mHeld = false;
        }
        // A held writer and WaitFor sleep on the same condition variable with different
        // conditions, so waking just one could wake the wrong one.
        mChanged.notify_all();
    }
    // Waits until `count` writes have happened.
    bool WaitFor(size_t count) {
        std::unique_lock<std::mutex> lock(mMutex);
        // On timeout this returns the condition's value, so a stuck thread fails the test after 5
        // s instead of hanging it.
        return mChanged.wait_for(lock, 5s, [&] { return mWrites.size() >= count; });
    }
    std::vector<std::string> Writes() {
        std::lock_guard<std::mutex> lock(mMutex);
        return mWrites;
    }

    // Read under the mutex but set without it, so set it before the save thread exists.
    bool failNext = false;

private:
    std::mutex mMutex;
    std::condition_variable mChanged;
    std::vector<std::string> mWrites;
    bool mHeld = false;
};

TEST(ArchiveSaveThread, WritesABurstOneRecordPerPassInOrderScrambled) {
    RecordingWriter writer;
    ArchiveSaveThread thread(writer.Writer(), 20ms);
    EXPECT_FALSE(thread.IsRunning());
    const auto start = std::chrono::steady_clock::now();
    for (const char* text : {"one", "two", "three"}) {
        thread.Push(data_test::Bytes(text));
    }
    EXPECT_TRUE(thread.IsRunning());
    ASSERT_TRUE(writer.WaitFor(3));
    const auto elapsed = std::chrono::steady_clock::now() - start;
    EXPECT_EQ(writer.Writes(), (std::vector<std::string>{"one", "two", "three"}));
    // Three writes have two gaps between them, so 2 x 20 ms is the least possible time. There is
    // no upper limit because the scheduler may delay a pass.
    EXPECT_GE(elapsed, 40ms);  // a pass between writes
    EXPECT_EQ(thread.Pending(), 0u);
}

TEST(ArchiveSaveThread, TheWriterGetsTheScrambledBytes) {
    std::vector<std::uint8_t> seen;
    std::mutex mutex;
    {
        ArchiveSaveThread thread(
            [&](std::span<const std::uint8_t> bytes) {
                std::lock_guard<std::mutex> lock(mutex);
                seen.assign(bytes.begin(), bytes.end());
                return true;
            },
            5ms);
        thread.Push(data_test::Bytes("{\"a\":1}"));
    }
    // Read without the mutex: the save thread was destroyed at the end of the block, and this
    // relies on its destructor finishing the queued write.
    EXPECT_EQ(seen, data_test::Scrambled("{\"a\":1}"));
}

TEST(ArchiveSaveThread, StopWritesTheNewestQueuedRecordSoNoSaveIsLost) {
    RecordingWriter writer;
    ArchiveSaveThread thread(writer.Writer(), 10ms);
    // Held before the first Push, so the first write blocks and the next two records have to queue
    // behind it.
    writer.Hold();
    thread.Push(data_test::Bytes("first"));
    ASSERT_TRUE(writer.WaitFor(1));  // the thread is inside the first write
    thread.Push(data_test::Bytes("second"));
    thread.Push(data_test::Bytes("third"));
    // The record being written no longer counts as pending, which leaves "second" and "third".
    EXPECT_EQ(thread.Pending(), 2u);
    // Stop has to wait for the held write, so calling it on this thread would never reach Release.
    std::thread stopper([&] { thread.Stop(); });
    // Gives Stop time to begin before the writer is released. Released earlier, the thread could
    // write "second" in an ordinary pass.
    std::this_thread::sleep_for(20ms);
    writer.Release();
    stopper.join();
    // "second" is superseded by "third", the newest.
    EXPECT_EQ(writer.Writes(), (std::vector<std::string>{"first", "third"}));
    EXPECT_FALSE(thread.IsRunning());

    thread.Push(data_test::Bytes("after"));  // written at once on this thread
    EXPECT_EQ(writer.Writes().back(), "after");
}

TEST(ArchiveSaveThread, AFailedWriteDropsThatRecordOnly) {
    RecordingWriter writer;
    writer.failNext = true;
    ArchiveSaveThread thread(writer.Writer(), 5ms);
    thread.Push(data_test::Bytes("lost"));
    thread.Push(data_test::Bytes("kept"));
    ASSERT_TRUE(writer.WaitFor(2));
    // The recorder stores a record before reporting failure, so "lost" appears once: it was tried
    // and not repeated.
    EXPECT_EQ(writer.Writes(), (std::vector<std::string>{"lost", "kept"}));
    EXPECT_EQ(thread.Pending(), 0u);
}

TEST(ArchiveSaveThread, EmptyRecordsAreIgnored) {
    RecordingWriter writer;
    ArchiveSaveThread thread(writer.Writer(), 5ms);
    thread.Push({});
    EXPECT_FALSE(thread.IsRunning());
    thread.Stop();
    EXPECT_TRUE(writer.Writes().empty());
}

}  // namespace
