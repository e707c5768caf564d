#pragma once
// MultiAssetLoader: several asynchronous loads with one completion (ResourceManager::LoadMultiAsync).
//
// Contracts:
// - Every path weighs the same: totalProgress() is the mean of the per-path progress values; an
//   empty loader reads 1.
// - onAllFinish runs once, right after the last path's own callback; for no paths at all, at once
//   (inside LoadMultiAsync).
// - onTotalProgress gets each new total, 1 included.
// - Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class MultiAssetLoader {
public:
    struct AssetLoadingInfo {
        std::string path;
        bool isFinished = false;
        float progress = 0.0f;
    };

    MultiAssetLoader(std::vector<std::string> paths, std::function<void()> onAllFinish,
                     std::function<void(float)> onTotalProgress);

    const std::vector<std::string>& paths() const { return m_Paths; }
    bool isAllFinish() const { return m_IsAllFinish; }
    float totalProgress() const { return m_TotalProgress; }
    const AssetLoadingInfo* info(const std::string& path) const;

    void OnProgress(const std::string& path, float progress);
    void OnFinished(const std::string& path);
    // Finishes at once when there is nothing to wait for.
    void CheckAllFinished();

private:
    void UpdateTotal();

    std::vector<std::string> m_Paths;
    std::map<std::string, AssetLoadingInfo> m_FinishedDic;
    std::function<void()> m_OnAllFinish;
    std::function<void(float)> m_OnTotalProgress;
    bool m_IsAllFinish = false;
    float m_TotalProgress = 0.0f;
};
