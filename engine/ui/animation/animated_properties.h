#pragma once
// AnimatedProperties: the floats animation tracks can drive, by type name and property name.
//
// Built in:
//   "Transform" (and "RectTransform")  localPosition.x|y|z, localScale.x|y|z, localEulerAngles.x|y|z
//   "RectTransform"                    anchoredPosition.x|y, sizeDelta.x|y
//   "GameObject"                       active (on above 0.5)
//   "CanvasGroup"                      alpha
//   "Graphic", "Image", "RawImage", "Text"   color.r|g|b|a
//   "Image"                            fillAmount
// Game components add theirs:
//   AnimatedProperties::Global().Register<Glow>("Glow", "intensity",
//                                              [](Glow& g, float v) { g.SetIntensity(v); });
// Main thread only (register at start-up, before animators bind).

#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "engine/core/game_object.h"

namespace engine {

struct AnimatedProperty {
    // The object the value goes to (a component of the node, or the node itself); null when the node
    // has none.
    std::function<Object*(GameObject&)> find;
    std::function<void(Object&, float)> set;
};

class AnimatedProperties {
public:
    static AnimatedProperties& Global();

    // T is a component type (found with GetComponent<T>) or GameObject.
    template <class T>
    void Register(std::string_view type, std::string_view property, std::function<void(T&, float)> set) {
        AnimatedProperty p;
        if constexpr (std::is_same_v<T, GameObject>) {
            p.find = [](GameObject& go) -> Object* { return &go; };
        } else {
            p.find = [](GameObject& go) -> Object* { return go.GetComponent<T>(); };
        }
        p.set = [s = std::move(set)](Object& target, float value) { s(static_cast<T&>(target), value); };
        mProperties[Key(type, property)] = std::move(p);
    }

    const AnimatedProperty* Find(std::string_view type, std::string_view property) const;

private:
    AnimatedProperties();
    static std::string Key(std::string_view type, std::string_view property);

    std::map<std::string, AnimatedProperty, std::less<>> mProperties;
};

}  // namespace engine
