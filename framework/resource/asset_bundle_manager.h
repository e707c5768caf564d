#pragma once
// AssetBundleManager: the second source the resource manager asks before the packaged resources.
// It knows from the bundle configuration (asset_config.h) which bundle holds which resource path and
// keeps the bundles a bundle source has loaded. The game ships no bundles, so by default every asset
// comes from the packaged resources.
//
//   manager->AddAssetBundle("ui_panels", bundle);                 // a bundle source hands one over
//   auto asset = manager->LoadAsset("UI/Prefabs/Panel_Game", typeid(engine::Prefab));
//
// Contracts:
// - Created on the first cache miss of ResourceManager::Load; survives scene loads, hidden from the
//   hierarchy; reads the configuration once, when it is created. Of two lines for one path the first
//   is kept (the second is logged).
// - LoadAsset(path, type): when a bundle is configured for `path` and that bundle is loaded, the
//   bundle's asset named by the path's file name (last part, without extension); otherwise null.
// - Main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/resources/asset_path.h"
#include "framework/resource/asset_config.h"
#include "framework/singleton/scene_singleton.h"

// A loaded bundle of assets, looked up by asset name.
class AssetBundle {
public:
    virtual ~AssetBundle() = default;
    // The asset of that name as `type`, or null when the bundle has none of that type.
    virtual std::shared_ptr<void> LoadAsset(std::string_view assetName, std::type_index type) = 0;
};

class AssetBundleManager final : public SceneSingleton<AssetBundleManager> {
public:
    const std::vector<AssetConfig>& configs() const { return m_AssetConfigList; }
    // The bundle configured for a resource path, or null.
    const std::string* BundleNameOf(std::string_view pathInResources) const;

    // Keeps a loaded bundle under its name (replacing one of that name); null is ignored.
    void AddAssetBundle(std::string bundleName, std::shared_ptr<AssetBundle> bundle);
    std::shared_ptr<void> LoadAsset(std::string_view pathInResources, std::type_index type) const;

protected:
    void OnInit() override;

private:
    std::vector<AssetConfig> m_AssetConfigList;
    std::unordered_map<std::string, std::string, engine::PathHash, std::equal_to<>> m_AssetConfigDic;
    std::unordered_map<std::string, std::shared_ptr<AssetBundle>, engine::PathHash, std::equal_to<>>
        m_AssetBundlesDic;
};
