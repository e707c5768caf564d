#pragma once
// AnimationClip: keyframed curves over time, each driving one property of an object below the animated
// root. AnimatorController: named states that play clips, with transitions on triggers or exit time.
// Both are shared, read-only data (several animators may play one controller).
//
// A track names its property by the object's path below the animator ("" for the animator's own
// object, "bg/icon" deeper), a type ("Transform", "RectTransform", "GameObject", or a component's type
// name as animated_properties.h registers it) and a property ("localPosition.x", "active", "alpha",
// "color.a", ...). Curves are engine/tween's AnimationCurve; "active" is on above 0.5.
//
// JSON forms (FromJson):
//   clip:       {"name": "show", "length": 1.0, "loop": false,
//                "tracks": [{"path": "bg", "type": "CanvasGroup", "property": "alpha",
//                            "keys": [[0, 0, 0, 0], [0.3, 1, 0, 0]]}]}
//   controller: {"defaultState": "idle",
//                "states": [{"name": "idle", "clip": {...clip...}, "speed": 1,
//                            "transitions": [{"to": "open", "trigger": "EnterGame"}],
//                            "behaviours": ["GameStartState"]}],
//                "anyState": [{"to": "pop", "trigger": "Pop"}]}
//   A transition may also have "exitTime" (normalised time of the source state at which it fires
//   once its trigger, if any, is set). Bad entries are logged and left out.
//
// Main thread only.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/tween/animation_curve.h"

namespace engine {

struct AnimationBinding {
    std::string path;
    std::string type;
    std::string property;

    bool operator==(const AnimationBinding&) const = default;
};

struct AnimationTrack {
    AnimationBinding binding;
    AnimationCurve curve;
};

class AnimationClip {
public:
    std::string name;
    float length = 1.0f;  // seconds; at least a millisecond when played
    bool loop = false;
    std::vector<AnimationTrack> tracks;

    // Null (logged) when the document is not a clip.
    static std::shared_ptr<AnimationClip> FromJson(const nlohmann::json& doc);
};

struct AnimatorTransition {
    std::string to;
    std::string trigger;            // empty: no trigger needed (then an exit time is)
    std::optional<float> exitTime;  // normalised time of the source state
};

struct AnimatorState {
    std::string name;
    std::shared_ptr<const AnimationClip> clip;  // may be null: the state animates nothing
    float speed = 1.0f;
    std::vector<AnimatorTransition> transitions;
    // Names of state behaviours (animator.h's registry) made for every animator that plays this.
    std::vector<std::string> behaviours;
};

class AnimatorController {
public:
    std::string defaultState;
    std::vector<AnimatorState> states;
    std::vector<AnimatorTransition> anyState;  // from every state, on triggers

    const AnimatorState* Find(std::string_view name) const;
    // Index of a state, or -1.
    int IndexOf(std::string_view name) const;

    static std::shared_ptr<AnimatorController> FromJson(const nlohmann::json& doc);
};

}  // namespace engine
