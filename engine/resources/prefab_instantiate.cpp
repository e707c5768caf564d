// Building prefab instances: nodes and components first, references once everything exists, all
// inside one creation batch so that Awake runs on a complete tree.
#include <deque>
#include <string>
#include <vector>

#include "engine/core/log.h"
#include "engine/core/runtime.h"
#include "engine/core/scene.h"
#include "engine/resources/component_registry.h"
#include "engine/resources/prefab.h"
#include "engine/resources/resources.h"

namespace engine {
namespace {

// Builds prefab nodes into a scene and fills in references in a second pass. BuildRoot calls Build
// for a node, and Build hands a node with a nested path to BuildNested, which builds the inner
// file's root through Build again and then lays the outer settings over it. Field readers reach
// the builder through a Context, whose Refer only queues. Call ResolveReferences after the last
// BuildRoot, because a lookup depends on which roots its scope has collected and may name a node
// built later.
class Builder {
public:
    // The prefab is kept by reference, so it must outlive the builder. Resources are only passed
    // on to field readers; nested prefabs arrive already attached to their nodes.
    Builder(Scene& scene, const Prefab& prefab)
        : mScene(scene),
          mResources(scene.runtime().FindService<Resources>()),
          mRegistry(ComponentRegistry::Global()),
          mPrefab(prefab) {}

    // Builds one root of the top-level prefab.
    GameObject* BuildRoot(const Prefab::Node& node, Transform* parent) {
        // The first call creates the top-level scope and later calls share it, so with several
        // roots a reference under one can name a node under another.
        if (mScopes.empty()) {
            mScopes.push_back(Scope{&mPrefab, {}});
        }
        return Build(node, parent, mScopes.front(), true, node.name.value_or("GameObject"));
    }

    void ResolveReferences();

private:
    // One prefab file's part of the instance: references inside it are paths from its roots.
    struct Scope {
        // Gives warnings the path of the file in which the faulty text stands, which for a nested
        // node's overrides is the outer file.
        const Prefab* prefab;
        // One object can be listed in two scopes: when a file's root is itself a nested prefab, it
        // is a root of the inner file and of the outer one.
        std::vector<GameObject*> roots;
    };
    // Holds all that resolving needs, because the Context that queued it is gone by then. The
    // readers' `assign` captures the field by reference, so the field must stay at its address
    // until ResolveReferences has run.
    struct Reference {
        Scope* scope;
        GameObject* node;
        std::string text;
        ReferencePick pick;
        std::function<void(Object*)> assign;
        std::string where;
    };

    // Lives on the stack for one ReadFields call and ties what the reader logs or queues to the
    // right file, node and place in it.
    class Context final : public FieldContext {
    public:
        Context(Builder& builder, Scope& scope, GameObject& node, std::string where)
            : mBuilder(builder), mScope(scope), mNode(node), mWhere(std::move(where)) {}
        void Warn(std::string_view message) override { mBuilder.Warn(mScope, mWhere, message); }
        Resources* resources() override { return mBuilder.mResources; }
        void Refer(const std::string& reference, ReferencePick pick,
                   std::function<void(Object*)> assign) override {
            mBuilder.mReferences.push_back(
                Reference{&mScope, &mNode, reference, pick, std::move(assign), mWhere});
        }

    private:
        Builder& mBuilder;
        Scope& mScope;
        // Where a reference starting with "." begins; other paths begin at the scope's roots.
        GameObject& mNode;
        std::string mWhere;
    };

    void Warn(const Scope& scope, const std::string& where, std::string_view message) const {
        LogLine(LogSeverity::Warning,
                "PREFAB: '" + scope.prefab->path() + "' " + where + ": " + std::string(message));
    }

