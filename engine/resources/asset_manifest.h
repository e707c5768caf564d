#pragma once
// AssetManifest: every asset under the assets folder by path without extension, the file that holds
// it and its kind. The build writes it (tools/asset_manifest, the "asset_manifest.json" beside the
// build tree); the resource system reads it at start-up and refuses every path it does not list.
//
//   {"format":"asset-manifest/1","assets":[{"path":"Config/economic","file":"Config/economic.json",
//    "kind":"json"}, ...]}
//
// Contracts:
// - Paths and files are safe relative paths (engine/core/relative_path.h); an entry with an unsafe path or
// file is
//   refused (logged) when added or read, so a manifest cannot point outside its folder.
// - One entry per path: a second entry for a path already listed (two files that differ only by
//   extension) is logged and dropped; the first stays.
// - Scan lists a folder by the same rules the build uses: regular files only (no symbolic links,
//   nothing hidden), visited in a fixed order so that, of two files for one path, the one whose kind
//   ranks first (AssetKindRank), then the one whose file name sorts first, is kept.
// - Not thread-safe for writing; concurrent reads are fine.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/resources/asset_path.h"

namespace engine {

struct AssetEntry {
    std::string path;  // without extension: "UI/Prefabs/Panel_Game"
    std::string file;  // relative to the assets folder: "UI/Prefabs/Panel_Game.prefab.json"
    std::string kind;  // "prefab", "json", "texture", ... (asset_path.h)
};

inline constexpr std::string_view kAssetManifestFileName = "asset_manifest.json";

class AssetManifest {
public:
    // False (logged) for an unsafe entry or a path already listed.
    bool Add(AssetEntry entry);
    const AssetEntry* Find(std::string_view path) const;
    // Every entry whose path lies under `folder` ("Audios/explosion"), sub-folders included, in
    // manifest order. An empty folder lists everything.
    std::vector<const AssetEntry*> List(std::string_view folder) const;
    const std::vector<AssetEntry>& entries() const { return mEntries; }
    std::size_t size() const { return mEntries.size(); }

    // Reads a manifest text; nothing (logged, naming `origin`) when it is not one. Bad entries are
    // logged and skipped.
    static std::optional<AssetManifest> Parse(std::string_view json, std::string_view origin);
    std::string ToJson() const;
    static AssetManifest Scan(const std::filesystem::path& folder);

private:
    std::vector<AssetEntry> mEntries;
    std::unordered_map<std::string, std::size_t, PathHash, std::equal_to<>> mByPath;
};

}  // namespace engine
