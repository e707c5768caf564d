/*
 * Advances single loads and groups and runs their callbacks. Progress values are stored before a
 * callback sees them, and each callable is copied or moved to a local first, so clearing the
 * member during the call cannot destroy it.
 */
#include "engine/resources/load_request.h"

#include <utility>

namespace engine {

void LoadRequest::Abort() {
    if (mDone) {
        return;
    }
    mAborted = true;
    mDone = true;
    mProgress = 1.0f;
    mAsset.reset();
    mOnComplete = nullptr;
    mOnProgress = nullptr;
}

void LoadRequest::Report(float progress) {
    // Written as a negated comparison so that NaN is dropped along with values that do not rise.
    if (mDone || !(progress > mProgress)) {
        return;
    }
    mProgress = progress < 1.0f ? progress : 1.0f;
    if (mOnProgress) {
        auto call = mOnProgress;
        call(mProgress);
    }
}

void LoadRequest::Finish(std::shared_ptr<void> asset) {
    if (mDone) {
        return;
    }
    Report(1.0f);
    if (mDone) {
        return;  // aborted by the progress callback
    }
    mDone = true;
    mAsset = std::move(asset);
    auto complete = std::move(mOnComplete);
    mOnProgress = nullptr;
    if (complete) {
        complete(mAsset);
    }
}

bool LoadGroup::Update() {
    if (mDone) {
        return true;
    }
    float sum = 0.0f;
    bool all = true;
    for (const auto& r : mRequests) {
        // With one request done and one at 0.5 the sum is 1.5 and the group reads 0.75.
        sum += r->isDone() ? 1.0f : r->progress();
        all = all && r->isDone();
    }
    const float progress = mRequests.empty() ? 1.0f : sum / static_cast<float>(mRequests.size());
    // When all are done, 1 is reported even if the mean has not risen since the last call.
    if (progress > mProgress || all) {
        mProgress = all ? 1.0f : progress;
        if (mOnProgress) {
            auto call = mOnProgress;
            call(mProgress);
        }
    }
    if (!all) {
        return false;
    }
    mDone = true;
    mRequests.clear();
    auto onAll = std::move(mOnAll);
    mOnProgress = nullptr;
    if (onAll) {
        onAll();
    }
    return true;
}

}  // namespace engine
