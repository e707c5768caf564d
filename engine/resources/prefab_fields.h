#pragma once
// Field readers: how a prefab's JSON sets the fields of a component (PREFABS.md has the format).
//
//   engine::ComponentRegistry::Global().Register<Shooter>("Shooter",
//       engine::Field("interval", &Shooter::interval),                 // numbers, bools, strings
//       engine::Field("aimOffset", &Shooter::aimOffset),               // glm vectors, colours (vec4)
//       engine::Field("mode", &Shooter::mode, {{"Auto", Mode::Auto}, {"Player", Mode::Player}}),
//       engine::Field("target", &Shooter::target),                     // Handle<T> / T*: "#path[:Type]"
//       engine::Field("emitters", &Shooter::emitters),                 // std::vector of any of these
//       engine::Field("template", &Shooter::templatePrefab),           // std::shared_ptr<Asset>: a path
//       engine::Property("alpha", &Shooter::SetAlpha));                // through a setter
//
// Value forms:
// - bool: true/false. Integers: whole numbers in range. float/double: numbers.
// - std::string: a string. Enums: a name from the list given to Field, or the number.
// - glm::vec2/vec3/vec4: arrays of 2/3/4 numbers (a vec3 also takes 2, z = 0). A vec4 also takes a
//   colour "#RRGGBB" or "#RRGGBBAA" (channels 0..1).
// - glm::quat: a number (degrees about z), [x, y, z] Euler degrees, or [x, y, z, w].
// - AnimationCurve: an array of keys [time, value, inTangent, outTangent] (or objects with those
//   names; a tangent of null or "step" holds the value). Ease: its name ("OutBack").
// - References (Handle<T>, T* for game objects, transforms and components): "#path[:Type]", resolved
//   after the whole prefab exists; null clears them.
// - std::shared_ptr<T>: an asset path, loaded through the runtime's Resources (T's loader).
// - std::vector<V>: an array of V.
// A value of the wrong form is logged and leaves the field as the constructor set it. Other types
// get a reader by specialising engine::FieldCodec<V> with
//   static bool Read(const nlohmann::json& value, V& out, engine::FieldContext& context);
//
// Main thread only (fields are read while a prefab is instantiated).

#include <cmath>
#include <concepts>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <nlohmann/json.hpp>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/tween/animation_curve.h"
#include "engine/tween/ease.h"

