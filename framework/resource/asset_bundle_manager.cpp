/*
 * Maps resource paths to bundle names from the configuration and loads assets from the bundles
 * registered so far. LoadAsset goes through two maps, path to bundle name and then bundle name to
 * bundle, and a miss in either gives null, so the caller can turn to another source.
 */
#include "framework/resource/asset_bundle_manager.h"

#include <utility>

#include "engine/core/game_object.h"
#include "framework/app_flags/object_flags.h"
#include "framework/log/debuger.h"

void AssetBundleManager::OnInit() {
    gameObject()->SetDontDestroyOnLoad();
    SetHiddenInHierarchy(*gameObject(), true);
    auto configs = AssetConfigTools::LoadAssetBundleConfig();
    if (!configs) {
        return;
    }
    for (AssetConfig& config : *configs) {
        // The map takes copies of both strings, so the entry can still be moved into the list
        // below. A repeated path fails to insert and is left out of the list too, which keeps list
        // and map in step.
        if (!m_AssetConfigDic.emplace(config.pathInResources, config.bundleName).second) {
            Debuger::LogWarning("AssetBundleManager : the path ", config.pathInResources,
                                " is configured twice; keeping bundle ",
                                m_AssetConfigDic.find(config.pathInResources)->second);
            continue;
        }
        m_AssetConfigList.push_back(std::move(config));
    }
}

const std::string* AssetBundleManager::BundleNameOf(std::string_view pathInResources) const {
    const auto it = m_AssetConfigDic.find(pathInResources);
    return it == m_AssetConfigDic.end() ? nullptr : &it->second;
}

void AssetBundleManager::AddAssetBundle(std::string bundleName, std::shared_ptr<AssetBundle> bundle) {
    if (bundle) {
        m_AssetBundlesDic.insert_or_assign(std::move(bundleName), std::move(bundle));
    }
}

std::shared_ptr<void> AssetBundleManager::LoadAsset(std::string_view pathInResources,
                                                    std::type_index type) const {
    const std::string* bundleName = BundleNameOf(pathInResources);
    if (bundleName == nullptr) {
        return nullptr;
    }
    const auto bundle = m_AssetBundlesDic.find(*bundleName);
    if (bundle == m_AssetBundlesDic.end()) {
        return nullptr;
    }
    const auto slash = pathInResources.rfind('/');
    // For "UI/Prefabs/Panel_Game" the last slash is at 10, so the name starts at 11 and is
    // "Panel_Game". A path without a slash is used whole.
    const std::string_view fileName =
        slash == std::string_view::npos ? pathInResources : pathInResources.substr(slash + 1);
    const std::string assetName = engine::LogicalAssetPath(fileName);
    return bundle->second->LoadAsset(assetName, type);
}
