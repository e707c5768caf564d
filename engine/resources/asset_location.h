#pragma once
// Where the assets are: the folder that holds the files and the manifest that lists them.
//
// Chosen in this order:
//   1. SetAssetLocation (an app option or a test);
//   2. the environment variable FW_ASSETS_DIR: that folder, with the "asset_manifest.json" inside it;
//   3. the build: the source tree's assets/ folder with the manifest the build wrote beside the
//      build tree (compile definitions of engine_resources).
// A location whose manifest file is missing is listed at start-up by AssetManifest::Scan instead
// (logged), so a folder handed over without a manifest still works.
//
// Thread-safe.

#include <filesystem>

namespace engine {

struct AssetLocation {
    std::filesystem::path folder;
    std::filesystem::path manifest;  // empty: "asset_manifest.json" in the folder
};

// Uses `location` from now on (for resource systems created afterwards); an empty folder restores the
// default order above. A relative folder is taken relative to the current directory, now.
void SetAssetLocation(const AssetLocation& location);

// The location in use, by the order above.
AssetLocation CurrentAssetLocation();

}  // namespace engine
