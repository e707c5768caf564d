/*
 * Derives an asset's logical path, kind and rank from names alone, without touching the disk.
 * Extension finds the compound suffix of the last segment; AssetKindOf matches it against kKinds,
 * and LogicalAssetPath removes it unless the kind is a shader stage source. StripAssetExtension
 * stands apart and cuts at the last dot instead.
 */
#include "engine/resources/asset_path.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <utility>

namespace engine {
namespace {

std::string_view LastSegment(std::string_view path) {
    const auto slash = path.rfind('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

std::string Lower(std::string_view text) {
    std::string out(text);
    // tolower is undefined for negative values other than EOF, so each byte goes in as an unsigned
    // char.
    std::transform(out.begin(), out.end(), out.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return out;
}

// The extension (first "." of the last segment on), or empty. A leading "." does not count.
std::string_view Extension(std::string_view file) {
    const std::string_view name = LastSegment(file);
    const auto dot = name.find('.', 1);
    return dot == std::string_view::npos || name.empty() ? std::string_view{} : name.substr(dot);
}

// AssetKindOf takes the first match, so a compound suffix must stand before the shorter one it
// ends in. The array size must equal the number of rows: a leftover empty row would match any
// extension that got that far.
constexpr std::array<std::pair<std::string_view, std::string_view>, 21> kKinds{{
    {".prefab.json", "prefab"}, {".atlas.json", "atlas"},   {".json", "json"},
    {".txt", "text"},           {".csv", "text"},           {".md", "text"},
    {".xml", "text"},           {".yaml", "text"},          {".png", "texture"},
    {".jpg", "texture"},        {".jpeg", "texture"},       {".wav", "audio"},
    {".ogg", "audio"},          {".mp3", "audio"},          {".shader", "shader"},
    {".vert", "shader_source"}, {".frag", "shader_source"}, {".glsl", "shader_source"},
    {".ttf", "font"},           {".otf", "font"},           {".ttc", "font"},
}};

constexpr std::array<std::string_view, 10> kRanks{"prefab", "atlas",  "json", "text",          "texture",
                                                  "audio",  "shader", "font", "shader_source", "bytes"};

}  // namespace

std::string LogicalAssetPath(std::string_view file) {
    if (AssetKindOf(file) == "shader_source") {
        // Stage sources come in pairs with one base name (Sprite.vert, Sprite.frag) and are named
        // with their extension by the shaders that use them.
        return std::string(file);
    }
    // For "a/b.prefab.json", 15 characters less the 12 of ".prefab.json" leave "a/b".
    return std::string(file.substr(0, file.size() - Extension(file).size()));
}

std::string AssetKindOf(std::string_view file) {
    const std::string ext = Lower(Extension(file));
    // The longest known suffix decides: "x.prefab.json" is a prefab, "x.v2.json" is json.
    for (const auto& [suffix, kind] : kKinds) {
        if (ext.size() >= suffix.size() &&
            ext.compare(ext.size() - suffix.size(), suffix.size(), suffix) == 0) {
            return std::string(kind);
        }
    }
    return "bytes";
}

int AssetKindRank(std::string_view kind) {
    // A kind that is not in kRanks gets 10, the array's size, and so ranks after "bytes" at 9.
    const auto it = std::find(kRanks.begin(), kRanks.end(), kind);
    return static_cast<int>(it - kRanks.begin());
}

std::string StripAssetExtension(std::string_view path) {
    const std::string_view name = LastSegment(path);
    const auto dot = name.rfind('.');
    // A dot at position 0 starts a hidden name, not an extension, so ".notes" comes back whole.
    if (dot == std::string_view::npos || dot == 0) {
        return std::string(path);
    }
    // Only the part from the last dot goes, so "a/b.prefab.json" gives "a/b.prefab" here, not the
    // "a/b" of LogicalAssetPath.
    return std::string(path.substr(0, path.size() - (name.size() - dot)));
}

}  // namespace engine
