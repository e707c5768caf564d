#pragma once
// Resources: loading assets by path without extension ("Config/economic", "UI/Prefabs/Panel_Game"),
// at once or on a loading thread, through the manifest of the assets folder and a cache.
//
//   auto& res = runtime.Service<engine::Resources>();
//   std::shared_ptr<engine::TextAsset> table = res.Load<engine::TextAsset>("Config/economic");
//   res.LoadAsync<engine::Prefab>("Prefabs/Cloud/cloud1", [](std::shared_ptr<engine::Prefab> p) { ... },
//                                 [](float progress) { ... });
//
// Contracts:
// - A path must be a safe relative path listed in the manifest; anything else ("..", absolute paths,
//   backslashes, unknown paths) is refused with one log line and gives null. So no resource path can
//   leave the assets folder.
// - One loader per C++ type (asset_loader.h); a path whose kind the type's loader does not read gives
//   null (logged). Built in: BinaryAsset (any file), TextAsset (text-like kinds), JsonAsset (json,
//   prefab, atlas), SpriteAtlas (atlas, json) and Prefab (prefab, json); engine/render adds Sprite
//   (textures, sprite_assets.h). A later RegisterLoader for the same type replaces the earlier one.
// - The cache holds one asset per (path, type) until Unload, Clear or Mount: loading it again returns
//   the same object without reading the file. A failed load caches nothing.
// - A loader's finish step may load other assets; a load that needs itself (a prefab nesting itself)
//   is refused (logged) instead of recursing.
// - Asynchronous loads: see load_request.h. An asynchronous load of a cached asset, and one that is
//   refused, completes at once, inside the call. Several loads of one path and type share one read.
//   Poll() runs in the Input phase of every frame; tools without frames may call it themselves.
// - Main thread only, except what loaders' decode steps do on the loading thread.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/core/runtime.h"
#include "engine/resources/asset_loader.h"
#include "engine/resources/asset_location.h"
#include "engine/resources/asset_manifest.h"
#include "engine/resources/asset_path.h"
#include "engine/resources/load_request.h"

namespace engine {

class AssetWorker;

class Resources final : public RuntimeService {
public:
    // Mounts CurrentAssetLocation() and registers the built-in loaders.
    explicit Resources(Runtime& runtime);
    ~Resources() override;

    // The runtime the service belongs to (loaders' finish steps find other services through it).
    Runtime& runtime() const { return mRuntime; }

    // Switches to another asset folder: aborts loads in flight and empties the cache. False (logged)
    // when the manifest cannot be read; the resource system then has no assets.
    bool Mount(const AssetLocation& location);
    const AssetManifest& manifest() const { return mManifest; }
    const std::filesystem::path& folder() const { return mFolder; }
    // Whether the path is a listed asset (no log line).
    bool Exists(std::string_view path) const;

    template <class T>
    void RegisterLoader(AssetLoader<T> loader);

    template <class T>
    std::shared_ptr<T> Load(std::string_view path) {
        return std::static_pointer_cast<T>(LoadErased(path, typeid(T)));
    }
    // Every asset under `folder` that T's loader reads, with its path, in manifest order.
    template <class T>
    std::vector<std::pair<std::string, std::shared_ptr<T>>> LoadAll(std::string_view folder);

    template <class T>
    std::shared_ptr<LoadRequest> LoadAsync(std::string_view path,
                                           std::function<void(std::shared_ptr<T>)> onComplete = {},
                                           std::function<void(float)> onProgress = {});
    // One completion for several loads (of any types).
    std::shared_ptr<LoadGroup> WhenAll(std::vector<std::shared_ptr<LoadRequest>> requests,
                                       std::function<void()> onAll,
                                       std::function<void(float)> onProgress = {});

    // The file's bytes, uncached (nothing, logged, for a refused path or a read error).
    std::optional<std::vector<std::uint8_t>> ReadBytes(std::string_view path);

    void Unload(std::string_view path);
    void Clear();
    // Aborts every asynchronous load in flight (their callbacks are not called).
    void AbortAll();
    void Poll();