    // `scope` is the file the node is written in and `path` serves log messages only. `isRoot`
    // puts the result among the scope's roots, where reference lookups begin.
    GameObject* Build(const Prefab::Node& node, Transform* parent, Scope& scope, bool isRoot,
                      const std::string& path);
    GameObject* BuildNested(const Prefab::Node& node, Transform* parent, Scope& scope, bool isRoot,
                            const std::string& path);
    void ApplyBasics(GameObject& go, const nlohmann::json& tag, const nlohmann::json& layer, Scope& scope,
                     const std::string& path);
    void ApplyTransform(GameObject& go, const std::string& kind, const nlohmann::json& fields, Scope& scope,
                        const std::string& path);
    void AddComponents(GameObject& go, const std::vector<Prefab::ComponentData>& components, Scope& scope,
                       const std::string& path);
    void ApplyOverride(GameObject& root, const Prefab::Override& o, Scope& scope, const std::string& path);
    GameObject* FindIn(const Scope& scope, GameObject& node, std::string_view path) const;

    Scene& mScene;
    Resources* mResources;
    ComponentRegistry& mRegistry;
    const Prefab& mPrefab;
    std::deque<Scope> mScopes;  // a deque: contexts and references keep pointers to scopes
    std::vector<Reference> mReferences;
};

// The object comes first, since everything else is applied to it, and children need its transform
// as their parent. Returns null when no object could be made, and then nothing below the node is
// built either.
GameObject* Builder::Build(const Prefab::Node& node, Transform* parent, Scope& scope, bool isRoot,
                           const std::string& path) {
    if (!node.nestedPath.empty()) {
        return BuildNested(node, parent, scope, isRoot, path);
    }
    const std::string kind = node.transformKind.empty() ? "transform" : node.transformKind;
    const TransformType* type = mRegistry.FindTransform(kind);
    // `kind` keeps the unknown name, so ApplyTransform below falls back to the plain reader in the
    // same way. The fallback relies on "transform" being registered.
    if (type == nullptr) {
        Warn(scope, path, "unknown transform type \"" + kind + "\"; a plain transform is used");
        type = mRegistry.FindTransform("transform");
    }
    GameObject* go = type->Create(mScene, node.name.value_or("GameObject"), parent);
    if (go == nullptr) {
        return nullptr;
    }
    if (isRoot) {
        scope.roots.push_back(go);
    }
    // ApplyBasics takes JSON because overrides use it too. An absent tag becomes a null value,
    // which it ignores.
    ApplyBasics(*go, node.tag ? nlohmann::json(*node.tag) : nlohmann::json(), node.layer, scope, path);
    if (!node.transform.is_null()) {
        ApplyTransform(*go, kind, node.transform, scope, path);
    }
    AddComponents(*go, node.components, scope, path);
    for (const Prefab::Node& child : node.children) {
        // The result is ignored on purpose: a child that cannot be built costs its own subtree,
        // while its siblings go on. Paths grow by name, as in "Ship/Gun".
        Build(child, go->transform(), scope, false, path + "/" + child.name.value_or("GameObject"));
    }
    if (node.active.has_value()) {
        go->SetActive(*node.active);
    }
    return go;
}

GameObject* Builder::BuildNested(const Prefab::Node& node, Transform* parent, Scope& scope, bool isRoot,
                                 const std::string& path) {
    const Prefab* nested = node.nested.get();
    if (nested == nullptr) {
        Warn(scope, path, "the nested prefab '" + node.nestedPath + "' is not loaded; node left out");
        return nullptr;
    }
    // The nesting node stands for a single object that takes the outer name, transform and
    // children, so the inner file must supply exactly one root.
    if (nested->roots().size() != 1) {
        Warn(scope, path,
             "the nested prefab '" + node.nestedPath + "' must have exactly one root; node left out");
        return nullptr;
    }
    // Nesting cannot loop: a prefab that needs itself is refused while it loads (resources.h).
    mScopes.push_back(Scope{nested, {}});
    // This reference survives deeper nesting: adding to the end of a deque leaves existing
    // elements where they are, while a vector could move them.
    Scope& inner = mScopes.back();
    const Prefab::Node& root = nested->roots().front();
    // The inner root is built completely, with its own components and children, before any outer
    // setting is applied. Its log path starts afresh, because these warnings name the inner file.
    GameObject* go = Build(root, parent, inner, true, root.name.value_or("GameObject"));
    if (go == nullptr) {
        return nullptr;
    }
    if (isRoot) {
        scope.roots.push_back(go);
    }
    // The nesting node's own settings override the nested root's; they are written in the outer file,
    // so their references are paths in the outer scope.
    if (node.name) {
        go->SetName(*node.name);
    }
    // Only values the nesting node gives are written; a missing tag or layer leaves what the inner
    // file set.
    ApplyBasics(*go, node.tag ? nlohmann::json(*node.tag) : nlohmann::json(), node.layer, scope, path);
    if (!node.transform.is_null()) {
        ApplyTransform(*go, node.transformKind, node.transform, scope, path);
    }
    AddComponents(*go, node.components, scope, path);
    for (const Prefab::Node& child : node.children) {
        Build(child, go->transform(), scope, false, path + "/" + child.name.value_or("GameObject"));
    }
    // Overrides come after the outer children are attached, and before `active`, so the nesting
    // node's own `active` wins over an override of the root's.
    for (const Prefab::Override& o : node.overrides) {
        ApplyOverride(*go, o, scope, path);
    }
    if (node.active.has_value()) {
        go->SetActive(*node.active);
    }
    return go;
}

void Builder::ApplyBasics(GameObject& go, const nlohmann::json& tag, const nlohmann::json& layer,
                          Scope& scope, const std::string& path) {
    if (tag.is_string()) {
        go.SetTag(tag.get<std::string>());
    }
    if (layer.is_number_integer()) {
        go.SetLayer(layer.get<int>());
    } else if (layer.is_string()) {
        // The test is whether the name is known, not whether its number is non-zero, so a name
        // registered as layer 0 is still applied.
        if (const auto value = mRegistry.Layer(layer.get<std::string>())) {
            go.SetLayer(*value);
        } else {
            Warn(scope, path, "unknown layer \"" + layer.get<std::string>() + "\"");
        }
    }
}

void Builder::ApplyTransform(GameObject& go, const std::string& kind, const nlohmann::json& fields,
                             Scope& scope, const std::string& path) {
    // The object already has its transform, so `kind` only selects the reader. The match check
    // keeps a reader for one transform type from being used on another; an empty kind means
    // "transform".
    const TransformType* type = mRegistry.FindTransform(kind.empty() ? "transform" : kind);
    if (type == nullptr || !type->Matches(*go.transform())) {
        Warn(scope, path,
             "the node's transform is not a \"" + kind + "\"; only position, rotation and scale are read");
        type = mRegistry.FindTransform("transform");
    }
    Context context(*this, scope, go, path + " transform");
    type->ReadFields(*go.transform(), fields, context);
}

void Builder::AddComponents(GameObject& go, const std::vector<Prefab::ComponentData>& components,
                            Scope& scope, const std::string& path) {
    for (const Prefab::ComponentData& data : components) {
        const ComponentType* type = mRegistry.Find(data.type);
        if (type == nullptr) {
            Warn(scope, path, "unknown component type \"" + data.type + "\"; skipped");
            continue;
        }
        Component* component = type->AddTo(go);
        // Nothing was added, so this entry's fields are dropped and the next entry is tried.
        if (component == nullptr) {
            continue;
        }
        Context context(*this, scope, go, path + " " + data.type);
        type->ReadFields(*component, data.fields, context);
        // Only false is applied, after the fields are read; true leaves the component as it was
        // created.
        if (!data.enabled) {
            component->SetEnabled(false);
        }
    }
}

void Builder::ApplyOverride(GameObject& root, const Prefab::Override& o, Scope& scope,
                            const std::string& path) {
    // An empty path and "." both mean the nested root; other paths are looked up below it, so they
    // do not include its name.
    GameObject* target = (o.path.empty() || o.path == ".") ? &root : nullptr;
    if (target == nullptr) {
        Transform* found = root.transform()->Find(o.path);
        target = found != nullptr ? found->gameObject() : nullptr;
    }
    const std::string where = path + " override \"" + o.path + "\"";
    if (target == nullptr) {
        Warn(scope, where, "no such node in the nested prefab; skipped");
        return;
    }
    // Stands in for the setting that is not being overridden, so ApplyBasics changes just the
    // other one.
    const nlohmann::json none;
    for (const auto& [key, value] : o.settings.items()) {
        if (key == "name" && value.is_string()) {
            target->SetName(value.get<std::string>());
        } else if (key == "active" && value.is_boolean()) {
            target->SetActive(value.get<bool>());
        } else if (key == "tag" && value.is_string()) {
            ApplyBasics(*target, value, none, scope, where);
        } else if (key == "layer") {
            ApplyBasics(*target, none, value, scope, where);
        } else if (key == "transform" && value.is_object()) {
            // The empty kind selects the plain transform reader, whatever the target's own
            // transform type is.
            ApplyTransform(*target, "", value, scope, where);
        } else if (key == "components" && value.is_object()) {
            for (const auto& [typeName, fields] : value.items()) {
                const ComponentType* type = mRegistry.Find(typeName);
                Component* component = nullptr;
                // Takes the first component that matches, so a second one of the same type on the
                // node cannot be reached. An unknown type skips the loop and ends in the warning
                // below.
                for (std::size_t i = 0; type != nullptr && i < target->componentCount(); ++i) {
                    if (type->Matches(*target->GetComponentAt(i))) {
                        component = target->GetComponentAt(i);
                        break;
                    }
                }
                if (component == nullptr || !fields.is_object()) {
                    Warn(scope, where, "no component \"" + typeName + "\" to override; skipped");
                    continue;
                }
                // Pairs the outer scope with the overridden node: "#." means that node, while
                // "#Gun" is looked up from the outer file's roots.
                Context context(*this, scope, *target, where + " " + typeName);
                type->ReadFields(*component, fields, context);
            }
        } else {
            // Reached by unknown keys and by known keys with a value of the wrong kind, such as
            // "active": 1.
            Warn(scope, where, "cannot override \"" + key + "\" with " + value.dump());
        }
    }
}

// Turns a reference's path, without '#' and type, into a node, or null if there is none.
GameObject* Builder::FindIn(const Scope& scope, GameObject& node, std::string_view path) const {
    const auto below = [](GameObject& from, std::string_view rest) -> GameObject* {
        if (rest.empty()) {
            return &from;
        }
        Transform* t = from.transform()->Find(rest);
        return t != nullptr ? t->gameObject() : nullptr;
    };
    if (path == ".") {
        return &node;
    }
    if (path.starts_with("./")) {
        return below(node, path.substr(2));
    }
    // With one root the path starts below it and leaves out its name: "Body/Gun" is Gun under the
    // root's child Body, and an empty path is the root itself.
    if (scope.roots.size() == 1) {
        return below(*scope.roots.front(), path);
    }
    // Several roots (a scene file): the first part names the root.
    const auto slash = path.find('/');
    // "Ship/Body/Gun" splits into the root "Ship" and the rest "Body/Gun". Plain "Ship" has no
    // slash, so the rest is empty and the root itself is returned.
    const std::string_view first = path.substr(0, slash);
    for (GameObject* root : scope.roots) {
        if (root->name() == first) {
            // The first root of that name decides; if the rest is not found under it, later roots
            // with the same name are not tried.
            return below(*root,
                         slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1));
        }
    }
    return nullptr;
}

void Builder::ResolveReferences() {
    // Runs in queue order. An inner file's reference is queued before an outer override of the
    // same field, so when both resolve, the outer one is assigned last.
    for (Reference& r : mReferences) {
        const auto fail = [&](const std::string& why) {
            Warn(*r.scope, r.where, "reference \"" + r.text + "\" " + why + "; left empty");
        };
        if (r.text.empty()) {
            continue;  // an empty reference is no reference
        }
        // The leading '#' marks a reference for readers of the file; the field's type already says so.
        std::string_view body = std::string_view(r.text).substr(r.text.front() == '#' ? 1 : 0);
        std::string_view typeName;
        // "#Body/Gun:Shooter" gives the type "Shooter" and the path "Body/Gun". The last colon is
        // taken, so earlier ones stay in the path.
        if (const auto colon = body.rfind(':'); colon != std::string_view::npos) {
            typeName = body.substr(colon + 1);
            body = body.substr(0, colon);
        }
        const ComponentType* named = nullptr;
        // These two names are not looked up as component types; `named` stays null and the field's
        // own type decides what is picked.
        if (!typeName.empty() && typeName != "GameObject" && typeName != "Transform") {
            named = mRegistry.Find(typeName);
            if (named == nullptr) {
                fail("names the unknown type \"" + std::string(typeName) + "\"");
                continue;
            }
        }
        GameObject* target = FindIn(*r.scope, *r.node, body);
        if (target == nullptr) {
            fail("finds no node");
            continue;
        }
        // The pick function was made for the field's type, so what it returns can be cast to that
        // type in `assign` without another check.
        Object* object = r.pick(*target, named);
        if (object == nullptr) {
            fail("finds no object of the field's type on '" + target->name() + "'");
            continue;
        }
        r.assign(object);
    }
    mReferences.clear();
}

}  // namespace

