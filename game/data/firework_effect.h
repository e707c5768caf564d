#pragma once
// The firework effect table: per firework level, the particle settings of the fireworks' nodes.
//
// Table shape: {"fireworkEffect": [row, ...]}. Each row starts with the cell "e_level" (the level the
// row belongs to, an int); every other cell's key is node "@" effect key, where the node is a particle
// node of a firework's launcher and the firework is the node up to its first "_". Values:
//   maxPart, count: int       startSpd, trailsLifetime, SphDirc: float       active: bool, 0 or 1
//   startSize, lifeTime: "1|v" (a constant) or "3|a|b" (random between a and b)
//   shapeScale: "x|y"         blastAtt: "radius|damage" (gives a BoomRange and a BoomPenetration detail)
// Several rows may carry the same level; their details are appended in reading order.

#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "game/data/table_parse.h"

enum class FireEffectType {
    Null = 0,  // changes nothing
    Active = 1,
    Main_MaxParticles = 2,
    Main_StartSize = 3,
    Main_StartSize_Random = 4,
    Main_StartSpeed = 5,
    Main_StartLifeTime = 6,
    Main_StartLifeTime_Random = 7,
    Trails_Lifetime = 8,
    Emission_Bursts_Count = 9,
    Shape_Scale = 10,
    Shape_SpherizeDirection = 11,
    BoomRange = 12,
    BoomPenetration = 13,
};

struct FireworkEffectDetail {
    FireEffectType EffectType = FireEffectType::Null;
    // The value in its text form: a number, "a,b" for the two-number settings, or absent.
    std::optional<std::string> EffectValue;
    std::string NodeName;
    std::string FireName;

    bool operator==(const FireworkEffectDetail&) const = default;
};

class FireworkEffect {
public:
    // Level -> its details in reading order.
    std::unordered_map<int, std::vector<FireworkEffectDetail>> mFireEffects;

    // Appends to level `lv`'s list; ignored once the game has been entered (EnterGameFlag).
    void Add(int lv, FireworkEffectDetail detail);

    // The details of level `lv` whose FireName is `name`, in reading order, or nothing when there are
    // none. When level `lv` has no list at all, logs the error "no lv named: " and the level.
    // `isInit` is not used.
    std::optional<std::vector<FireworkEffectDetail>> GetLvFireEffect(int lv, std::string_view name,
                                                                     bool isInit = false) const;

    // Effect key and mode to type: "maxPart" -> Main_MaxParticles; "startSize" -> Main_StartSize for
    // mode 1, else Main_StartSize_Random; "startSpd" -> Main_StartSpeed; "active" -> Active; "lifeTime"
    // -> Main_StartLifeTime for mode 1, else Main_StartLifeTime_Random; "trailsLifetime" ->
    // Trails_Lifetime; "count" -> Emission_Bursts_Count; "blastAtt" -> BoomRange (1), BoomPenetration
    // (2), Null (other); "shapeScale" -> Shape_Scale; "SphDirc" -> Shape_SpherizeDirection. Keys are
    // compared exactly; any other key gives nothing.
    static std::optional<FireEffectType> GetFireEffectType(std::string_view str, int type);
};

// Parses the effect table's bytes. An unknown effect key logs "Get FireworkEffect Error: " with the
// node and the key, and keeps a Null detail. Any other cell that cannot be read logs "Parse
// fireworkEffect error: " with the row's text, ", row = ", the row index, ", col = " and the cell
// index, and ends the parse: the result holds what was read before and is incomplete.
TableParse<FireworkEffect> ParseFireworkEffectTable(std::string_view bytes);
