/*
 * Does the type-erased work behind the header's templates, using two maps keyed by path: finished
 * assets and loads still running. A synchronous load asks the cache, then the asset bundles, then
 * the packaged resources. An asynchronous one asks the cache, joins a running load of the same
 * path or starts one in the engine; OnAsyncFinished then moves the path from the running map to
 * the cache and runs the callbacks.
 */
#include "framework/resource/resource_manager.h"

#include "engine/core/game_object.h"
#include "engine/core/scene.h"
#include "framework/app_flags/object_flags.h"
#include "framework/resource/asset_bundle_manager.h"

namespace {

// Resource paths have no dot in their last part (the manifest cuts a file name at its first dot), so
// the extension is everything from there on; folders with dots in their names are left alone.
std::string WithoutExtension(std::string_view path) {
    return engine::LogicalAssetPath(path);
}

}  // namespace

void ResourceManager::OnInit() {
    gameObject()->SetDontDestroyOnLoad();
    SetHiddenInHierarchy(*gameObject(), true);
}

void ResourceManager::OnDestroy() {
    for (auto& [path, info] : m_LoadingAssetDic) {
        info->Abort();
    }
    m_LoadingAssetDic.clear();
    // Clears the singleton registration, so the next Instance() can find or create another
    // manager.
    SceneSingleton<ResourceManager>::OnDestroy();
}

engine::Resources* ResourceManager::resources() const {
    engine::GameObject* go = gameObject();
    return go != nullptr ? &go->scene().runtime().Service<engine::Resources>() : nullptr;
}

const ResourceManager::CachedAsset* ResourceManager::FindCached(std::string_view path) const {
    const auto it = m_AssetsDic.find(path);
    return it == m_AssetsDic.end() ? nullptr : &it->second;
}

std::shared_ptr<void> ResourceManager::FromAssetBundle(std::string_view pathInResources,
                                                       std::type_index type) {
    AssetBundleManager* bundles = AssetBundleManager::Instance();
    return bundles != nullptr ? bundles->LoadAsset(pathInResources, type) : nullptr;
}

std::shared_ptr<void> ResourceManager::LoadErased(std::string_view path, std::type_index type,
                                                  EngineLoad load) {
    if (path.empty()) {
        return nullptr;
    }
    if (const CachedAsset* cached = FindCached(path)) {
        // Load<T> casts the result without a check, so this comparison is what keeps an asset from
        // being read as the wrong type.
        return cached->type == type ? cached->asset : nullptr;
    }
    std::shared_ptr<void> asset = FromAssetBundle(path, type);
    if (!asset) {
        engine::Resources* res = resources();
        const std::string resourcePath = WithoutExtension(path);
        // Missing assets are the caller's to report; asking only for listed paths keeps the engine's
        // own "not in the manifest" line out of the log.
        if (res == nullptr || !res->Exists(resourcePath)) {
            return nullptr;
        }
        asset = load(*res, resourcePath);
        if (!asset) {
            return nullptr;
        }
    }
    // Only found assets get here; a missing path is looked up again on each call.
    m_AssetsDic.emplace(std::string(path), CachedAsset{type, asset});
    return asset;
}

std::vector<std::string> ResourceManager::Listed(std::string_view folder) const {
    std::vector<std::string> paths;
    if (engine::Resources* res = resources()) {
        // The paths are copied out, so LoadAll does not hold manifest entries while it loads.
        for (const engine::AssetEntry* entry : res->manifest().List(folder)) {
            paths.push_back(entry->path);
        }
    }
    return paths;
}

void ResourceManager::LoadAsyncErased(std::string_view path, std::type_index type,
                                      AssetLoadInfo::FinishCallback onFinish,
                                      std::function<void(float)> onProgress, EngineAsyncLoad start) {
    if (path.empty()) {
        if (onFinish) {
            onFinish(nullptr, type);
        }
        return;
    }
    if (const CachedAsset* cached = FindCached(path)) {
        const CachedAsset hit = *cached;  // the callbacks may change the cache
        if (onProgress) {
            onProgress(1.0f);
        }
        if (onFinish) {
            // Passes the cached type, not the requested one: the wrapper made by TypedFinish
            // compares it with its own T and hands on null when they differ.
            onFinish(hit.asset, hit.type);
        }
        return;
    }
    // The type is not compared when joining. The load goes on as the first caller's type, and a
    // caller that wanted another gets null from its own wrapper.
    if (const auto running = m_LoadingAssetDic.find(path); running != m_LoadingAssetDic.end()) {
        running->second->AddCallbacks(std::move(onFinish), std::move(onProgress));
        return;
    }
    auto info = std::make_shared<AssetLoadInfo>(std::string(path), type);
    info->AddCallbacks(std::move(onFinish), std::move(onProgress));
    m_LoadingAssetDic.emplace(info->path(), info);

    engine::Resources* res = resources();
    const std::string resourcePath = WithoutExtension(path);
    if (res == nullptr || !res->Exists(resourcePath)) {
        // Uses the common finish step, which also removes the entry registered above; returning
        // directly would leave later requests joining a load that never ends.
        OnAsyncFinished(info, nullptr);
        return;
    }
    // The engine may report after this manager is destroyed, so the callback holds a handle and
    // checks it instead of capturing this.
    const engine::Handle<ResourceManager> self(this);
    // The engine may finish at once (it has the asset already); the info is registered by then.
    auto request = start(
        *res, resourcePath,
        [self, info](std::shared_ptr<void> asset) {
            if (ResourceManager* manager = self.Get()) {
                manager->OnAsyncFinished(info, asset);
            }
        },
        [info](float progress) { info->ReportProgress(progress); });
    // A load that finished inside start needs no request kept.
    if (!info->isDone()) {
        info->SetRequest(std::move(request));
    }
}

void ResourceManager::OnAsyncFinished(const std::shared_ptr<AssetLoadInfo>& info,
                                      const std::shared_ptr<void>& asset) {
    // A late report for an aborted load must not refill the cache that Clear() emptied.
    if (info->isAbort()) {
        return;
    }
    const auto it = m_LoadingAssetDic.find(info->path());
    // The pointer is compared as well as the path, so a newer load registered under the same path
    // is not removed by an older one.
    if (it != m_LoadingAssetDic.end() && it->second == info) {
        m_LoadingAssetDic.erase(it);
    }
    if (asset) {
        // If a synchronous Load cached this path in the meantime, emplace keeps that entry, while
        // the waiting callbacks still get the asset from this load.
        m_AssetsDic.emplace(info->path(), CachedAsset{info->type(), asset});
    }
    // Runs last, so a callback that asks for the path again finds the cached asset, or starts a
    // new load after a failure, instead of joining this finished one.
    info->Finish(asset);
}

void ResourceManager::Clear() {
    // The loads are moved to a local first, so the member map is already empty while they are
    // aborted and the loop does not depend on it.
    auto loading = std::move(m_LoadingAssetDic);
    m_LoadingAssetDic.clear();
    for (auto& [path, info] : loading) {
        info->Abort();
    }
    m_AssetsDic.clear();
}
