/*
 * Applies one setting, given as text in a FireworkEffectDetail, to a particle system.
 * SetParticleSystemData groups the effect types by the form of value they need, runs the matching
 * parser once and then writes the result to the right module. The parsers report bad text as an
 * empty optional, which is logged and leaves the system unchanged. Two effect types write to a
 * FireworkExploder on the same object instead of to a particle module.
 */
#include "game/fireworks/particle_system_helper.h"

#include <charconv>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/particles/particle_system.h"
#include "framework/log/debuger.h"
#include "game/fireworks/firework_exploder.h"

namespace {

std::string_view Trimmed(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r\n");
    if (first == std::string_view::npos) {
        return {};
    }
    // This search cannot fail, because a non-blank character was already found above.
    const auto last = text.find_last_not_of(" \t\r\n");
    return text.substr(first, last - first + 1);
}

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
        if (lower(a[i]) != lower(b[i])) {
            return false;
        }
    }
    return true;
}

// The value's text; a missing value reads as "0".
std::string_view TextOf(const FireworkEffectDetail& data) {
    // The view borrows the text, so it must not outlive data. The "0" fallback means a missing
    // value switches Active off and sets numeric types to 0, but fails for the pair types, which
    // need a comma.
    return data.EffectValue ? std::string_view(*data.EffectValue) : std::string_view("0");
}

void LogBadValue(const FireworkEffectDetail& data, std::string_view expected) {
    Debuger::LogError("SetParticleSystemData: skipped, ", expected, " expected; node = ", data.NodeName,
                      ", type = ", static_cast<int>(data.EffectType), ", EffectValue = ", TextOf(data));
}

// Adds the component on first use, so a range and a damage setting applied in either order reach
// the same exploder.
FireworkExploder& ExploderOf(engine::ParticleSystem& ps) {
    return *ps.gameObject()->GetOrAddComponent<FireworkExploder>();
}

}  // namespace

std::optional<int> ParticleSystemHelper::ParseInt(std::string_view text) {
    text = Trimmed(text);
    // from_chars accepts a leading minus but not a plus, so "+5" needs its sign removed.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The end check rejects text that is only partly a number: "12abc" and "1.5" both stop at the
    // third or second character and fail. A value too large for int sets error instead of
    // wrapping.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<float> ParticleSystemHelper::ParseFloat(std::string_view text) {
    text = Trimmed(text);
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
    }
    float value = 0.0f;
    // from_chars never looks at the locale: "1.5" is one and a half everywhere.
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also reads "inf" and "nan" as valid floats, so isfinite is needed to keep them
    // out.
    if (text.empty() || error != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<bool> ParticleSystemHelper::ParseBool(std::string_view text) {
    text = Trimmed(text);
    if (text == "0" || EqualsIgnoreCase(text, "false")) {
        return false;
    }
    if (text == "1" || EqualsIgnoreCase(text, "true")) {
        return true;
    }
    return std::nullopt;
}

std::optional<glm::vec2> ParticleSystemHelper::ParseTwoFloats(std::string_view text) {
    const auto comma = text.find(',');
    if (comma == std::string_view::npos) {
        return std::nullopt;
    }
    std::string_view second = text.substr(comma + 1);
    // Cuts off anything after a second comma: for "1,2,3" second goes from "2,3" to "2", giving
    // (1, 2). Without another comma, find returns npos and substr keeps the whole rest.
    second = second.substr(0, second.find(','));
    const auto a = ParseFloat(text.substr(0, comma));
    const auto b = ParseFloat(second);
    if (!a || !b) {
        return std::nullopt;
    }
    return glm::vec2(*a, *b);
}

void ParticleSystemHelper::SetParticleSystemData(engine::ParticleSystem& ps,
                                                 const FireworkEffectDetail& data) {
    const std::string_view text = TextOf(data);
    switch (data.EffectType) {
        case FireEffectType::Active: {
            const auto active = ParseBool(text);
            if (!active) {
                Debuger::LogError("EffectValue.ToString().ToBool() : failed! EffectValue = ", text);
                return;
            }
            ps.SetPlayable(*active);
            return;
        }
        case FireEffectType::Main_MaxParticles:
        case FireEffectType::Emission_Bursts_Count: {
            const auto value = ParseInt(text);
            if (!value) {
                LogBadValue(data, "an integer");
                return;
            }
            if (data.EffectType == FireEffectType::Main_MaxParticles) {
                ps.main().maxParticles = *value;
            } else {
                ps.emission().SetBurstCount(*value);
            }
            return;
        }
        case FireEffectType::Main_StartSize:
        case FireEffectType::Main_StartSpeed:
        case FireEffectType::Main_StartLifeTime:
        case FireEffectType::Trails_Lifetime:
        case FireEffectType::Shape_SpherizeDirection:
        case FireEffectType::BoomRange:
        case FireEffectType::BoomPenetration: {
            const auto value = ParseFloat(text);
            if (!value) {
                LogBadValue(data, "a number");
                return;
            }
            // The outer labels let seven types in and six are named here, so default stands for
            // BoomPenetration. A type added to the outer list without its own case here would be
            // written to explosionDamage.
            switch (data.EffectType) {
                case FireEffectType::Main_StartSize:
                    ps.main().startSize = *value;
                    break;
                case FireEffectType::Main_StartSpeed:
                    ps.main().startSpeed = *value;
                    break;
                case FireEffectType::Main_StartLifeTime:
                    ps.main().startLifetime = *value;
                    break;
                case FireEffectType::Trails_Lifetime:
                    ps.trails().lifetime = *value;
                    break;
                case FireEffectType::Shape_SpherizeDirection:
                    ps.shape().sphericalDirectionAmount = *value;
                    break;
                case FireEffectType::BoomRange:
                    ExploderOf(ps).explosionRadius = *value;
                    break;
                default:
                    ExploderOf(ps).explosionDamage = *value;
                    break;
            }
            return;
        }
        case FireEffectType::Main_StartSize_Random:
        case FireEffectType::Main_StartLifeTime_Random:
        case FireEffectType::Shape_Scale: {
            const auto pair = ParseTwoFloats(text);
            if (!pair) {
                LogBadValue(data, "two numbers \"a,b\"");
                return;
            }
            // For size and lifetime the pair becomes the two bounds of a MinMaxCurve, replacing a
            // constant or curve set before. For Shape_Scale it is x and y, and z keeps its value.
            if (data.EffectType == FireEffectType::Main_StartSize_Random) {
                ps.main().startSize = engine::MinMaxCurve(pair->x, pair->y);
            } else if (data.EffectType == FireEffectType::Main_StartLifeTime_Random) {
                ps.main().startLifetime = engine::MinMaxCurve(pair->x, pair->y);
            } else {
                ps.shape().scale.x = pair->x;
                ps.shape().scale.y = pair->y;
            }
            return;
        }
        case FireEffectType::Null:
            return;
    }
}
