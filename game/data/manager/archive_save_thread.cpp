/*
 * Moves save records from the caller to the writer through a queue under one mutex. The first Push
 * starts the thread; Run takes records from the front, while Stop keeps only the one at the back.
 * Scrambling happens just before writing, so queued bytes are still plain.
 */
#include "game/data/manager/archive_save_thread.h"

#include <optional>
#include <utility>

#include "game/data/manager/archive_scramble.h"

ArchiveSaveThread::ArchiveSaveThread(Writer writer, std::chrono::milliseconds interval)
    : mWriter(std::move(writer)), mInterval(interval) {}

ArchiveSaveThread::~ArchiveSaveThread() {
    Stop();
}

void ArchiveSaveThread::Push(std::vector<std::uint8_t> bytes) {
    if (bytes.empty()) {
        return;
    }
    std::unique_lock<std::mutex> lock(mMutex);
    if (mStopped) {
        // Released first so that the file write does not hold the mutex.
        lock.unlock();
        WriteScrambled(std::move(bytes));
        return;
    }
    mQueue.push_back(std::move(bytes));
    if (!mThread.joinable()) {
        mKeepRunning = true;
        mThread = std::thread([this] { Run(); });
    }
}

void ArchiveSaveThread::Stop() {
    std::optional<std::vector<std::uint8_t>> newest;
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (mStopped) {
            return;
        }
        mStopped = true;
        mKeepRunning = false;
    }
    // Waking and joining happen without the mutex, because Run needs it to leave its loop; joining
    // with it held would deadlock.
    mWake.notify_all();
    if (mThread.joinable()) {
        mThread.join();
    }
    {
        std::lock_guard<std::mutex> lock(mMutex);
        if (!mQueue.empty()) {
            newest = std::move(mQueue.back());
            mQueue.clear();
        }
    }
    if (newest) {
        WriteScrambled(std::move(*newest));
    }
}

std::size_t ArchiveSaveThread::Pending() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mQueue.size();
}

bool ArchiveSaveThread::IsRunning() const {
    std::lock_guard<std::mutex> lock(mMutex);
    return mKeepRunning;
}

void ArchiveSaveThread::Run() {
    std::unique_lock<std::mutex> lock(mMutex);
    while (mKeepRunning) {
        if (!mQueue.empty()) {
            std::vector<std::uint8_t> bytes = std::move(mQueue.front());
            mQueue.pop_front();
            // Push and Stop can take the mutex during a slow write. The record has already left
            // the queue, so Pending no longer counts it.
            lock.unlock();
            WriteScrambled(std::move(bytes));
            lock.lock();
        }
        // Sleeps a pass; Stop wakes it at once.
        mWake.wait_for(lock, mInterval, [this] { return !mKeepRunning; });
    }
}

void ArchiveSaveThread::WriteScrambled(std::vector<std::uint8_t> bytes) {
    ScrambleBytes(bytes);
    mWriter(bytes);
}
