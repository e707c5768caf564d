#pragma once
// AssetLoadInfo: one asynchronous load of a resource path that the resource manager has in flight,
// with every caller's callbacks (ResourceManager::LoadAsync).
//
// Contracts:
// - Progress callbacks get each new, higher value in 0..1 as the engine reports it; 1 comes once,
//   right before the finish callbacks, when the load is done (not at some progress value).
// - Finish callbacks run once, in the order they were added, with the asset (null when nothing was
//   found). A callback added for another asset type than the load's gets null: a path holds one kind
//   of asset.
// - After Abort() nothing is called any more and the engine load is abandoned.
// - Main thread only.

#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

#include "engine/resources/load_request.h"

class AssetLoadInfo {
public:
    // Takes the asset (of the load's type) or null, and the load's type.
    using FinishCallback = std::function<void(const std::shared_ptr<void>& asset, std::type_index type)>;
    using ProgressCallback = std::function<void(float)>;

    AssetLoadInfo(std::string path, std::type_index type) : m_Path(std::move(path)), m_Type(type) {}

    const std::string& path() const { return m_Path; }
    std::type_index type() const { return m_Type; }
    float progress() const { return m_LoadProgress; }
    bool isAbort() const { return m_IsAbort; }
    bool isDone() const { return m_IsDone; }

    void AddCallbacks(FinishCallback onFinish, ProgressCallback onProgress);

    // The engine load that feeds this one (kept so Abort can abandon it).
    void SetRequest(std::shared_ptr<engine::LoadRequest> request) { m_Request = std::move(request); }
    void ReportProgress(float progress);
    void Finish(const std::shared_ptr<void>& asset);
    void Abort();

private:
    std::string m_Path;
    std::type_index m_Type;
    float m_LoadProgress = 0.0f;
    bool m_IsAbort = false;
    bool m_IsDone = false;
    std::shared_ptr<engine::LoadRequest> m_Request;
    std::vector<FinishCallback> m_OnFinish;
    std::vector<ProgressCallback> m_OnProgress;
};
