#pragma once
// LoadRequest and LoadGroup: the state of asynchronous loads (Resources::LoadAsync, WhenAll), read on
// the main thread.
//
// Contracts:
// - progress() runs from 0 to 1 and never goes back; it is 1 exactly when isDone(). The file is read
//   on the loading thread (progress up to 0.9 by bytes read); the asset is finished, cached and
//   handed over on the main thread, in the Input phase of a frame (Resources::Poll), when the load is
//   done, not at any progress value.
// - Callbacks run on the main thread: onProgress for each new value (1 included), then onComplete
//   with the asset or null, once. After Abort() nothing is called and the request reads done with no
//   asset; other callers waiting for the same path are not affected.
// - A group's progress is the mean of its requests' (each weighs the same); an aborted request counts
//   as finished. onAll runs once, when every request is finished; for an empty group, at once.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace engine {

class Resources;

class LoadRequest {
public:
    LoadRequest(std::string path, std::type_index type) : mPath(std::move(path)), mType(type) {}

    const std::string& path() const { return mPath; }
    float progress() const { return mProgress; }
    bool isDone() const { return mDone; }
    bool succeeded() const { return mDone && mAsset != nullptr; }
    bool aborted() const { return mAborted; }
    // The loaded asset as T: null until done, on failure, or when T is not the type it was loaded as.
    template <class T>
    std::shared_ptr<T> asset() const {
        return mType == typeid(T) ? std::static_pointer_cast<T>(mAsset) : nullptr;
    }
    void Abort();

private:
    friend class Resources;
    void Report(float progress);
    void Finish(std::shared_ptr<void> asset);

    std::string mPath;
    std::type_index mType;
    float mProgress = 0.0f;
    bool mDone = false;
    bool mAborted = false;
    std::shared_ptr<void> mAsset;
    std::function<void(const std::shared_ptr<void>&)> mOnComplete;
    std::function<void(float)> mOnProgress;
};

class LoadGroup {
public:
    float progress() const { return mProgress; }
    bool isDone() const { return mDone; }

private:
    friend class Resources;
    // Recomputes progress and runs the callbacks due; true once finished.
    bool Update();

    std::vector<std::shared_ptr<LoadRequest>> mRequests;
    std::function<void()> mOnAll;
    std::function<void(float)> mOnProgress;
    float mProgress = 0.0f;
    bool mDone = false;
};

}  // namespace engine
