#pragma once
// Loaders: how a file of the manifest becomes an asset of a C++ type. The resource system keeps one
// loader per type (Resources::RegisterLoader); the engine registers bytes, text, JSON, sprite atlases
// and prefabs, and other modules add theirs (the GL layer its textures and shaders, audio its clips).
//
//   resources.RegisterLoader(engine::AssetLoader<Texture2D>::Staged<Image>(
//       "Texture2D", {"texture"},
//       [](const engine::AssetFile& f) { return DecodePng(f.bytes); },              // loading thread
//       [&gfx](Image& image, const engine::AssetEntry&, engine::Resources&) {        // main thread
//           return Texture2D::Create(gfx, image); }));
//
// Contracts:
// - `decode` turns the file's bytes into the asset (or into what `finish` needs). For asynchronous
//   loads it runs on the loading thread: it must not touch the scene, GL or the Resources object, and
//   must be safe to run beside the main thread. It returns null (after logging why) on bad data.
// - `finish`, when given, runs on the main thread and makes the asset from decode's result; it may
//   load other assets through the Resources it is given. Without it, decode's result is the asset.
// - `kinds` lists the manifest kinds (asset_path.h) the loader reads; empty means every kind.
// - Exceptions escaping either step are caught and logged; the load gives null.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/resources/asset_manifest.h"

namespace engine {

class Resources;

struct AssetFile {
    const AssetEntry& entry;
    std::vector<std::uint8_t> bytes;

    std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

template <class T>
struct AssetLoader {
    std::string name;  // for log lines: "Texture2D"
    std::vector<std::string> kinds;
    std::function<std::shared_ptr<void>(const AssetFile&)> decode;
    std::function<std::shared_ptr<T>(std::shared_ptr<void>, const AssetEntry&, Resources&)> finish;

    // A loader whose decode step makes the asset.
    static AssetLoader Decoding(std::string name, std::vector<std::string> kinds,
                                std::function<std::shared_ptr<T>(const AssetFile&)> decode) {
        AssetLoader loader{std::move(name), std::move(kinds), {}, {}};
        loader.decode = [d = std::move(decode)](const AssetFile& f) -> std::shared_ptr<void> { return d(f); };
        return loader;
    }

    // A loader that decodes to D (loading thread) and then makes the asset from it (main thread).
    template <class D>
    static AssetLoader Staged(std::string name, std::vector<std::string> kinds,
                              std::function<std::shared_ptr<D>(const AssetFile&)> decode,
                              std::function<std::shared_ptr<T>(D&, const AssetEntry&, Resources&)> finish) {
        AssetLoader loader{std::move(name), std::move(kinds), {}, {}};
        loader.decode = [d = std::move(decode)](const AssetFile& f) -> std::shared_ptr<void> { return d(f); };
        loader.finish = [f = std::move(finish)](const std::shared_ptr<void>& decoded, const AssetEntry& entry,
                                                Resources& resources) {
            return f(*static_cast<D*>(decoded.get()), entry, resources);
        };
        return loader;
    }
};

}  // namespace engine
