/*
 * Folds the progress and finish reports of several loads, keyed by path, into one mean and one
 * completion call. ResourceManager::LoadMultiAsync feeds both reports from its per-path callbacks
 * and calls CheckAllFinished after starting the loads, which is what completes an empty set.
 */
#include "framework/resource/multi_asset_loader.h"

#include <utility>

MultiAssetLoader::MultiAssetLoader(std::vector<std::string> paths, std::function<void()> onAllFinish,
                                   std::function<void(float)> onTotalProgress)
    : m_Paths(std::move(paths)),
      m_OnAllFinish(std::move(onAllFinish)),
      m_OnTotalProgress(std::move(onTotalProgress)) {
    // A path given twice gets one entry, so it weighs once in the mean although m_Paths keeps
    // both.
    for (const std::string& path : m_Paths) {
        m_FinishedDic.emplace(path, AssetLoadingInfo{path, false, 0.0f});
    }
}

const MultiAssetLoader::AssetLoadingInfo* MultiAssetLoader::info(const std::string& path) const {
    const auto it = m_FinishedDic.find(path);
    return it == m_FinishedDic.end() ? nullptr : &it->second;
}

void MultiAssetLoader::OnProgress(const std::string& path, float progress) {
    const auto it = m_FinishedDic.find(path);
    // Progress only rises, and the negated comparison also turns away NaN.
    if (it == m_FinishedDic.end() || it->second.isFinished || !(progress > it->second.progress)) {
        return;
    }
    it->second.progress = progress;
    UpdateTotal();
}

void MultiAssetLoader::OnFinished(const std::string& path) {
    const auto it = m_FinishedDic.find(path);
    if (it == m_FinishedDic.end() || it->second.isFinished) {
        return;
    }
    it->second.isFinished = true;
    // Finishing counts as full progress even without a report: one path finished and another at
    // 0.5 give a total of 0.75.
    it->second.progress = 1.0f;
    UpdateTotal();
    CheckAllFinished();
}

void MultiAssetLoader::CheckAllFinished() {
    if (m_IsAllFinish) {
        return;
    }
    for (const auto& [path, loading] : m_FinishedDic) {
        if (!loading.isFinished) {
            return;
        }
    }
    // Set before the callbacks below, so a nested call returns early.
    m_IsAllFinish = true;
    if (m_FinishedDic.empty()) {
        // Nothing to average: an empty set is complete, not stuck at 0 (or NaN).
        m_TotalProgress = 1.0f;
        if (m_OnTotalProgress) {
            m_OnTotalProgress(1.0f);
        }
    }
    if (auto onAll = std::move(m_OnAllFinish)) {
        onAll();
    }
}

void MultiAssetLoader::UpdateTotal() {
    float sum = 0.0f;
    for (const auto& [path, loading] : m_FinishedDic) {
        sum += loading.progress;
    }
    // Both callers have just found an entry, so the divisor is at least 1.
    const float total = sum / static_cast<float>(m_FinishedDic.size());
    if (total == m_TotalProgress) {
        return;
    }
    m_TotalProgress = total;
    if (m_OnTotalProgress) {
        m_OnTotalProgress(total);
    }
}
