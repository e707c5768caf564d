#include "tools/art/art_set.h"

#include "tools/art/cloud_art.h"
#include "tools/art/rng.h"

namespace art {

std::vector<ArtPicture> MakeArtSet(const ArtOptions& options) {
    std::vector<ArtPicture> pictures;
    uint32_t salt = 0;
    for (const CloudSpec& spec : CloudSpecs(options.seed)) {
        pictures.push_back({"Textures/Clouds/" + spec.name + ".png",
                            MakeCloud(spec, options.scale),
                            {4, PngEncoding::Srgb, ++salt}});
    }
    return pictures;
}

bool WriteArtSet(const std::filesystem::path& assetsDir, const std::vector<ArtPicture>& pictures,
                 std::string* error) {
    for (const ArtPicture& picture : pictures) {
        if (!WritePng(assetsDir / picture.relativePath, picture.image, picture.png, error)) {
            return false;
        }
    }
    return true;
}

const ArtPicture* FindPicture(const std::vector<ArtPicture>& pictures, const std::string& relativePath) {
    for (const ArtPicture& picture : pictures) {
        if (picture.relativePath == relativePath) {
            return &picture;
        }
    }
    return nullptr;
}

}  // namespace art
