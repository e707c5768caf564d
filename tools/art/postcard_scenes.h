#pragma once
// The painters of the postcard scenes (postcard_art.h lists them), split over three files by theme.

#include "tools/art/postcard_paint.h"

namespace art::scenes {

// Harbour and coast by day and dusk (postcard_scenes_coast.cpp).
void HarbourAtDusk(Canvas& c);
void LighthouseBeam(Canvas& c);
void MorningMarket(Canvas& c);
void CliffPath(Canvas& c);
void TidePools(Canvas& c);
void StoneBridge(Canvas& c);
void NightFerry(Canvas& c);
void RooftopsAfterRain(Canvas& c);

// Weather and seasons (postcard_scenes_weather.cpp).
void SeaFog(Canvas& c);
void SummerStorm(Canvas& c);
void HarvestMoon(Canvas& c);
void TeaHouseWindow(Canvas& c);
void SandDunes(Canvas& c);
void FishermensChapel(Canvas& c);
void WorkshopYard(Canvas& c);
void KitesOnSunday(Canvas& c);

// Nights of the festival (postcard_scenes_night.cpp).
void MidnightPromenade(Canvas& c);
void WinterStars(Canvas& c);
void SnowOnThePier(Canvas& c);
void DawnFromTheWindow(Canvas& c);
void OrchardInBlossom(Canvas& c);
void IslandOfSeabirds(Canvas& c);
void RailwayBridge(Canvas& c);
void BayOnTheLastNight(Canvas& c);

}  // namespace art::scenes
