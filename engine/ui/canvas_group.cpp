/*
 * Keeps settings for a UI subtree and works out their combined effect on an object below. The
 * static queries walk from the object up through its parents on every call, so no combined value
 * is stored that could go stale. Changes to interactability or to the chain of groups go through
 * Changed, which calls the listeners below and, for changes to the chain, first marks the canvases
 * dirty.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/ui_system.h"

namespace engine {

void CanvasGroup::SetAlpha(float alpha) {
    // Alpha is read by the canvases every frame; no notification needed.
    mAlpha = std::clamp(alpha, 0.0f, 1.0f);
}

void CanvasGroup::SetInteractable(bool interactable) {
    if (interactable != mInteractable) {
        mInteractable = interactable;
        Changed(false);
    }
}

void CanvasGroup::SetIgnoreParentGroups(bool ignore) {
    if (ignore != mIgnoreParentGroups) {
        mIgnoreParentGroups = ignore;
        Changed(true);
    }
}

bool CanvasGroup::IsRaycastLocationValid(glm::vec2, const Camera*) const {
    return mBlocksRaycasts;
}

float CanvasGroup::InheritedAlpha(const GameObject* object) {
    float alpha = 1.0f;
    for (const GameObject* go = object; go != nullptr; go = go->parent()) {
        const auto* group = go->GetComponent<CanvasGroup>();
        if (group != nullptr && group->isActiveAndEnabled()) {
            alpha *= group->mAlpha;
            // The test comes after the multiplication, so the group that cuts the chain still
            // counts itself: 0.5 here under a parent group of 0.2 gives 0.5, not 0.1.
            if (group->mIgnoreParentGroups) {
                break;
            }
        }
    }
    return alpha;
}

bool CanvasGroup::AllowsInteraction(const GameObject* object) {
    for (const GameObject* go = object; go != nullptr; go = go->parent()) {
        const auto* group = go->GetComponent<CanvasGroup>();
        if (group != nullptr && group->isActiveAndEnabled()) {
            if (!group->mInteractable) {
                return false;
            }
            // Reached only when this group is interactable; a non-interactable group blocks its
            // subtree even if it ignores its parents.
            if (group->mIgnoreParentGroups) {
                break;
            }
        }
    }
    return true;
}

void CanvasGroup::OnEnable() {
    Changed(true);
}

void CanvasGroup::OnDisable() {
    Changed(true);
}

void CanvasGroup::OnTransformParentChanged() {
    Changed(true);
}

void CanvasGroup::Changed(bool structure) {
    GameObject* go = gameObject();
    if (go == nullptr) {
        return;
    }
    if (structure) {
        UISystem::Of(go->scene().runtime()).MarkCanvasesDirtyUnder(go);
    }
    for (CanvasGroupListener* listener : go->GetComponentsInChildren<CanvasGroupListener>(true)) {
        listener->OnCanvasGroupChanged();
    }
}

}  // namespace engine
