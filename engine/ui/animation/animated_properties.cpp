/*
 * Fills one process-wide table that maps a type name and a property name to a finder, which picks
 * the target object on a node, and a setter, which writes one float to it. The built-in entries
 * are added when the table is first used, and game code can then add its own. Vector and colour
 * entries share one pattern: read the whole value, change one component, write it back. An
 * animator looks an entry up once while binding and calls its setter whenever it samples.
 */
#include "engine/ui/animation/animated_properties.h"

#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_image.h"

namespace engine {

namespace {

// Each axis becomes its own entry, so animating x leaves y and z as they are at that moment. An
// axis that already holds the value is not written, which spares the transform a set call for
// constant curves.
template <class Get, class Set>
void RegisterVector3(AnimatedProperties& properties, const std::string& type, const std::string& name,
                     Get get, Set set) {
    const char* axes[3] = {".x", ".y", ".z"};
    for (int axis = 0; axis < 3; ++axis) {
        // The axis is captured by value because the setter outlives this loop.
        properties.Register<Transform>(type, name + axes[axis], [axis, get, set](Transform& t, float v) {
            glm::vec3 value = get(t);
            if (value[axis] != v) {
                value[axis] = v;
                set(t, value);
            }
        });
    }
}

// Registers with Transform as the component type whatever name is passed, so "RectTransform"
// entries also look for a Transform on the node.
void RegisterTransform(AnimatedProperties& properties, const std::string& type) {
    RegisterVector3(
        properties, type, "localPosition", [](const Transform& t) { return t.localPosition(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalPosition(v); });
    RegisterVector3(
        properties, type, "localScale", [](const Transform& t) { return t.localScale(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalScale(v); });
    RegisterVector3(
        properties, type, "localEulerAngles", [](const Transform& t) { return t.localEulerAngles(); },
        [](Transform& t, const glm::vec3& v) { t.SetLocalEulerAngles(v); });
}

// The type name only forms the key. The component looked up is Graphic in every case, and the
// value goes through its colour.
void RegisterGraphicColor(AnimatedProperties& properties, const std::string& type) {
    const char* channels[4] = {"color.r", "color.g", "color.b", "color.a"};
    for (int channel = 0; channel < 4; ++channel) {
        properties.Register<Graphic>(type, channels[channel], [channel](Graphic& g, float v) {
            Color c = g.color();
            c[channel] = v;
            g.SetColor(c);
        });
    }
}

}  // namespace

AnimatedProperties& AnimatedProperties::Global() {
    static AnimatedProperties properties;
    return properties;
}

// The line break keeps the two parts apart: without it, "ab" with "c" and "a" with "bc" would give
// the same key.
std::string AnimatedProperties::Key(std::string_view type, std::string_view property) {
    std::string key(type);
    key += '\n';
    key += property;
    return key;
}

// The pointer stays valid while other entries are added, because map nodes do not move.
// Registering the same pair again assigns into the same entry, so holders of the pointer get the
// new setter.
const AnimatedProperty* AnimatedProperties::Find(std::string_view type, std::string_view property) const {
    const auto it = mProperties.find(Key(type, property));
    return it != mProperties.end() ? &it->second : nullptr;
}

// Runs inside the initialisation of the static in Global(), so it must register through this
// object: calling Global() from here would re-enter that initialisation.
AnimatedProperties::AnimatedProperties() {
    RegisterTransform(*this, "Transform");
    RegisterTransform(*this, "RectTransform");
    const char* axes[2] = {".x", ".y"};
    for (int axis = 0; axis < 2; ++axis) {
        Register<RectTransform>("RectTransform", std::string("anchoredPosition") + axes[axis],
                                [axis](RectTransform& t, float v) {
                                    glm::vec2 p = t.anchoredPosition();
                                    p[axis] = v;
                                    t.SetAnchoredPosition(p);
                                });
        Register<RectTransform>("RectTransform", std::string("sizeDelta") + axes[axis],
                                [axis](RectTransform& t, float v) {
                                    glm::vec2 s = t.sizeDelta();
                                    s[axis] = v;
                                    t.SetSizeDelta(s);
                                });
    }
    Register<GameObject>("GameObject", "active", [](GameObject& go, float v) {
        // Exactly 0.5 counts as off. SetActive is called only on a change, so a curve that stays
        // at 1 does not activate the object again each frame.
        const bool active = v > 0.5f;
        if (go.activeSelf() != active) {
            go.SetActive(active);
        }
    });
    Register<CanvasGroup>("CanvasGroup", "alpha", [](CanvasGroup& g, float v) { g.SetAlpha(v); });
    for (const char* type : {"Graphic", "Image", "RawImage", "Text"}) {
        RegisterGraphicColor(*this, type);
    }
    Register<UIImage>("Image", "fillAmount", [](UIImage& image, float v) { image.SetFillAmount(v); });
}

}  // namespace engine
