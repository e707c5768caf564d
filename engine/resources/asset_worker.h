#pragma once
// AssetWorker: the loading thread of one Resources object. Internal to engine/resources.
//
// Runs queued tasks one after another on its own thread, started on the first task; the destructor
// lets the running task finish and drops the rest.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

class AssetWorker {
public:
    AssetWorker() = default;
    ~AssetWorker();
    AssetWorker(const AssetWorker&) = delete;
    AssetWorker& operator=(const AssetWorker&) = delete;

    void Submit(std::function<void()> task);

private:
    void Run();

    std::mutex mMutex;
    std::condition_variable mWake;
    std::deque<std::function<void()>> mTasks;
    bool mStop = false;
    std::thread mThread;
};

}  // namespace engine
