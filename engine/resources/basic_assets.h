#pragma once
// The plain assets every game needs: raw bytes, text and parsed JSON. Their loaders are registered by
// every Resources object.
//
// - BinaryAsset reads any file as it is.
// - TextAsset reads text-like kinds (text, json, prefab, atlas, shader, shader_source) as UTF-8 and
//   drops a leading byte-order mark.
// - JsonAsset reads json, prefab and atlas files; a file that is not valid JSON gives null (logged
//   with the parser's message).
//
// Immutable once loaded: any thread may read them.

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Resources;

struct BinaryAsset {
    std::vector<std::uint8_t> bytes;
};

struct TextAsset {
    std::string text;
};

struct JsonAsset {
    nlohmann::json json;
};

void RegisterBasicAssetLoaders(Resources& resources);

}  // namespace engine
