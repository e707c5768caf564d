/*
 * Converts JSON values to floats, colours, rotations and animation curves for prefab fields. Each
 * function returns false when the value has the wrong shape and writes its output only on success,
 * so a refused value changes nothing. Nothing is logged here; that is left to the caller.
 */
#include "engine/resources/prefab_fields.h"

#include <cmath>
#include <limits>

namespace engine::detail {

bool ReadFloats(const nlohmann::json& v, float* out, std::size_t count) {
    if (!v.is_array() || v.size() != count) {
        return false;
    }
    for (std::size_t i = 0; i < count; ++i) {
        if (!v[i].is_number()) {
            return false;
        }
    }
    // A second pass, so a bad element late in the array cannot leave `out` half written.
    for (std::size_t i = 0; i < count; ++i) {
        out[i] = v[i].get<float>();
    }
    return true;
}

// `v` must already be a string, as get throws on other types. Takes #RRGGBB or #RRGGBBAA, with
// alpha 1 when absent: "#FF8000" gives about (1, 0.502, 0, 1).
bool ReadColour(const nlohmann::json& v, glm::vec4& out) {
    const std::string text = v.get<std::string>();
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#') {
        return false;
    }
    float channels[4] = {0.0f, 0.0f, 0.0f, 1.0f};
    for (std::size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
        int value = 0;
        for (std::size_t j = i; j < i + 2; ++j) {
            const char ch = text[j];
            const int digit = ch >= '0' && ch <= '9'   ? ch - '0'
                              : ch >= 'a' && ch <= 'f' ? ch - 'a' + 10
                              : ch >= 'A' && ch <= 'F' ? ch - 'A' + 10
                                                       : -1;
            if (digit < 0) {
                return false;
            }
            value = value * 16 + digit;
        }
        channels[c] = static_cast<float>(value) / 255.0f;
    }
    out = glm::vec4(channels[0], channels[1], channels[2], channels[3]);
    return true;
}

// Accepts a number (a turn about z), four numbers (a quaternion as x, y, z, w) or three (Euler
// angles, through EulerToQuat).
bool ReadRotation(const nlohmann::json& v, glm::quat& out) {
    if (v.is_number()) {
        out = Transform::EulerToQuat(glm::vec3(0.0f, 0.0f, v.get<float>()));
        return true;
    }
    glm::vec4 q;
    if (v.is_array() && v.size() == 4 && ReadFloats(v, &q.x, 4)) {
        // The file has w last, the glm constructor takes it first. Dividing by the length below
        // lets unnormalised input pass: [0, 0, 2, 2] becomes about (0, 0, 0.707, 0.707).
        const glm::quat raw(q.w, q.x, q.y, q.z);
        const float length = glm::length(raw);
        // The negated test also catches NaN, and a near-zero quaternion has no direction to keep.
        if (!(length > 1e-6f) || !std::isfinite(length)) {
            return false;
        }
        out = raw / length;
        return true;
    }
    glm::vec3 euler;
    if (!ReadFloats(v, &euler.x, 3)) {
        return false;
    }
    out = Transform::EulerToQuat(euler);
    return true;
}

namespace {

// Null and "step" both become infinity, which stands for a stepped tangent.
bool ReadTangent(const nlohmann::json& v, float& out) {
    if (v.is_null() || (v.is_string() && v.get<std::string>() == "step")) {
        out = std::numeric_limits<float>::infinity();
        return true;
    }
    if (!v.is_number()) {
        return false;
    }
    out = v.get<float>();
    return true;
}

}  // namespace

bool ReadCurve(const nlohmann::json& v, AnimationCurve& out) {
    if (!v.is_array()) {
        return false;
    }
    std::vector<Keyframe> keys;
    for (const nlohmann::json& k : v) {
        Keyframe key;
        // Compact form [time, value, inTangent, outTangent]; tangents may be left off and then
        // keep Keyframe's defaults.
        if (k.is_array() && k.size() >= 2 && k.size() <= 4) {
            if (!k[0].is_number() || !k[1].is_number()) {
                return false;
            }
            key.time = k[0].get<float>();
            key.value = k[1].get<float>();
            if ((k.size() > 2 && !ReadTangent(k[2], key.inTangent)) ||
                (k.size() > 3 && !ReadTangent(k[3], key.outTangent))) {
                return false;
            }
        } else if (k.is_object() && k.contains("time") && k["time"].is_number() && k.contains("value") &&
                   k["value"].is_number()) {
            key.time = k["time"].get<float>();
            key.value = k["value"].get<float>();
            if ((k.contains("inTangent") && !ReadTangent(k["inTangent"], key.inTangent)) ||
                (k.contains("outTangent") && !ReadTangent(k["outTangent"], key.outTangent))) {
                return false;
            }
        } else {
            return false;
        }
        keys.push_back(key);
    }
    // One bad key refuses the whole curve, so `out` is replaced just when every key was read; an
    // empty array gives a curve built from no keys.
    out = AnimationCurve(std::move(keys));
    return true;
}

}  // namespace engine::detail
