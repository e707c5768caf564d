/*
 * Maps the names written in prefabs to code: how to create a component or transform, how to
 * recognise one and how to read its fields, plus layer names to numbers. Registration fills the
 * maps through Add, and lookups hand out pointers to the stored entries. ReadFields walks the JSON
 * members and gives each one to the FieldReader of the same name through ReadWith, which logs a
 * refused value and carries on. The registry has no lock, so registering must not overlap with
 * lookups.
 */
#include "engine/resources/component_registry.h"

#include <nlohmann/json.hpp>

namespace engine {
namespace {

// A value for a log line: short enough to read.
std::string Shown(const nlohmann::json& value) {
    std::string text = value.dump();
    // A 61-character dump becomes 57 characters plus the three dots, 60 in all; a dump of exactly
    // 60 stays whole.
    if (text.size() > 60) {
        text = text.substr(0, 57) + "...";
    }
    return text;
}

// Runs the first reader with this name; a later one with the same name is not reached. `known` is
// set even when the value is refused, so the caller does not also report the field as missing. It
// is left untouched when no reader fits, so the caller must start it at false.
void ReadWith(const std::vector<FieldReader>& readers, Component& target, const std::string& member,
              const nlohmann::json& value, FieldContext& context, bool& known) {
    for (const FieldReader& reader : readers) {
        if (reader.name == member) {
            known = true;
            if (!reader.read(target, value, context)) {
                context.Warn("field '" + member + "' cannot take " + Shown(value) + "; left as it was");
            }
            return;
        }
    }
}

}  // namespace

bool TypeMatches(const ComponentType& type, const Component& component) {
    return type.Matches(component);
}

void ComponentType::ReadFields(Component& component, const nlohmann::json& fields,
                               FieldContext& context) const {
    for (const auto& [member, value] : fields.items()) {
        bool known = false;
        ReadWith(mFields, component, member, value, context, known);
        if (!known) {
            context.Warn("no field '" + member + "'; skipped");
        }
    }
}

void TransformType::ReadFields(Transform& transform, const nlohmann::json& fields,
                               FieldContext& context) const {
    static const std::vector<FieldReader> kBuiltIn = {
        {"position",
         [](Component& c, const nlohmann::json& v, FieldContext& ctx) {
             glm::vec3 p;
             if (!FieldCodec<glm::vec3>::Read(v, p, ctx)) {
                 return false;
             }
             static_cast<Transform&>(c).SetLocalPosition(p);
             return true;
         }},
        {"rotation",
         [](Component& c, const nlohmann::json& v, FieldContext&) {
             glm::quat q;
             if (!detail::ReadRotation(v, q)) {
                 return false;
             }
             static_cast<Transform&>(c).SetLocalRotation(q);
             return true;
         }},
        {"scale",
         [](Component& c, const nlohmann::json& v, FieldContext& ctx) {
             glm::vec3 s(1.0f);
             // One number scales all axes alike: 2 gives (2, 2, 2).
             if (v.is_number()) {
                 s = glm::vec3(v.get<float>());
             } else if (!FieldCodec<glm::vec3>::Read(v, s, ctx)) {
                 return false;
             }
             static_cast<Transform&>(c).SetLocalScale(s);
             return true;
         }},
    };
    if (!fields.is_object()) {
        context.Warn("the transform must be an object; skipped");
        return;
    }
    // Built-in values first, so a derived transform's own fields (which may place the object
    // differently) have the last word whatever order the file uses.
    for (const auto& [member, value] : fields.items()) {
        bool known = false;
        ReadWith(kBuiltIn, transform, member, value, context, known);
        if (!known) {
            // A member of the derived type is just recognised here, to hold back the warning; its
            // value is read in the second pass.
            for (const FieldReader& reader : mFields) {
                known = known || reader.name == member;
            }
        }
        if (!known) {
            context.Warn("no transform field '" + member + "'; skipped");
        }
    }
    // `known` is ignored here because the first pass has already warned about unmatched names.
    for (const auto& [member, value] : fields.items()) {
        bool known = false;
        ReadWith(mFields, transform, member, value, context, known);
    }
}

ComponentRegistry::ComponentRegistry() {
    TransformType plain;
    plain.mKey = "transform";
    plain.mCreate = [](Scene& scene, std::string name, Transform* parent) {
        return scene.CreateGameObject(std::move(name), parent);
    };
    // Matches derived transforms too, so a match with this type does not prove that the object has
    // the plain one.
    plain.mMatches = [](const Transform&) { return true; };
    Add(std::move(plain));
    for (const auto& [name, layer] : {std::pair<const char*, int>{"Default", 0},
                                      {"TransparentFX", 1},
                                      {"Ignore Raycast", 2},
                                      {"Water", 4},
                                      {"UI", 5}}) {
        mLayers.emplace(name, layer);
    }
}

ComponentRegistry& ComponentRegistry::Global() {
    static ComponentRegistry registry;
    return registry;
}

// The slot is looked up before the type is moved from, as its name is the key. Registering a name
// again destroys the old entry, so pointers and references to it end there; other entries keep
// their address.
const ComponentType& ComponentRegistry::Add(ComponentType type) {
    auto& slot = mTypes[type.mName];
    slot = std::make_unique<ComponentType>(std::move(type));
    return *slot;
}

const TransformType& ComponentRegistry::Add(TransformType type) {
    auto& slot = mTransforms[type.mKey];
    slot = std::make_unique<TransformType>(std::move(type));
    return *slot;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) const {
    const auto it = mTypes.find(name);
    return it == mTypes.end() ? nullptr : it->second.get();
}

const TransformType* ComponentRegistry::FindTransform(std::string_view key) const {
    const auto it = mTransforms.find(key);
    return it == mTransforms.end() ? nullptr : it->second.get();
}

void ComponentRegistry::SetLayer(std::string name, int layer) {
    mLayers.insert_or_assign(std::move(name), layer);
}

// An unknown name gives nullopt, which stays distinct from layer 0.
std::optional<int> ComponentRegistry::Layer(std::string_view name) const {
    const auto it = mLayers.find(name);
    return it == mLayers.end() ? std::nullopt : std::optional<int>(it->second);
}

}  // namespace engine
