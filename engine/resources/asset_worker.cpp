/*
 * Submit and Run share the queue and the stop flag under one mutex, and the condition variable
 * wakes the loop when either changes. Run tests the stop flag before it takes a task, so stopping
 * wins over pending work.
 */
#include "engine/resources/asset_worker.h"

#include <utility>

namespace engine {

AssetWorker::~AssetWorker() {
    {
        std::lock_guard lock(mMutex);
        mStop = true;
        mTasks.clear();
    }
    mWake.notify_all();
    if (mThread.joinable()) {
        mThread.join();
    }
}

void AssetWorker::Submit(std::function<void()> task) {
    {
        std::lock_guard lock(mMutex);
        mTasks.push_back(std::move(task));
        if (!mThread.joinable()) {
            mThread = std::thread([this] { Run(); });
        }
    }
    mWake.notify_one();
}

void AssetWorker::Run() {
    for (;;) {
        std::function<void()> task;
        {
            std::unique_lock lock(mMutex);
            mWake.wait(lock, [this] { return mStop || !mTasks.empty(); });
            if (mStop) {
                return;
            }
            task = std::move(mTasks.front());
            mTasks.pop_front();
        }
        // The lock is already released, so Submit does not wait for a long task to end.
        task();
    }
}

}  // namespace engine
