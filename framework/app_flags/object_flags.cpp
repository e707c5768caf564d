#include "framework/app_flags/object_flags.h"

#include "engine/core/scene.h"

namespace {

// The marker that is not already on its way out (a Destroy earlier in this frame).
HiddenInHierarchy* LiveMarker(const engine::GameObject& object) {
    for (HiddenInHierarchy* marker : object.GetComponents<HiddenInHierarchy>()) {
        if (!marker->IsDestroyQueued()) {
            return marker;
        }
    }
    return nullptr;
}

}  // namespace

void SetHiddenInHierarchy(engine::GameObject& object, bool hidden) {
    HiddenInHierarchy* marker = LiveMarker(object);
    if (hidden && marker == nullptr) {
        object.AddComponent<HiddenInHierarchy>();
    } else if (!hidden && marker != nullptr) {
        engine::Destroy(marker);
    }
}

bool IsHiddenInHierarchy(const engine::GameObject& object) {
    return LiveMarker(object) != nullptr;
}
