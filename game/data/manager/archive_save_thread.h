#pragma once
// ArchiveSaveThread: writes queued save records to the save file on a background thread, one record
// per pass, a pass every 100 ms. A burst of saves is written out one by one, each replacing the
// previous file content, the last one last.
//
//   ArchiveSaveThread thread([](std::span<const std::uint8_t> scrambled) { return Write(scrambled); });
//   thread.Push(bytesOfTheRecordText);   // main thread; the thread starts on the first push
//
// Contracts:
// - Push queues a copy of the plain bytes (an empty array is ignored); the thread scrambles its own
//   copy (archive_scramble.h) and hands it to the writer. A writer that fails drops that record only;
//   the loop goes on.
// - Stop() (also run by the destructor) ends the loop, waits for a write in progress, and then writes
//   the newest record still queued, so a save requested just before shutdown is not lost; older queued
//   records are superseded by it. Push after Stop writes at once on the calling thread.
// - Every access to the queue holds one lock. Push and Stop are called on the main thread.

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

class ArchiveSaveThread {
public:
    using Writer = std::function<bool(std::span<const std::uint8_t> scrambled)>;
    static constexpr std::chrono::milliseconds kInterval{100};

    explicit ArchiveSaveThread(Writer writer, std::chrono::milliseconds interval = kInterval);
    ~ArchiveSaveThread();
    ArchiveSaveThread(const ArchiveSaveThread&) = delete;
    ArchiveSaveThread& operator=(const ArchiveSaveThread&) = delete;

    void Push(std::vector<std::uint8_t> bytes);
    void Stop();

    // Records queued and not yet taken by the thread.
    std::size_t Pending() const;
    // Whether the thread has been started and not stopped.
    bool IsRunning() const;

private:
    void Run();
    void WriteScrambled(std::vector<std::uint8_t> bytes);

    Writer mWriter;
    std::chrono::milliseconds mInterval;
    mutable std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::vector<std::uint8_t>> mQueue;  // guarded by mMutex
    bool mKeepRunning = false;                     // guarded by mMutex
    bool mStopped = false;                         // guarded by mMutex
    std::thread mThread;
};
