#pragma once
// ResourceManager: the one cached way to load assets by resource path ("UI/Prefabs/Panel_Game",
// "Audios/shoot/fire1", "UI/Atlas/ui_main"). Window templates, pool templates, sound clips, textures
// and atlases all come through it.
//
//   auto prefab = ResourceManager::Instance()->Load<engine::Prefab>("Prefabs/Cloud/cloud1");
//   ResourceManager::Instance()->LoadAsync<engine::TextAsset>("Config/economic",
//       [](std::shared_ptr<engine::TextAsset> text) { ... }, [](float progress) { ... });
//
// Contracts:
// - Load<T>(path): null for an empty path. A path is cached with the first kind of asset it was
//   loaded as: later loads of it as T return that same asset, or null when it is another type (the
//   atlas "UI/Atlas/ui_main" cannot also be had as a texture). On a miss the asset-bundle side is
//   asked first (AssetBundleManager, created on the first miss), then the packaged resources at the
//   path with its file extension removed ("a/b.prefab.json" -> "a/b"; only the last part of the path
//   is touched). Found assets are cached under the path as given, so "x/y.wav" and "x/y" are two
//   entries for one asset. Nothing found: null, nothing cached, no log line here.
// - LoadAll<T>(folder): every packaged asset under the folder (sub-folders included) that loads as
//   T, in manifest order, each cached like Load.
// - LoadAsync<T>(path, onFinish, onProgress): an empty path calls onFinish(null) at once. A cached
//   asset calls onProgress(1) and onFinish at once. Otherwise the load joins one already running for
//   the path or starts one (extension removed as for Load); when the engine reports it done — in the
//   Input phase of a later frame — the asset is cached, progress 1 is reported and every onFinish of
//   the path gets it (null for callers that asked for another type). A path that is not packaged
//   finishes with null at once.
// - LoadMultiAsync<T>(paths → callbacks, onAllFinish, onTotalProgress): see multi_asset_loader.h;
//   an empty map finishes at once.
// - Clear(): aborts every running load (their callbacks are never called) and empties the cache;
//   the engine keeps its own copies.
// - The manager is created on first use, survives scene loads and is hidden from the hierarchy.
//   Destroying it aborts its loads. Main thread only.

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/resources/asset_path.h"
#include "engine/resources/resources.h"
#include "framework/resource/asset_load_info.h"
#include "framework/resource/multi_asset_loader.h"
#include "framework/singleton/scene_singleton.h"

class ResourceManager final : public SceneSingleton<ResourceManager> {
public:
    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(path, typeid(T), &LoadFromEngine<T>));
    }

    template <class T>
    std::vector<std::shared_ptr<T>> LoadAll(std::string_view folder);

    template <class T>
    void LoadAsync(std::string_view path, std::function<void(std::shared_ptr<T>)> onFinish,
                   std::function<void(float)> onProgress = {}) {
        LoadAsyncErased(path, typeid(T), TypedFinish<T>(std::move(onFinish)), std::move(onProgress),
                        &StartEngineLoad<T>);
    }

    template <class T>
    std::shared_ptr<MultiAssetLoader> LoadMultiAsync(
        const std::map<std::string, std::function<void(std::shared_ptr<T>)>>& paths,
        std::function<void()> onAllFinish, std::function<void(float)> onTotalProgress = {});

    void Clear();

    // The asset of `pathInResources` from a loaded asset bundle, or null (the game loads none).
    template <class T>
    std::shared_ptr<T> GetFromAssetBundle(std::string_view pathInResources) {
        return std::static_pointer_cast<T>(FromAssetBundle(pathInResources, typeid(T)));
    }

    std::size_t cachedCount() const { return m_AssetsDic.size(); }

    // The engine's resource system this manager loads through; null while the manager has no scene.
    engine::Resources* resources() const;
    std::size_t loadingCount() const { return m_LoadingAssetDic.size(); }

