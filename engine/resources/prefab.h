#pragma once
// Prefabs: node trees kept as data ("UI/Prefabs/Panel_Game", "Prefabs/Cloud/cloud1") and built into
// the scene on demand. PREFABS.md in this folder describes the file format.
//
//   auto prefab = resources.Load<engine::Prefab>("UI/Prefabs/Panel_Game");
//   engine::GameObject* panel = engine::InstantiatePrefab(scene, *prefab, uiRoot);   // "Panel_Game(Clone)"
//
// Contracts:
// - A Prefab is parsed once (on the loading thread for asynchronous loads) and immutable afterwards;
//   nested prefabs are loaded with it (on the main thread), so instantiating never reads files.
//   A prefab that nests itself, directly or not, has the nesting node left out (logged).
// - InstantiatePrefab builds the whole tree inside one Scene::CreationBatch: components are added
//   and their fields read, references are resolved once every node exists, and only then do the
//   Awake/OnEnable calls run, in creation order (parents before children). Start follows in the next
//   update phase.
// - Unknown component or transform types, unknown fields, bad values and references that find
//   nothing are logged ("PREFAB: ...") and skipped; the rest of the tree is built.
// - The root of an instance is named "<root name>(Clone)"; every other node keeps its name, nested
//   prefab roots too (unless the nesting node renames them).
// - Main thread only for instantiating.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class GameObject;
class Resources;
class Scene;
class Transform;

class Prefab {
public:
    struct ComponentData {
        std::string type;
        bool enabled = true;
        nlohmann::json fields;  // an object of field name -> value
    };
    struct Override {
        std::string path;         // inside the nested prefab; "." for its root
        nlohmann::json settings;  // name, active, tag, layer, transform, components {Type: {fields}}
    };
    struct Node {
        std::optional<std::string> name;
        std::optional<std::string> tag;
        std::optional<bool> active;
        nlohmann::json layer;  // null, a number or a layer name
        std::string transformKind;
        nlohmann::json transform;  // null or an object
        std::vector<ComponentData> components;
        std::vector<Node> children;
        // A nested prefab instance when not empty; `nested` is filled when the prefab is loaded.
        std::string nestedPath;
        std::shared_ptr<const Prefab> nested;
        std::vector<Override> overrides;
    };

    const std::string& path() const { return mPath; }
    const std::vector<Node>& roots() const { return mRoots; }

    // Reads a prefab document; null (logged) when it is not one. Nested prefabs are not loaded.
    static std::shared_ptr<Prefab> FromJson(const nlohmann::json& doc, std::string path);
    // Loads every nested prefab through `resources` (nodes whose prefab cannot be loaded are logged
    // and left empty: they are skipped when instantiating).
    void LoadNested(Resources& resources);

private:
    std::string mPath;
    std::vector<Node> mRoots;
};

// Builds a one-root prefab under `parent` (null: a scene root). Null (logged) for a prefab with
// several roots or a root that cannot be built.
GameObject* InstantiatePrefab(Scene& scene, const Prefab& prefab, Transform* parent = nullptr);
// The same in the current runtime's scene.
GameObject* InstantiatePrefab(const Prefab& prefab, Transform* parent = nullptr);
// Builds every root of a prefab (a scene file) in order, under `parent`; names are kept as written.
std::vector<GameObject*> InstantiatePrefabRoots(Scene& scene, const Prefab& prefab,
                                                Transform* parent = nullptr);

void RegisterPrefabLoader(Resources& resources);

}  // namespace engine
