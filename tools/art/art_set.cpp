/*
 * Builds the whole set of pictures in memory first and leaves writing them to disk as a separate
 * step. Each picture travels with its relative path and PNG options, so writing and lookup need
 * nothing but the finished list.
 */
#include "tools/art/art_set.h"

#include "tools/art/cloud_art.h"
#include "tools/art/particle_art.h"
#include "tools/art/rng.h"
#include "tools/art/sky_art.h"
#include "tools/art/water_art.h"

namespace art {

std::vector<ArtPicture> MakeArtSet(const ArtOptions& options) {
    std::vector<ArtPicture> pictures;
    // Counts up once per Srgb picture: with six clouds they get 1 to 6, the sky 7 and the water 8.
    // Data pictures pass 0 instead, so reordering the Srgb ones changes their values.
    uint32_t salt = 0;
    for (const CloudSpec& params : CloudSpecs(options.seed)) {
        pictures.push_back({"Textures/Clouds/" + params.name + ".png",
                            MakeCloud(params, options.scale),
                            {4, PngEncoding::Srgb, ++salt}});
    }
    SkySpec sky;
    sky.seed = SubSeed(options.seed, 200);
    pictures.push_back(
        {"Textures/Sky/night_sky.png", MakeNightSky(sky, options.scale), {3, PngEncoding::Srgb, ++salt}});
    WaterSpec water;
    water.seed = SubSeed(options.seed, 300);
    pictures.push_back(
        {"Textures/Water/water.png", MakeWater(water, options.scale), {3, PngEncoding::Srgb, ++salt}});
    // Shares the water spec, and so its seed, with the colour picture above.
    pictures.push_back({"Textures/Water/water_ripple.png",
                        MakeWaterRipple(water, options.scale),
                        {3, PngEncoding::Data, 0}});
    // Sprites stay pure white (no dither) so the particle colour alone tints them.
    for (const ParticleSpec& params : ParticleSpecs(SubSeed(options.seed, 400))) {
        pictures.push_back({"Textures/Particles/" + params.name + ".png",
                            MakeParticle(params, options.scale),
                            {4, PngEncoding::Data, 0}});
    }
    return pictures;
}

bool WriteArtSet(const std::filesystem::path& assetsDir, const std::vector<ArtPicture>& pictures,
                 std::string* error) {
    for (const ArtPicture& picture : pictures) {
        // Stops at the first failure; files already written stay on disk.
        if (!WritePng(assetsDir / picture.relativePath, picture.image, picture.png, error)) {
            return false;
        }
    }
    return true;
}

const ArtPicture* FindPicture(const std::vector<ArtPicture>& pictures, const std::string& relativePath) {
    for (const ArtPicture& picture : pictures) {
        if (picture.relativePath == relativePath) {
            // Points into the caller's vector, so it dangles once that vector reallocates or is
            // destroyed.
            return &picture;
        }
    }
    return nullptr;
}

}  // namespace art