namespace engine {

class ComponentType;
class Resources;

// Picks the object a reference means on the node it names; `typeName` is the ":Type" part or empty.
using ReferencePick = Object* (*)(GameObject& node, const ComponentType* namedType);

// What a field reader can ask of the prefab being built.
class FieldContext {
public:
    // Logs one line naming the prefab, the node, the component and the field.
    virtual void Warn(std::string_view message) = 0;
    // The runtime's resource system (null outside a runtime).
    virtual Resources* resources() = 0;
    // Resolves `reference` ("#path[:Type]") once the whole tree exists and hands the object to
    // `assign`; when nothing is found, logs and does not call it.
    virtual void Refer(const std::string& reference, ReferencePick pick,
                       std::function<void(Object*)> assign) = 0;

protected:
    ~FieldContext() = default;
};

// Whether a registered component type describes this component (component_registry.cpp).
bool TypeMatches(const ComponentType& type, const Component& component);

template <class V, class Enable = void>
struct FieldCodec;  // no reader for this field type: specialise FieldCodec (see above)

template <>
struct FieldCodec<bool> {
    static bool Read(const nlohmann::json& v, bool& out, FieldContext&) {
        if (!v.is_boolean()) {
            return false;
        }
        out = v.get<bool>();
        return true;
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_integral_v<V> && !std::is_same_v<V, bool>>> {
    static bool Read(const nlohmann::json& v, V& out, FieldContext&) {
        if (!v.is_number()) {
            return false;
        }
        const double d = v.get<double>();
        // Range first: converting an out-of-range double to an integer is undefined.
        if (!(d >= static_cast<double>(std::numeric_limits<V>::lowest()) &&
              d < static_cast<double>(std::numeric_limits<V>::max()) + 1.0) ||
            d != std::trunc(d)) {
            return false;
        }
        out = static_cast<V>(d);
        return true;
    }
};

template <class V>
struct FieldCodec<V, std::enable_if_t<std::is_floating_point_v<V>>> {
    static bool Read(const nlohmann::json& v, V& out, FieldContext&) {
        if (!v.is_number()) {
            return false;
        }
        out = v.get<V>();
        return true;
    }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
    static bool Read(const nlohmann::json& v, E& out, FieldContext& context) {
        std::underlying_type_t<E> raw{};
        if (!FieldCodec<std::underlying_type_t<E>>::Read(v, raw, context)) {
            return false;
        }
        out = static_cast<E>(raw);
        return true;
    }
};

template <>
struct FieldCodec<std::string> {
    static bool Read(const nlohmann::json& v, std::string& out, FieldContext&) {
        if (!v.is_string()) {
            return false;
        }
        out = v.get<std::string>();
        return true;
    }
};

namespace detail {
bool ReadFloats(const nlohmann::json& v, float* out, std::size_t count);
bool ReadColour(const nlohmann::json& v, glm::vec4& out);
bool ReadRotation(const nlohmann::json& v, glm::quat& out);
bool ReadCurve(const nlohmann::json& v, AnimationCurve& out);
}  // namespace detail

template <>
struct FieldCodec<glm::vec2> {
    static bool Read(const nlohmann::json& v, glm::vec2& out, FieldContext&) {
        return detail::ReadFloats(v, &out.x, 2);
    }
};

template <>
struct FieldCodec<glm::vec3> {
    static bool Read(const nlohmann::json& v, glm::vec3& out, FieldContext&) {
        if (v.is_array() && v.size() == 2) {
            glm::vec2 xy;
            if (!detail::ReadFloats(v, &xy.x, 2)) {
                return false;
            }
            out = glm::vec3(xy, 0.0f);
            return true;
        }
        return detail::ReadFloats(v, &out.x, 3);
    }
};

template <>
struct FieldCodec<glm::vec4> {
    static bool Read(const nlohmann::json& v, glm::vec4& out, FieldContext&) {
        return v.is_string() ? detail::ReadColour(v, out) : detail::ReadFloats(v, &out.x, 4);
    }
};

template <>
struct FieldCodec<glm::quat> {
    static bool Read(const nlohmann::json& v, glm::quat& out, FieldContext&) {
        return detail::ReadRotation(v, out);
    }
};

template <>
struct FieldCodec<AnimationCurve> {
    static bool Read(const nlohmann::json& v, AnimationCurve& out, FieldContext&) {
        return detail::ReadCurve(v, out);
    }
};

template <>
struct FieldCodec<Ease> {
    static bool Read(const nlohmann::json& v, Ease& out, FieldContext&) {
        if (!v.is_string()) {
            return false;
        }
        const auto ease = EaseFromName(v.get<std::string>());
        if (ease) {
            out = *ease;
        }
        return ease.has_value();
    }
};

template <class V>
struct FieldCodec<std::vector<V>> {
    static bool Read(const nlohmann::json& v, std::vector<V>& out, FieldContext& context) {
        if (!v.is_array()) {
            return false;
        }
        // Sized first: references resolved later write into the elements, which must not move.
        out.assign(v.size(), V{});
        for (std::size_t i = 0; i < v.size(); ++i) {
            if (!FieldCodec<V>::Read(v[i], out[i], context)) {
                context.Warn("element " + std::to_string(i) + " has the wrong form; left empty");
            }
        }
        return true;
    }
};

// The object a reference to T means on a node: the node itself, its transform, or a component.
template <class T>
Object* PickReference(GameObject& node, const ComponentType* namedType) {
    if constexpr (std::is_same_v<T, GameObject>) {
        return &node;
    } else if constexpr (std::is_base_of_v<Transform, T>) {
        return dynamic_cast<T*>(node.transform());
    } else {
        static_assert(std::is_base_of_v<Component, T>,
                      "a reference field names a game object or a component");
        if (namedType == nullptr) {
            return node.GetComponent<T>();
        }
        for (std::size_t i = 0; i < node.componentCount(); ++i) {
            Component* c = node.GetComponentAt(i);
            if (TypeMatches(*namedType, *c)) {
                if (T* found = dynamic_cast<T*>(c)) {
                    return found;
                }
            }
        }
        return nullptr;
    }
}

template <class T>
struct FieldCodec<Handle<T>> {
    static bool Read(const nlohmann::json& v, Handle<T>& out, FieldContext& context) {
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        if (!v.is_string()) {
            return false;
        }
        context.Refer(v.get<std::string>(), &PickReference<T>,
                      [&out](Object* object) { out = Handle<T>(static_cast<T*>(object)); });
        return true;
    }
};

template <class T>
struct FieldCodec<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static bool Read(const nlohmann::json& v, T*& out, FieldContext& context) {
        if (v.is_null()) {
            out = nullptr;
            return true;
        }
        if (!v.is_string()) {
            return false;
        }
        context.Refer(v.get<std::string>(), &PickReference<T>,
                      [&out](Object* object) { out = static_cast<T*>(object); });
        return true;
    }
};

// Asset references: std::shared_ptr<T> is loaded by path (resources.h is included where used).
template <class T>
struct FieldCodec<std::shared_ptr<T>> {
    static bool Read(const nlohmann::json& v, std::shared_ptr<T>& out, FieldContext& context);
};

// ---- Field descriptions (turned into readers by ComponentRegistry::Register) ----

template <class C, class V>
struct MemberField {
    std::string name;
    V C::*member;
};

template <class C, class E>
struct EnumField {
    std::string name;
    E C::*member;
    std::vector<std::pair<std::string, E>> names;
};

template <class C, class V>
struct SetterField {
    std::string name;
    void (C::*setter)(V);
};

template <class C, class V>
MemberField<C, V> Field(std::string name, V C::*member) {
    return {std::move(name), member};
}

template <class C, class E>
requires std::is_enum_v<E> EnumField<C, E> Field(std::string name, E C::*member,
                                                 std::initializer_list<std::pair<std::string, E>> names) {
    return {std::move(name), member, std::vector<std::pair<std::string, E>>(names)};
}

template <class C, class V>
SetterField<C, V> Property(std::string name, void (C::*setter)(V)) {
    return {std::move(name), setter};
}

// A type-erased reader of one field of a component of some registered type.
struct FieldReader {
    std::string name;
    std::function<bool(Component&, const nlohmann::json&, FieldContext&)> read;
};

namespace detail {

template <class T, class C, class V>
FieldReader MakeReader(MemberField<C, V> field) {
    static_assert(std::is_base_of_v<C, T>, "a field of another class");
    return {field.name,
            [member = field.member](Component& c, const nlohmann::json& v, FieldContext& context) {
                return FieldCodec<V>::Read(v, static_cast<C&>(static_cast<T&>(c)).*member, context);
            }};
}

template <class T, class C, class E>
FieldReader MakeReader(EnumField<C, E> field) {
    static_assert(std::is_base_of_v<C, T>, "a field of another class");
    return {field.name, [member = field.member, names = std::move(field.names)](
                            Component& c, const nlohmann::json& v, FieldContext& context) {
                E& out = static_cast<C&>(static_cast<T&>(c)).*member;
                if (v.is_string()) {
                    for (const auto& [name, value] : names) {
                        if (name == v.get<std::string>()) {
                            out = value;
                            return true;
                        }
                    }
                    return false;
                }
                return FieldCodec<E>::Read(v, out, context);
            }};
}

template <class V>
struct IsObjectReference : std::is_pointer<V> {};
template <class T>
struct IsObjectReference<Handle<T>> : std::true_type {};

template <class T, class C, class V>
FieldReader MakeReader(SetterField<C, V> field) {
    static_assert(std::is_base_of_v<C, T>, "a setter of another class");
    using Value = std::remove_cvref_t<V>;
    static_assert(!IsObjectReference<Value>::value,
                  "references are resolved after the tree is built: give them a Field, not a Property");
    return {field.name,
            [setter = field.setter](Component& c, const nlohmann::json& v, FieldContext& context) {
                Value value{};
                if (!FieldCodec<Value>::Read(v, value, context)) {
                    return false;
                }
                (static_cast<C&>(static_cast<T&>(c)).*setter)(value);
                return true;
            }};
}

}  // namespace detail
}  // namespace engine

#include "engine/resources/resources.h"

template <class T>
bool engine::FieldCodec<std::shared_ptr<T>>::Read(const nlohmann::json& v, std::shared_ptr<T>& out,
                                                  FieldContext& context) {
    if (v.is_null()) {
        out.reset();
        return true;
    }
    if (!v.is_string()) {
        return false;
    }
    Resources* resources = context.resources();
    if (resources == nullptr) {
        context.Warn("no resource system to load '" + v.get<std::string>() + "'");
        return true;
    }
    out = resources->Load<T>(v.get<std::string>());
    return true;  // a missing asset is logged by the resource system and leaves the field empty
}
