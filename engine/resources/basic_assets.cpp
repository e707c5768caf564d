/*
 * Registers the loaders that turn a file's bytes into raw, text and JSON assets. Each one is a
 * stateless decode function that builds a new shared asset from the file it is given.
 */
#include "engine/resources/basic_assets.h"

#include <memory>

#include "engine/core/log.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Returns a view into the caller's buffer, so the result must not outlive it; a file holding just
// the mark gives an empty view.
std::string_view WithoutBom(std::string_view text) {
    constexpr std::string_view kBom = "\xEF\xBB\xBF";
    return text.starts_with(kBom) ? text.substr(kBom.size()) : text;
}

}  // namespace

void RegisterBasicAssetLoaders(Resources& resources) {
    resources.RegisterLoader(AssetLoader<BinaryAsset>::Decoding("BinaryAsset", {}, [](const AssetFile& f) {
        return std::make_shared<BinaryAsset>(BinaryAsset{f.bytes});
    }));
    resources.RegisterLoader(AssetLoader<TextAsset>::Decoding(
        "TextAsset", {"text", "json", "prefab", "atlas", "shader", "shader_source"}, [](const AssetFile& f) {
            return std::make_shared<TextAsset>(TextAsset{std::string(WithoutBom(f.text()))});
        }));
    resources.RegisterLoader(
        AssetLoader<JsonAsset>::Decoding("JsonAsset", {"json", "prefab", "atlas"}, [](const AssetFile& f) {
            auto asset = std::make_shared<JsonAsset>();
            try {
                asset->json = nlohmann::json::parse(WithoutBom(f.text()));
            } catch (const nlohmann::json::exception& e) {
                LogLine(LogSeverity::Warning, "RES: '" + f.entry.path + "' is not valid JSON: " + e.what());
                // Typed, not nullptr: both returns of the lambda must deduce the same type.
                return std::shared_ptr<JsonAsset>();
            }
            return asset;
        }));
}

}  // namespace engine
