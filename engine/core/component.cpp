/*
 * Answers owner queries through the GameObject, which must already be set, and hands enabled
 * changes to its scene.
 */
#include "engine/core/component.h"

#include "engine/core/scene.h"

namespace engine {

// Owner, cloner, list indices and lifecycle flags keep their defaults, so a copy starts unattached
// and unawoken.
Component::Component(const Component& other) : Object(other), mEnabled(other.mEnabled) {}

Component::~Component() = default;

Transform* Component::transform() const {
    return mGameObject->transform();
}

const std::string& Component::name() const {
    return mGameObject->name();
}

const std::string& Component::tag() const {
    return mGameObject->tag();
}

bool Component::CompareTag(std::string_view tag) const {
    return mGameObject->CompareTag(tag);
}

void Component::SetEnabled(bool enabled) {
    if (enabled == mEnabled) {
        return;
    }
    // Before attachment there is no scene to run OnEnable or OnDisable, so only the flag changes.
    if (mGameObject == nullptr) {
        mEnabled = enabled;
        return;
    }
    mGameObject->scene().SetComponentEnabled(*this, enabled);
}

void Component::Update() {
    mNoUpdate = true;
}

void Component::LateUpdate() {
    mNoLateUpdate = true;
}

}  // namespace engine