GameObject* InstantiatePrefab(Scene& scene, const Prefab& prefab, Transform* parent) {
    if (prefab.roots().size() != 1) {
        LogLine(LogSeverity::Warning, "PREFAB: '" + prefab.path() +
                                          "' has several roots; instantiate it with InstantiatePrefabRoots");
        return nullptr;
    }
    // Declared before the builder and so destroyed after it: when the batch closes, references are
    // assigned and the root has its final name.
    Scene::CreationBatch batch(scene);
    Builder builder(scene, prefab);
    GameObject* root = builder.BuildRoot(prefab.roots().front(), parent);
    builder.ResolveReferences();
    if (root != nullptr) {
        // Appended to whatever name the root has by now, including one given by a nesting node:
        // "Ship" becomes "Ship(Clone)".
        root->SetName(root->name() + "(Clone)");
    }
    return root;  // the batch ends here: every Awake runs on the finished tree
}

// Uses the current runtime's scene; without a runtime it logs an error and returns null.
GameObject* InstantiatePrefab(const Prefab& prefab, Transform* parent) {
    Runtime* runtime = Runtime::Current();
    if (runtime == nullptr) {
        LogLine(LogSeverity::Error, "PREFAB: no runtime to instantiate '" + prefab.path() + "' in");
        return nullptr;
    }
    return InstantiatePrefab(runtime->scene(), prefab, parent);
}

// Uses one builder for all roots so they share a scope, and resolves once after the last. Roots
// keep their names without a suffix, and those that could not be built are left out, so the result
// can be shorter than the prefab's list.
std::vector<GameObject*> InstantiatePrefabRoots(Scene& scene, const Prefab& prefab, Transform* parent) {
    std::vector<GameObject*> roots;
    Scene::CreationBatch batch(scene);
    Builder builder(scene, prefab);
    for (const Prefab::Node& node : prefab.roots()) {
        if (GameObject* root = builder.BuildRoot(node, parent)) {
            roots.push_back(root);
        }
    }
    builder.ResolveReferences();
    return roots;
}

}  // namespace engine
