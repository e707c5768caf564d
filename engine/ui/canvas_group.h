#pragma once
// CanvasGroup: settings for a whole subtree of UI.
//
// - alpha (0..1) multiplies the alpha of every graphic below, nested groups multiplying together;
// - interactable false makes every selectable below (buttons, sliders) non-interactable;
// - blocksRaycasts false lets pointers pass through every graphic below;
// - ignoreParentGroups makes this group the top of the chain: groups above it no longer apply.
// A disabled group has no effect. Main thread only.

#include "engine/core/component.h"
#include "engine/ui/raycast_filter.h"

namespace engine {

class GameObject;

// Implemented by components that must hear when a canvas group above them changes (selectables).
class CanvasGroupListener {
public:
    virtual void OnCanvasGroupChanged() = 0;

protected:
    ~CanvasGroupListener() = default;
};

class CanvasGroup : public Component, public ICanvasRaycastFilter {
public:
    static constexpr bool kCopyable = true;

    CanvasGroup() = default;
    CanvasGroup(const CanvasGroup& other) = default;

    float alpha() const { return mAlpha; }
    // Clamped to 0..1.
    void SetAlpha(float alpha);
    bool interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    bool blocksRaycasts() const { return mBlocksRaycasts; }
    void SetBlocksRaycasts(bool blocks) { mBlocksRaycasts = blocks; }
    bool ignoreParentGroups() const { return mIgnoreParentGroups; }
    void SetIgnoreParentGroups(bool ignore);

    bool IsRaycastLocationValid(glm::vec2 screenPoint, const Camera* eventCamera) const override;

    // The product of the alphas of the enabled groups on and above `object`, up to the first that
    // ignores its parents.
    static float InheritedAlpha(const GameObject* object);
    // Whether every enabled group on and above `object` (up to the first that ignores its parents) is
    // interactable.
    static bool AllowsInteraction(const GameObject* object);

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;

private:
    void Changed(bool structure);

    float mAlpha = 1.0f;
    bool mInteractable = true;
    bool mBlocksRaycasts = true;
    bool mIgnoreParentGroups = false;
};

}  // namespace engine
