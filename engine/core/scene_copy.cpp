// Instantiate: copying an object tree with its copyable components and remapping references into it.
#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>
#include <unordered_map>

#include "engine/core/reference_visitor.h"
#include "engine/core/scene.h"
#include "engine/core/scene_internal.h"

namespace engine {

// Copies a subtree of objects in a fixed order: list the sources, clone them, remap references,
// attach the components, then wake everything. The public entry points differ only in the
// arguments they hand to Copy. Copy fills a map from source objects and components to their
// copies, and CopyRemap reads it when the clones visit their references. Callbacks run as the
// batch closes and may destroy what was just made, so results leave through handles.
std::string detail::TypeName(const Component& c) {
    const char* mangled = typeid(c).name();
    int status = 0;
    // The demangler allocates its result with malloc, so it must be released with std::free rather
    // than delete. On failure the pointer is null and the mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> readable(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                                    std::free);
    return status == 0 && readable ? std::string(readable.get()) : std::string(mangled);
}

namespace {

class CopyRemap final : public ReferenceVisitor {
public:
    std::unordered_map<const Object*, Object*> copies;

protected:
    // An object missing from the map is returned unchanged, so references that lead outside the
    // copied tree, or to a component left out as not copyable, keep their old target. Null is
    // never a key and stays null.
    Object* Remap(Object* original) override {
        const auto it = copies.find(original);
        return it == copies.end() ? original : it->second;
    }
};

struct SourceNode {
    const GameObject* object;
    std::size_t parent;  // index into the node list; npos for the root
};

}  // namespace

GameObject* Scene::Instantiate(const GameObject& original, Transform* parent, bool worldPositionStays) {
    return Copy(original, parent, worldPositionStays, nullptr, nullptr, nullptr);
}

GameObject* Scene::Instantiate(const GameObject& original, const glm::vec3& position,
                               const glm::quat& rotation, Transform* parent) {
    // Copy tests the placement before worldPositionStays, so the false passed below has no effect
    // here.
    const Placement placement{position, rotation};
    return Copy(original, parent, false, &placement, nullptr, nullptr);
}

// Copies the whole tree below the component's object, not the component alone, and returns its
// counterpart. The result is null when Copy refuses the request, when the component has no cloner,
// or when waking destroyed the copy.
Component* Scene::InstantiateComponent(const Component& component, Transform* parent,
                                       bool worldPositionStays) {
    if (component.mGameObject == nullptr) {
        return nullptr;
    }
    Component* copy = nullptr;
    Copy(*component.mGameObject, parent, worldPositionStays, nullptr, &component, &copy);
    return copy;
}

GameObject* Scene::Copy(const GameObject& original, Transform* parent, bool worldPositionStays,
                        const Placement* placement, const Component* wanted, Component** wantedCopy) {
    GameObject* parentObject = parent != nullptr ? parent->gameObject() : nullptr;
    if (original.mScene != this ||
        (parentObject != nullptr && (parentObject->mScene != this || parentObject->mDestroying))) {
        LogLine(LogSeverity::Error,
                "CORE: cannot copy '" + original.mName +
                    "': it or the new parent belongs to another scene, or the parent is being destroyed");
        return nullptr;
    }
    // The source tree is listed before anything is created, so copying an object under itself does not
    // copy the copy.
    std::vector<SourceNode> nodes;
    // Lists parents before their children. For A with children B and D, and C under B, the parent
    // indices are A npos, B 0, C 1, D 0, so copies[nodes[i].parent] is already filled when node i
    // is cloned.
    auto list = [&](auto& self, const GameObject& node, std::size_t parentIndex) -> void {
        const std::size_t index = nodes.size();
        nodes.push_back(SourceNode{&node, parentIndex});
        for (const GameObject* child : node.mChildren) {
            self(self, *child, index);
        }
    };
    list(list, original, std::size_t(-1));

    CopyRemap remap;
    std::vector<Component*> copiedComponents;
    std::vector<GameObject*> copies(nodes.size(), nullptr);
    Handle<GameObject> root;
    Handle<Component> wantedHandle;
    {
        // Everything is woken together at the end of this scope, once the tree and its references are
        // complete.
        CreationBatch batch(*this);
        for (std::size_t i = 0; i < nodes.size(); ++i) {
            const GameObject& source = *nodes[i].object;
            GameObject* copyParent = i == 0 ? parentObject : copies[nodes[i].parent];
            const Transform& sourceTransform = *source.mTransform;
            std::unique_ptr<Component> transformCopy = sourceTransform.mCloner(sourceTransform);
            auto* t = static_cast<Transform*>(transformCopy.release());
            GameObject* go = CreateRaw(i == 0 ? source.mName + "(Clone)" : source.mName, copyParent,
                                       std::unique_ptr<Transform>(t), sourceTransform.mCloner);
            go->mTag = source.mTag;
            go->mLayer = source.mLayer;
            go->mActiveSelf = source.mActiveSelf;
            go->mActiveInHierarchy =
                go->mActiveSelf && (copyParent == nullptr || copyParent->mActiveInHierarchy);
            copies[i] = go;
            remap.copies[&source] = go;
            remap.copies[&sourceTransform] = t;
            copiedComponents.push_back(t);

            // Slot 0 is skipped because the transform was cloned above and handed to CreateRaw.
            for (std::size_t c = 1; c < source.mComponents.size(); ++c) {
                const Component& sourceComponent = *source.mComponents[c];
                if (sourceComponent.mCloner == nullptr) {
                    LogLine(LogSeverity::Warning, "CORE: copy of '" + source.mName + "' leaves out its " +
                                                      detail::TypeName(sourceComponent) + " (not copyable)");
                    continue;
                }
                std::unique_ptr<Component> componentCopy = sourceComponent.mCloner(sourceComponent);
                componentCopy->mGameObject = go;
                componentCopy->mCloner = sourceComponent.mCloner;
                remap.copies[&sourceComponent] = componentCopy.get();
                copiedComponents.push_back(componentCopy.get());
                go->mComponents.push_back(std::move(componentCopy));
            }
        }
        GameObject& rootCopy = *copies.front();
        root = Handle<GameObject>(&rootCopy);
        // With neither a placement nor worldPositionStays, the cloned local values are left alone,
        // so the root sits relative to its new parent as the source did to its own.
        if (placement != nullptr) {
            SetWorld(*rootCopy.mTransform, parentObject, placement->position, placement->rotation,
                     original.mTransform->mLocalScale);
        } else if (worldPositionStays) {
            const Transform& t = *original.mTransform;
            SetWorld(*rootCopy.mTransform, parentObject, t.position(), t.rotation(), t.lossyScale());
        }
        // This needs a pass of its own after all cloning, since a component may refer to one that
        // comes later in the tree. A visit that throws is logged and the remaining components are
        // still remapped.
        for (Component* c : copiedComponents) {
            detail::Guarded(*c, "VisitReferences", [&] { c->VisitReferences(remap); });
        }
        if (wanted != nullptr) {
            const auto it = remap.copies.find(wanted);
            wantedHandle =
                Handle<Component>(it != remap.copies.end() ? static_cast<Component*>(it->second) : nullptr);
        }
        for (Component* c : copiedComponents) {
            AttachComponent(*c->mGameObject, *c);
        }
    }
    if (wantedCopy != nullptr) {
        *wantedCopy = wantedHandle.Get();
    }
    // The root may already be gone after waking; then the parent is not notified and the caller
    // gets null.
    if (root.Get() != nullptr) {
        NotifyChildrenChanged(parentObject);
    }
    return root.Get();
}

}  // namespace engine
