#pragma once
// Asset paths: how a file under the assets folder is named in code and which kind of asset it is.
//
//   "UI/Prefabs/Panel_Game.prefab.json" -> path "UI/Prefabs/Panel_Game", kind "prefab"
//   "Config/economic.json"              -> path "Config/economic",       kind "json"
//
// Contracts:
// - Every path the resource system reads, the manifest's file names included, must pass
//   IsSafeRelativePath (engine/core/relative_path.h): it cannot name anything outside the assets folder.
// - The extension of a file is everything after the first "." of its last segment, so compound
//   extensions (".prefab.json", ".atlas.json") are one extension. A name starting with "." has none.
// - Kinds by extension (case-insensitive): prefab, atlas, json, text (.txt .csv .md .xml .yaml),
//   texture (.png .jpg .jpeg), audio (.wav .ogg .mp3), shader (.shader), shader_source (.vert .frag
//   .glsl), font (.ttf .otf .ttc), bytes (everything else).
// - Pure functions; any thread.

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// A string hash that also takes string views, so maps keyed by path are searched without a copy.
struct PathHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view path) const noexcept {
        return std::hash<std::string_view>{}(path);
    }
};

// The path of a file without its extension: "a/b.prefab.json" -> "a/b". Shader stage sources keep
// theirs ("Shaders/UI/UI.vert"): a stage pair shares one base name, and shaders name their stages
// with the extension.
std::string LogicalAssetPath(std::string_view file);

// The asset kind of a file name, by its extension.
std::string AssetKindOf(std::string_view file);

// How strongly a kind claims a logical path when two files share one (lower wins): the kinds the
// engine loads by path come before sources and raw bytes.
int AssetKindRank(std::string_view kind);

// Removes only the last segment's final extension ("UI/v1.2/pic.png" -> "UI/v1.2/pic"); for callers that
// are handed paths with an extension.
std::string StripAssetExtension(std::string_view path);

}  // namespace engine
