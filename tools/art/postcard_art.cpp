/*
 * Turns a postcard number into a picture or a title through one table of names and paint
 * functions. MakePostcard gives the chosen function a fresh canvas to paint on and returns the
 * finished image. PostcardScene reads the title from the same entry, so the two cannot drift
 * apart.
 */
#include "tools/art/postcard_art.h"

#include <array>

#include "tools/art/postcard_paint.h"
#include "tools/art/postcard_scenes.h"
#include "tools/art/rng.h"

namespace art {
namespace {

struct Scene {
    const char* title;
    void (*paint)(Canvas&);
};

// Entry 0 is postcard 1, so the order here is the numbering. A missing row would still compile and
// leave a null paint pointer at the end.
constexpr std::array<Scene, kPostcardCount> kScenes{{
    {"harbour at dusk", scenes::HarbourAtDusk},
    {"lighthouse beam", scenes::LighthouseBeam},
    {"morning market", scenes::MorningMarket},
    {"cliff path", scenes::CliffPath},
    {"tide pools", scenes::TidePools},
    {"old stone bridge", scenes::StoneBridge},
    {"night ferry", scenes::NightFerry},
    {"rooftops after rain", scenes::RooftopsAfterRain},
    {"sea fog", scenes::SeaFog},
    {"summer storm", scenes::SummerStorm},
    {"harvest moon", scenes::HarvestMoon},
    {"tea house window", scenes::TeaHouseWindow},
    {"sand dunes", scenes::SandDunes},
    {"fishermen's chapel", scenes::FishermensChapel},
    {"workshop yard", scenes::WorkshopYard},
    {"kites on Sunday", scenes::KitesOnSunday},
    {"midnight promenade", scenes::MidnightPromenade},
    {"winter stars", scenes::WinterStars},
    {"snow on the pier", scenes::SnowOnThePier},
    {"dawn from a window", scenes::DawnFromTheWindow},
    {"orchard in blossom", scenes::OrchardInBlossom},
    {"island of seabirds", scenes::IslandOfSeabirds},
    {"railway bridge", scenes::RailwayBridge},
    {"the bay's last night", scenes::BayOnTheLastNight},
}};

}  // namespace

Image MakePostcard(int number, uint64_t seed, float scale) {
    if (number < 1 || number > kPostcardCount) {
        return {};
    }
    // Each number gets its own seed, so changing one scene's random draws leaves the other cards
    // alone.
    Canvas canvas(scale, SubSeed(seed, static_cast<uint64_t>(number)));
    kScenes[static_cast<size_t>(number - 1)].paint(canvas);
    return canvas.Finish();
}

std::string PostcardScene(int number) {
    if (number < 1 || number > kPostcardCount) {
        return {};
    }
    return kScenes[static_cast<size_t>(number - 1)].title;
}

}  // namespace art