    std::size_t cachedCount() const;
    std::size_t loadsInFlight() const { return mInFlight.size(); }

private:
    struct Loader {
        std::string name;
        std::vector<std::string> kinds;
        std::function<std::shared_ptr<void>(const AssetFile&)> decode;
        std::function<std::shared_ptr<void>(std::shared_ptr<void>, const AssetEntry&, Resources&)> finish;
    };
    struct CacheItem {
        std::type_index type;
        std::shared_ptr<void> asset;
    };
    struct Job;
    struct Flight {
        std::shared_ptr<Job> job;
        std::type_index type;
        std::vector<std::shared_ptr<LoadRequest>> requests;
    };

    void AddLoader(std::type_index type, Loader loader);
    const Loader* FindLoader(std::type_index type) const;
    // The manifest entry of a path the loader may read, or null (logged).
    const AssetEntry* Resolve(std::string_view path, const Loader* loader, std::type_index type);
    std::shared_ptr<void> Cached(std::string_view path, std::type_index type) const;
    std::shared_ptr<void> Store(const std::string& path, std::type_index type, std::shared_ptr<void> asset);
    std::shared_ptr<void> LoadErased(std::string_view path, std::type_index type);
    std::shared_ptr<void> Finish(const Loader& loader, std::shared_ptr<void> decoded, const AssetEntry& entry,
                                 std::type_index type);
    std::shared_ptr<LoadRequest> LoadAsyncErased(std::string_view path, std::type_index type,
                                                 std::function<void(const std::shared_ptr<void>&)> onComplete,
                                                 std::function<void(float)> onProgress);
    std::vector<const AssetEntry*> Readable(std::string_view folder, std::type_index type) const;

    Runtime& mRuntime;
    std::filesystem::path mFolder;
    AssetManifest mManifest;
    std::unordered_map<std::type_index, Loader> mLoaders;
    std::unordered_map<std::string, std::vector<CacheItem>, PathHash, std::equal_to<>> mCache;
    std::vector<std::pair<std::string, std::type_index>> mLoading;  // sync loads being made, innermost last
    std::vector<Flight> mInFlight;
    std::vector<std::shared_ptr<LoadGroup>> mGroups;
    bool mPolling = false;
    bool mAborted = false;  // AbortAll ran during the current Poll
    std::unique_ptr<AssetWorker> mWorker;
    Subscription mPoll;
};

// ---- templates ----

template <class T>
void Resources::RegisterLoader(AssetLoader<T> loader) {
    Loader erased{std::move(loader.name), std::move(loader.kinds), std::move(loader.decode), {}};
    if (loader.finish) {
        erased.finish = [f = std::move(loader.finish)](std::shared_ptr<void> decoded, const AssetEntry& entry,
                                                       Resources& resources) -> std::shared_ptr<void> {
            return f(std::move(decoded), entry, resources);
        };
    }
    AddLoader(typeid(T), std::move(erased));
}

template <class T>
std::vector<std::pair<std::string, std::shared_ptr<T>>> Resources::LoadAll(std::string_view folder) {
    std::vector<std::pair<std::string, std::shared_ptr<T>>> out;
    for (const AssetEntry* entry : Readable(folder, typeid(T))) {
        if (auto asset = Load<T>(entry->path)) {
            out.emplace_back(entry->path, std::move(asset));
        }
    }
    return out;
}

template <class T>
std::shared_ptr<LoadRequest> Resources::LoadAsync(std::string_view path,
                                                  std::function<void(std::shared_ptr<T>)> onComplete,
                                                  std::function<void(float)> onProgress) {
    std::function<void(const std::shared_ptr<void>&)> complete;
    if (onComplete) {
        complete = [cb = std::move(onComplete)](const std::shared_ptr<void>& asset) {
            cb(std::static_pointer_cast<T>(asset));
        };
    }
    return LoadAsyncErased(path, typeid(T), std::move(complete), std::move(onProgress));
}

}  // namespace engine
