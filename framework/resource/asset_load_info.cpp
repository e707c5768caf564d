#include "framework/resource/asset_load_info.h"

#include <utility>

void AssetLoadInfo::AddCallbacks(FinishCallback onFinish, ProgressCallback onProgress) {
    if (onFinish) {
        m_OnFinish.push_back(std::move(onFinish));
    }
    if (onProgress) {
        m_OnProgress.push_back(std::move(onProgress));
    }
}

void AssetLoadInfo::ReportProgress(float progress) {
    // 1 belongs to the finish; the engine's own values stop below it until the load is done.
    if (m_IsAbort || m_IsDone || !(progress > m_LoadProgress) || progress >= 1.0f) {
        return;
    }
    m_LoadProgress = progress;
    // Copies, so a callback that adds callbacks does not invalidate the loop.
    const auto callbacks = m_OnProgress;
    for (const auto& callback : callbacks) {
        callback(progress);
    }
}

void AssetLoadInfo::Finish(const std::shared_ptr<void>& asset) {
    if (m_IsAbort || m_IsDone) {
        return;
    }
    m_IsDone = true;
    m_Request.reset();
    m_LoadProgress = 1.0f;
    const auto progress = std::move(m_OnProgress);
    for (const auto& callback : progress) {
        callback(1.0f);
    }
    const auto finish = std::move(m_OnFinish);
    for (const auto& callback : finish) {
        callback(asset, m_Type);
    }
}

void AssetLoadInfo::Abort() {
    if (m_IsDone) {
        return;
    }
    m_IsAbort = true;
    if (m_Request) {
        m_Request->Abort();
        m_Request.reset();
    }
    m_OnFinish.clear();
    m_OnProgress.clear();
}
