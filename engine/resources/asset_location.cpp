/*
 * Keeps one process-wide asset location and works out the one in use on request. A set location is
 * made absolute when stored, so a later change of the current directory does not move it. While
 * none is set, each call looks at the environment and then the build defaults.
 */
#include "engine/resources/asset_location.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

#include "engine/resources/asset_manifest.h"

namespace engine {
namespace {

std::mutex gMutex;
AssetLocation gLocation;

std::filesystem::path Absolute(const std::filesystem::path& path) {
    std::error_code ec;
    auto absolute = std::filesystem::absolute(path, ec);
    return ec ? path : absolute;
}

}  // namespace

void SetAssetLocation(const AssetLocation& location) {
    std::lock_guard lock(gMutex);
    if (location.folder.empty()) {
        gLocation = {};
        return;
    }
    gLocation = {Absolute(location.folder),
                 location.manifest.empty() ? std::filesystem::path{} : Absolute(location.manifest)};
}

AssetLocation CurrentAssetLocation() {
    AssetLocation location;
    {
        std::lock_guard lock(gMutex);
        location = gLocation;
    }
    if (location.folder.empty()) {
        if (const char* env = std::getenv("FW_ASSETS_DIR"); env != nullptr && *env != '\0') {
            location.folder = Absolute(env);
        } else {
            location.folder = FW_DEFAULT_ASSETS_DIR;
            location.manifest = FW_DEFAULT_ASSET_MANIFEST;
        }
    }
    // This covers a folder set without a manifest and one from the environment. Clearing gLocation
    // clears its manifest too, so an old manifest is not paired with the environment's folder.
    if (location.manifest.empty()) {
        location.manifest = location.folder / kAssetManifestFileName;
    }
    return location;
}

}  // namespace engine
