#pragma once
// The asset-bundle configuration: which bundle holds the asset of a resource path.
//
//   "UI/Prefabs/Panel_Game | ui_panels"    -> {pathInResources "UI/Prefabs/Panel_Game", bundleName
//   "ui_panels"}
//
// Contracts:
// - ParseConfig reads one entry per line: the line is trimmed, split at "|", empty parts are
//   dropped and both remaining parts are trimmed. Empty lines are skipped; a line that does not
//   give exactly a path and a bundle name is skipped with a warning naming its line number.
// - LoadAssetBundleConfig reads the text resource ResourceDefine::Path_ConfigFile_InResources of the
//   current runtime; nothing when it is not packaged.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AssetConfig {
    std::string pathInResources;
    std::string bundleName;
};

class AssetConfigTools {
public:
    static std::optional<std::vector<AssetConfig>> LoadAssetBundleConfig();
    static std::vector<AssetConfig> ParseConfig(std::string_view configText);
};