protected:
    void OnInit() override;
    void OnDestroy() override;

private:
    using EngineLoad = std::shared_ptr<void> (*)(engine::Resources&, std::string_view);
    using EngineAsyncLoad = std::shared_ptr<engine::LoadRequest> (*)(
        engine::Resources&, std::string_view, std::function<void(std::shared_ptr<void>)>,
        std::function<void(float)>);

    struct CachedAsset {
        std::type_index type;
        std::shared_ptr<void> asset;
    };

    template <class T>
    static std::shared_ptr<void> LoadFromEngine(engine::Resources& resources, std::string_view path) {
        return resources.Load<T>(path);
    }
    template <class T>
    static std::shared_ptr<engine::LoadRequest> StartEngineLoad(
        engine::Resources& resources, std::string_view path, std::function<void(std::shared_ptr<void>)> done,
        std::function<void(float)> progress) {
        return resources.LoadAsync<T>(
            path, [done = std::move(done)](std::shared_ptr<T> asset) { done(std::move(asset)); },
            std::move(progress));
    }
    template <class T>
    static AssetLoadInfo::FinishCallback TypedFinish(std::function<void(std::shared_ptr<T>)> onFinish) {
        if (!onFinish) {
            return {};
        }
        return [onFinish = std::move(onFinish)](const std::shared_ptr<void>& asset, std::type_index type) {
            onFinish(type == typeid(T) ? std::static_pointer_cast<T>(asset) : nullptr);
        };
    }

    const CachedAsset* FindCached(std::string_view path) const;
    std::shared_ptr<void> LoadErased(std::string_view path, std::type_index type, EngineLoad load);
    std::shared_ptr<void> FromAssetBundle(std::string_view pathInResources, std::type_index type);
    void LoadAsyncErased(std::string_view path, std::type_index type, AssetLoadInfo::FinishCallback onFinish,
                         std::function<void(float)> onProgress, EngineAsyncLoad start);
    void OnAsyncFinished(const std::shared_ptr<AssetLoadInfo>& info, const std::shared_ptr<void>& asset);
    std::vector<std::string> Listed(std::string_view folder) const;

    std::unordered_map<std::string, CachedAsset, engine::PathHash, std::equal_to<>> m_AssetsDic;
    std::unordered_map<std::string, std::shared_ptr<AssetLoadInfo>, engine::PathHash, std::equal_to<>>
        m_LoadingAssetDic;
};

// ---- templates ----

template <class T>
std::vector<std::shared_ptr<T>> ResourceManager::LoadAll(std::string_view folder) {
    std::vector<std::shared_ptr<T>> out;
    for (const std::string& path : Listed(folder)) {
        if (auto asset = Load<T>(path)) {
            out.push_back(std::move(asset));
        }
    }
    return out;
}

template <class T>
std::shared_ptr<MultiAssetLoader> ResourceManager::LoadMultiAsync(
    const std::map<std::string, std::function<void(std::shared_ptr<T>)>>& paths,
    std::function<void()> onAllFinish, std::function<void(float)> onTotalProgress) {
    std::vector<std::string> names;
    names.reserve(paths.size());
    for (const auto& entry : paths) {
        names.push_back(entry.first);
    }
    auto loader = std::make_shared<MultiAssetLoader>(std::move(names), std::move(onAllFinish),
                                                     std::move(onTotalProgress));
    // Every path is registered before any load starts, so loads that finish at once (cached assets)
    // cannot complete the set early.
    for (const auto& [path, callback] : paths) {
        LoadAsync<T>(
            path,
            [loader, path = path, callback = callback](std::shared_ptr<T> asset) {
                if (callback) {
                    callback(std::move(asset));
                }
                loader->OnFinished(path);
            },
            [loader, path = path](float progress) { loader->OnProgress(path, progress); });
    }
    loader->CheckAllFinished();
    return loader;
}
