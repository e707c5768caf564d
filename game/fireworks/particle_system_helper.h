#pragma once
// ParticleSystemHelper: applies one effect detail of a firework level (game/data/firework_effect.h) to
// one particle node: its playable tag, a setting of its particle system, or the blast of its exploder.
//
// Value texts are read in the invariant form ("." as decimal point, no group separators, whatever the
// device's locale). A missing text reads as 0. Booleans are "0"/"1" or true/false in any letter case.
// Two-number values ("a,b") take the first two parts split at ','; further parts are ignored.
//
// Failure handling: an Active value that is not a boolean logs
// "EffectValue.ToString().ToBool() : failed! EffectValue = <text>" and leaves the tag; any other value
// that is not a number of its kind (or a two-number text with fewer than two parts) logs one error line
// naming the node and the text and skips that detail only. Types outside 1..13 change nothing.
//
// Main thread only.

#include <optional>
#include <string>
#include <string_view>

#include <glm/vec2.hpp>

#include "game/data/firework_effect.h"

namespace engine {
class ParticleSystem;
}

class ParticleSystemHelper {
public:
    static void SetParticleSystemData(engine::ParticleSystem& ps, const FireworkEffectDetail& data);

    // The value readers, exposed for tests. Nothing for a text that is not of the kind.
    static std::optional<int> ParseInt(std::string_view text);
    static std::optional<float> ParseFloat(std::string_view text);
    static std::optional<bool> ParseBool(std::string_view text);
    static std::optional<glm::vec2> ParseTwoFloats(std::string_view text);
};
