#pragma once
// ComponentRegistry: the component types a prefab may name, the transform types a node may use, and
// the names of layers. Registered by code at start-up (each module registers its own types: the UI
// toolkit its rect transform and widgets, the game its components).
//
//   auto& types = engine::ComponentRegistry::Global();
//   types.Register<Mover>("Mover", engine::Field("speed", &Mover::speed));
//   types.RegisterTransform<RectTransform>("rect", engine::Property("anchorMin",
//   &RectTransform::SetAnchorMin)); types.SetLayer("UI", 5);
//
// Contracts:
// - A registered component type is constructed with its default constructor by AddComponent; its
//   fields are then read from the prefab (prefab_fields.h). A type name registered again replaces
//   the earlier registration.
// - Transform types are named by the key a node uses for them ("transform" is built in: the plain
//   Transform). The fields "position", "rotation" and "scale" (local values) are read for every
//   transform type, then the type's own fields.
// - Layers "Default" 0, "TransparentFX" 1, "Ignore Raycast" 2, "Water" 4 and "UI" 5 are built in.
// - Main thread only (register before loading prefabs on the main thread).

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/scene.h"
#include "engine/resources/prefab_fields.h"

namespace engine {

class ComponentType {
public:
    const std::string& name() const { return mName; }
    Component* AddTo(GameObject& object) const { return mAdd(object); }
    bool Matches(const Component& component) const { return mMatches(component); }
    // Reads every member of the `fields` object; unknown members and bad values are logged (through
    // the context) and skipped.
    void ReadFields(Component& component, const nlohmann::json& fields, FieldContext& context) const;

private:
    friend class ComponentRegistry;
    std::string mName;
    std::function<Component*(GameObject&)> mAdd;
    std::function<bool(const Component&)> mMatches;
    std::vector<FieldReader> mFields;
};

class TransformType {
public:
    const std::string& key() const { return mKey; }
    GameObject* Create(Scene& scene, std::string name, Transform* parent) const {
        return mCreate(scene, std::move(name), parent);
    }
    bool Matches(const Transform& transform) const { return mMatches(transform); }
    // The built-in position/rotation/scale, then the type's own fields.
    void ReadFields(Transform& transform, const nlohmann::json& fields, FieldContext& context) const;

private:
    friend class ComponentRegistry;
    std::string mKey;
    std::function<GameObject*(Scene&, std::string, Transform*)> mCreate;
    std::function<bool(const Transform&)> mMatches;
    std::vector<FieldReader> mFields;
};

class ComponentRegistry {
public:
    ComponentRegistry();
    // The registry prefabs use.
    static ComponentRegistry& Global();

    template <class T, class... Fields>
    const ComponentType& Register(std::string name, Fields... fields);
    template <class T, class... Fields>
    const TransformType& RegisterTransform(std::string key, Fields... fields);

    const ComponentType* Find(std::string_view name) const;
    const TransformType* FindTransform(std::string_view key) const;

    void SetLayer(std::string name, int layer);
    std::optional<int> Layer(std::string_view name) const;

private:
    const ComponentType& Add(ComponentType type);
    const TransformType& Add(TransformType type);

    std::map<std::string, std::unique_ptr<ComponentType>, std::less<>> mTypes;
    std::map<std::string, std::unique_ptr<TransformType>, std::less<>> mTransforms;
    std::map<std::string, int, std::less<>> mLayers;
};

template <class T, class... Fields>
const ComponentType& ComponentRegistry::Register(std::string name, Fields... fields) {
    static_assert(std::is_base_of_v<Component, T> && !std::is_base_of_v<Transform, T>,
                  "Register takes a component type; transform types go to RegisterTransform");
    ComponentType type;
    type.mName = std::move(name);
    type.mAdd = [](GameObject& object) -> Component* { return object.AddComponent<T>(); };
    type.mMatches = [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; };
    (type.mFields.push_back(detail::MakeReader<T>(std::move(fields))), ...);
    return Add(std::move(type));
}

template <class T, class... Fields>
const TransformType& ComponentRegistry::RegisterTransform(std::string key, Fields... fields) {
    static_assert(std::is_base_of_v<Transform, T>, "RegisterTransform takes a transform type");
    TransformType type;
    type.mKey = std::move(key);
    type.mCreate = [](Scene& scene, std::string name, Transform* parent) {
        return scene.CreateGameObjectWith<T>(std::move(name), parent);
    };
    type.mMatches = [](const Transform& t) { return dynamic_cast<const T*>(&t) != nullptr; };
    (type.mFields.push_back(detail::MakeReader<T>(std::move(fields))), ...);
    return Add(std::move(type));
}

}  // namespace engine
