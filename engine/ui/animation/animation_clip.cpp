/*
 * Turns parsed JSON into clips and controllers, and looks states up by name. A controller document
 * contains its clips, so reading a controller reads the clip of each state on the way. Only a
 * document of the wrong overall shape gives null; a bad key, track, state or transition is dropped
 * and reading goes on. Checks that need the complete state list, for the default state and for the
 * targets of state transitions, come after all states are read.
 */
#include "engine/ui/animation/animation_clip.h"

#include <nlohmann/json.hpp>

#include "engine/core/log.h"

namespace engine {

namespace {

void Warn(const std::string& what) {
    LogLine(LogSeverity::Warning, "ANIMATION: " + what);
}

// Time and value are required, tangents are optional and keep the Keyframe defaults: [0.3, 1]
// gives time 0.3 and value 1. Elements after the fourth are ignored, but a non-number among the
// first four rejects the whole key.
std::optional<Keyframe> ReadKey(const nlohmann::json& key) {
    if (!key.is_array() || key.size() < 2) {
        return std::nullopt;
    }
    Keyframe k;
    float* fields[4] = {&k.time, &k.value, &k.inTangent, &k.outTangent};
    for (std::size_t i = 0; i < key.size() && i < 4; ++i) {
        if (!key[i].is_number()) {
            return std::nullopt;
        }
        *fields[i] = key[i].get<float>();
    }
    return k;
}

// A trigger or exit time of the wrong JSON type counts as absent. So {"to": "open", "exitTime": 1}
// is accepted, while {"to": "open", "trigger": 5} has no condition left and is rejected.
std::optional<AnimatorTransition> ReadTransition(const nlohmann::json& j) {
    if (!j.is_object() || !j.contains("to") || !j["to"].is_string()) {
        return std::nullopt;
    }
    AnimatorTransition t;
    t.to = j["to"].get<std::string>();
    if (j.contains("trigger") && j["trigger"].is_string()) {
        t.trigger = j["trigger"].get<std::string>();
    }
    if (j.contains("exitTime") && j["exitTime"].is_number()) {
        t.exitTime = j["exitTime"].get<float>();
    }
    if (t.trigger.empty() && !t.exitTime) {
        return std::nullopt;  // it would fire every frame
    }
    return t;
}

}  // namespace

std::shared_ptr<AnimationClip> AnimationClip::FromJson(const nlohmann::json& doc) {
    if (!doc.is_object()) {
        Warn("a clip must be an object");
        return nullptr;
    }
    auto clip = std::make_shared<AnimationClip>();
    clip->name = doc.value("name", std::string());
    // A missing or non-numeric length becomes 1 s without a warning; the check below warns only
    // about numbers that are not positive.
    clip->length = doc.contains("length") && doc["length"].is_number() ? doc["length"].get<float>() : 1.0f;
    clip->loop = doc.contains("loop") && doc["loop"].is_boolean() && doc["loop"].get<bool>();
    // Written as a negated comparison so that NaN is replaced too, along with zero and negative
    // lengths.
    if (!(clip->length > 0.0f)) {
        Warn("clip '" + clip->name + "' has no positive length; using 1 s");
        clip->length = 1.0f;
    }
    if (doc.contains("tracks") && doc["tracks"].is_array()) {
        for (const nlohmann::json& t : doc["tracks"]) {
            if (!t.is_object() || !t.contains("property") || !t["property"].is_string()) {
                Warn("clip '" + clip->name + "': a track without a property is left out");
                continue;
            }
            AnimationTrack track;
            // Without a path the track drives the animator's own object, and without a type it
            // drives the Transform.
            track.binding.path = t.value("path", std::string());
            track.binding.type = t.value("type", std::string("Transform"));
            track.binding.property = t["property"].get<std::string>();
            std::vector<Keyframe> keys;
            if (t.contains("keys") && t["keys"].is_array()) {
                for (const nlohmann::json& key : t["keys"]) {
                    if (auto k = ReadKey(key)) {
                        keys.push_back(*k);
                    } else {
                        // Only this key is lost; the track keeps its other keys.
                        Warn("clip '" + clip->name + "': a key of " + track.binding.property +
                             " is not [time, value, inTangent, outTangent]");
                    }
                }
            }
            // The track is added even when no key was readable, with a curve built from an empty
            // list.
            track.curve = AnimationCurve(std::move(keys));
            clip->tracks.push_back(std::move(track));
        }
    }
    return clip;
}

// The pointer refers into the states vector, so it is good only until that vector changes or the
// controller goes away.
const AnimatorState* AnimatorController::Find(std::string_view name) const {
    const int index = IndexOf(name);
    return index >= 0 ? &states[static_cast<std::size_t>(index)] : nullptr;
}

// The first match wins, so of two states with the same name the later one cannot be reached by
// name.
int AnimatorController::IndexOf(std::string_view name) const {
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

std::shared_ptr<AnimatorController> AnimatorController::FromJson(const nlohmann::json& doc) {
    if (!doc.is_object() || !doc.contains("states") || !doc["states"].is_array()) {
        Warn("a controller must be an object with \"states\"");
        return nullptr;
    }
    auto controller = std::make_shared<AnimatorController>();
    for (const nlohmann::json& s : doc["states"]) {
        if (!s.is_object() || !s.contains("name") || !s["name"].is_string()) {
            Warn("a state without a name is left out");
            continue;
        }
        AnimatorState state;
        state.name = s["name"].get<std::string>();
        state.speed = s.contains("speed") && s["speed"].is_number() ? s["speed"].get<float>() : 1.0f;
        // A state without a clip, or whose clip was refused, is kept with a null clip, so
        // transitions to it still work.
        if (s.contains("clip") && !s["clip"].is_null()) {
            state.clip = AnimationClip::FromJson(s["clip"]);
        }
        if (s.contains("transitions") && s["transitions"].is_array()) {
            for (const nlohmann::json& t : s["transitions"]) {
                if (auto transition = ReadTransition(t)) {
                    state.transitions.push_back(*transition);
                } else {
                    Warn("state '" + state.name +
                         "': a transition needs \"to\" and a trigger or an exit time");
                }
            }
        }
        // Names are only collected here. Whether a behaviour of that name exists is checked when
        // an animator creates its instances.
        if (s.contains("behaviours") && s["behaviours"].is_array()) {
            for (const nlohmann::json& b : s["behaviours"]) {
                if (b.is_string()) {
                    state.behaviours.push_back(b.get<std::string>());
                }
            }
        }
        // Document order is kept, and it matters: Animator uses the position in this list as the
        // state's index for its tracks and behaviours.
        controller->states.push_back(std::move(state));
    }
    if (doc.contains("anyState") && doc["anyState"].is_array()) {
        for (const nlohmann::json& t : doc["anyState"]) {
            // An exit time alone is enough for a state's own transition but not here, where a
            // trigger is required.
            if (auto transition = ReadTransition(t); transition && !transition->trigger.empty()) {
                controller->anyState.push_back(*transition);
            } else {
                Warn("an any-state transition needs \"to\" and a trigger");
            }
        }
    }
    // Without a "defaultState" the first state listed is the default. A name that matches no state
    // falls back to the first one as well, after a warning; with no states at all the default ends
    // up empty.
    controller->defaultState = doc.value(
        "defaultState", controller->states.empty() ? std::string() : controller->states.front().name);
    if (!controller->Find(controller->defaultState)) {
        Warn("the default state '" + controller->defaultState + "' is not a state");
        controller->defaultState =
            controller->states.empty() ? std::string() : controller->states.front().name;
    }
    // Needs the finished list, since a transition may name a state that comes later. An unknown
    // target is only reported and the transition stays; when it fires, Animator::Advance finds no
    // index and remains in its state.
    for (const AnimatorState& state : controller->states) {
        for (const AnimatorTransition& t : state.transitions) {
            if (!controller->Find(t.to)) {
                Warn("state '" + state.name + "' has a transition to the unknown state '" + t.to + "'");
            }
        }
    }
    return controller;
}

}  // namespace engine
