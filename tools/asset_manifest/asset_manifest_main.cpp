// asset_manifest <assets folder> <output file>
// Lists the assets folder by the resource system's rules (engine/resources/asset_manifest.h) and writes
// the manifest, only when its content changed so that nothing downstream rebuilds for nothing. A
// missing folder gives an empty manifest (a checkout without generated assets still builds).
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/resources/asset_manifest.h"

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: asset_manifest <assets folder> <output file>\n");
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    const std::filesystem::path output = argv[2];
    std::error_code ec;
    engine::AssetManifest manifest;
    if (std::filesystem::is_directory(folder, ec)) {
        manifest = engine::AssetManifest::Scan(folder);
    } else {
        std::fprintf(stderr, "asset_manifest: no folder '%s'; writing an empty manifest\n", folder.c_str());
    }
    const std::string text = manifest.ToJson();
    {
        std::ifstream old(output, std::ios::binary);
        std::ostringstream previous;
        previous << old.rdbuf();
        if (old && previous.str() == text) {
            return 0;
        }
    }
    std::filesystem::create_directories(output.parent_path(), ec);
    const std::filesystem::path temporary = output.string() + ".tmp";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "asset_manifest: cannot write '%s'\n", temporary.c_str());
            return 1;
        }
    }
    std::filesystem::rename(temporary, output, ec);
    if (ec) {
        std::fprintf(stderr, "asset_manifest: cannot write '%s': %s\n", output.c_str(), ec.message().c_str());
        return 1;
    }
    return 0;
}
