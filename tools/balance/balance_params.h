#pragma once
// The balance of the game: every number the generator turns into the economic, role level and firework
// effect tables. Change a value here, run the generator (see balance_gen.cpp) and commit both.
//
// Money model. Kind k at level n:
//   cost(k, n)    = unlockCost(k) * kCostGrowth^(n - 1)
//   revenue(k, n) = unlockCost(k) / payback(k) * kRevenueGrowth^(n - 1) * kMilestoneBoost^floor(n / 20)
// Revenue is money per second (an explosion pays revenue * FireStep). Revenue grows a little slower than
// cost, so each level pays back a little later than the one before; every 20th level (the end of a
// block on the firework card) doubles the revenue. All values are rounded to kSignificantDigits.
//
// Progression. Kind 0 is the player's hand-launched firework; kinds 0-2 are owned from the start (locked,
// unlocked with money); the others are found in letters, in table order, one every kDiscoverEvery role
// levels from level 2 on, and may be unlocked from the level where they are found. The experience needed
// to leave role level L is kExpFirst * kExpGrowth^(L - 1): the same pace as the unlock costs, so each
// role level up comes with money for the kind found there.

#include <array>
#include <cstdint>

namespace Balance {

// A growth factor as an exact fraction, so regeneration gives the same digits everywhere.
struct Ratio {
    std::uint32_t num;
    std::uint32_t den;
    double Value() const { return static_cast<double>(num) / den; }
};

inline constexpr int kLevels = 160;                  // levels of every kind (8 blocks of 20)
inline constexpr Ratio kCostGrowth{12, 5};           // each level costs 2.4x the one before
inline constexpr Ratio kRevenueGrowth{223, 100};     // and earns 2.23x the one before
inline constexpr std::uint32_t kMilestoneBoost = 2;  // revenue x2 at levels 20, 40, ...
inline constexpr int kMilestoneEvery = 20;
inline constexpr std::uint32_t kFoundUnlockStep = 300;  // each found kind unlocks at 300x the previous
inline constexpr int kFirstPayback = 60;                // seconds a first found kind's level 1 pays back
inline constexpr int kLastPayback = 300;                // ... and the last one's
inline constexpr int kSignificantDigits = 3;

inline constexpr int kRoleLevels = 50;
inline constexpr int kDiscoverEvery = 2;  // role levels between found kinds
inline constexpr int kFirstDiscoverLevel = 2;
inline constexpr std::uint64_t kExpFirst = 100000;  // experience to leave role level 1
inline constexpr Ratio kExpGrowth{1732, 100};       // ~sqrt(300): two levels per found kind

// How a kind's look changes with its level, besides the shared growth below.
enum class Signature {
    LifeConstant,  // lifeTime "1|v": one lifetime, growing
    LifeRandom,    // lifeTime "3|a|b": a random lifetime range, growing
    Trails,        // trailsLifetime: longer trails
    Count,         // count: one more emission burst every 40 levels
    Shape,         // shapeScale "x|y": a wider (or flatter) burst
    Spherize,      // SphDirc: bursts grow rounder
};

struct KindParams {
    const char* name;      // unique; no "_", ",", ":", "|", "@", braces or quotes; never inside another
    int fireStep;          // seconds between automatic launches (for the hand firework: pay per hit)
    std::uint64_t unlock;  // unlock cost of the kinds owned from the start (0: found kinds, see above)
    int payback;           // seconds level 1 pays back (0: found kinds, see above)
    int discoverPercent;   // base chance per letter once findable (found kinds)
    // Level 1 look of the main burst node "<name>_burst".
    int particles;
    float size;
    bool constantSize;
    float speed;
    float radius;  // blast radius, world units
    float damage;  // blast damage per hit, before the cloud's thickness
    Signature signature;
    float signatureFrom;  // at level 1 (lifetime, trail seconds, shape x, spherize amount)
    float signatureTo;    // at the last level
};

// In economic-table order: the hand firework, the other starting kinds, then the found kinds in the
// order they are found.
inline constexpr std::array<KindParams, 23> kKinds = {{
    {"Ember", 2, 10, 5, 0, 40, 0.35f, true, 7.0f, 1.8f, 1.0f, Signature::LifeConstant, 0.9f, 1.3f},
    {"Peony", 2, 40, 20, 0, 80, 0.30f, false, 8.0f, 2.0f, 0.8f, Signature::LifeRandom, 1.2f, 1.8f},
    {"Willow", 3, 1000, 30, 0, 70, 0.25f, false, 5.0f, 2.2f, 0.7f, Signature::Trails, 0.8f, 1.6f},
    {"Comet", 3, 0, 0, 40, 50, 0.40f, false, 10.0f, 1.6f, 1.2f, Signature::Trails, 0.3f, 0.7f},
    {"Palm", 4, 0, 0, 40, 60, 0.35f, false, 9.0f, 2.4f, 0.8f, Signature::Count, 1.0f, 5.0f},
    {"Dahlia", 3, 0, 0, 35, 90, 0.28f, false, 8.5f, 2.3f, 0.8f, Signature::LifeRandom, 1.0f, 1.5f},
    {"Crossette", 4, 0, 0, 35, 60, 0.30f, false, 11.0f, 2.0f, 1.0f, Signature::Spherize, 0.2f, 0.8f},
    {"Strobe", 2, 0, 0, 35, 100, 0.20f, true, 7.0f, 1.8f, 0.9f, Signature::LifeConstant, 0.6f, 1.0f},
    {"Kamuro", 5, 0, 0, 30, 120, 0.30f, false, 6.0f, 2.8f, 0.7f, Signature::Trails, 1.0f, 2.0f},
    {"Brocade", 4, 0, 0, 30, 110, 0.32f, false, 7.5f, 2.6f, 0.8f, Signature::Shape, 1.0f, 1.6f},
    {"Crackle", 3, 0, 0, 30, 140, 0.18f, false, 9.5f, 2.2f, 1.1f, Signature::Count, 1.0f, 5.0f},
    {"Horsetail", 5, 0, 0, 30, 80, 0.30f, false, 4.5f, 2.4f, 0.9f, Signature::Trails, 1.2f, 2.2f},
    {"Halo", 4, 0, 0, 30, 100, 0.26f, false, 9.0f, 2.7f, 0.8f, Signature::Shape, 1.2f, 1.8f},
    {"Aurora", 6, 0, 0, 25, 130, 0.34f, false, 6.5f, 3.0f, 0.8f, Signature::Spherize, 0.1f, 0.6f},
    {"Pistil", 3, 0, 0, 25, 120, 0.30f, false, 8.0f, 2.5f, 1.0f, Signature::LifeRandom, 1.1f, 1.7f},
    {"Glitter", 2, 0, 0, 25, 160, 0.15f, false, 7.0f, 2.2f, 1.0f, Signature::Count, 1.0f, 5.0f},
    {"Meteor", 5, 0, 0, 25, 70, 0.45f, false, 12.0f, 2.6f, 1.3f, Signature::Trails, 0.5f, 1.0f},
    {"Nebula", 6, 0, 0, 20, 150, 0.40f, false, 5.5f, 3.2f, 0.8f, Signature::Shape, 1.1f, 1.9f},
    {"Lantern", 4, 0, 0, 20, 90, 0.50f, true, 5.0f, 2.8f, 1.0f, Signature::LifeConstant, 1.6f, 2.4f},
    {"Cascade", 5, 0, 0, 20, 140, 0.28f, false, 6.0f, 3.0f, 0.9f, Signature::Trails, 1.4f, 2.6f},
    {"Tourbillon", 3, 0, 0, 20, 100, 0.30f, false, 10.0f, 2.8f, 1.1f, Signature::Spherize, 0.3f, 0.9f},
    {"Starfall", 6, 0, 0, 20, 170, 0.22f, false, 7.5f, 3.3f, 1.0f, Signature::Count, 1.0f, 5.0f},
    {"Crown", 6, 0, 0, 20, 180, 0.36f, false, 8.0f, 3.5f, 1.1f, Signature::Shape, 1.3f, 2.0f},
}};
inline constexpr int kStartingKinds = 3;

// Shared look growth from level 1 to the last level (linear): particles x2.5, size x1.6, speed x1.3,
// blast radius x1.8, blast damage x5. The echo node "<name>_echo" joins the burst from level 20 on.
inline constexpr float kParticleGrowth = 1.5f;
inline constexpr float kSizeGrowth = 0.6f;
inline constexpr float kSpeedGrowth = 0.3f;
inline constexpr float kRadiusGrowth = 0.8f;
inline constexpr float kDamageGrowth = 4.0f;
inline constexpr int kEchoFromLevel = 20;

// Cloud waves per role level L (1-based), see RoleLevelClouds in balance_tables.cpp: L1 one thin cloud
// in the middle slot; then more, larger and thicker clouds over the slots 1-6.
inline constexpr int kCloudSlots = 6;
inline constexpr int kFirstLevelSlot = 3;

}  // namespace Balance
