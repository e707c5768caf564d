#pragma once
// RectTransform: the transform of a UI object. Besides the Transform's position, rotation and scale it
// keeps a rectangle laid out against the parent's rectangle:
//
//   anchorMin, anchorMax  where the rectangle's corners are pinned, in fractions of the parent's rect
//                         (equal anchors: a point; different ones: the rect stretches with the parent)
//   pivot                 the point of the rect the object's local position sits on, in fractions of
//                         the rect (0.5, 0.5 = centre); rotation and scale turn about it
//   anchoredPosition      the pivot's offset from the anchor reference point (the point between the
//                         anchors at the pivot's fractions), in parent units
//   sizeDelta             the rect's size minus the stretch the anchors give it
//
// So size = parentSize * (anchorMax - anchorMin) + sizeDelta, and rect() is that size placed with the
// pivot at the local origin. A parent that is not a RectTransform (or no parent) counts as a zero rect
// at the origin.
//
// Contracts:
// - anchoredPosition is derived from the local position, so moving the object through the Transform
//   (a tween of localPosition) moves its anchored position too. Changing anchors, pivot or sizeDelta
//   keeps the anchored position.
// - When the parent's rect changes, children keep their anchored position and size delta (stretched
//   children resize). Re-parenting keeps the local position, like Transform::SetParent (with
//   worldPositionStays the core has already adjusted it to keep the world position); a copy placed
//   under a parent keeps its anchored position.
// - Components on the object that implement RectTransformListener hear of every change of the rect's
//   size or placement around the pivot (not of mere moves). Activation, deactivation and size changes
//   also mark the layout the rect takes part in (layout_rebuilder.h).
// - Corners are in the order bottom-left, top-left, top-right, bottom-right.
// - Main thread only, like every transform.

#include <array>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "engine/core/handle.h"
#include "engine/core/transform.h"
#include "engine/ui/layout_interfaces.h"
#include "engine/ui/rect.h"

namespace engine {

enum class RectAxis { Horizontal, Vertical };
enum class RectEdge { Left, Right, Top, Bottom };

// Implemented by components that follow their object's rect (graphics, layout groups, masks).
class RectTransformListener {
public:
    virtual void OnRectTransformDimensionsChange() = 0;

protected:
    ~RectTransformListener() = default;
};

class RectTransform : public Transform {
public:
    static constexpr bool kCopyable = true;

    RectTransform() = default;
    RectTransform(const RectTransform& other);

    glm::vec2 anchorMin() const { return mAnchorMin; }
    glm::vec2 anchorMax() const { return mAnchorMax; }
    glm::vec2 pivot() const { return mPivot; }
    glm::vec2 sizeDelta() const { return mSizeDelta; }
    glm::vec2 anchoredPosition() const;
    glm::vec3 anchoredPosition3D() const;
    // The lower-left and upper-right corners relative to the anchors' corners (insets from a stretched
    // parent are positive at offsetMin and negative at offsetMax).
    glm::vec2 offsetMin() const;
    glm::vec2 offsetMax() const;

    void SetAnchorMin(glm::vec2 anchor);
    void SetAnchorMax(glm::vec2 anchor);
    void SetAnchors(glm::vec2 anchorMin, glm::vec2 anchorMax);
    void SetPivot(glm::vec2 pivot);
    void SetSizeDelta(glm::vec2 sizeDelta);
    void SetAnchoredPosition(glm::vec2 position);
    void SetAnchoredPosition3D(const glm::vec3& position);
    void SetOffsetMin(glm::vec2 offset);
    void SetOffsetMax(glm::vec2 offset);
    // Anchors (0, 0)-(1, 1), zero offsets: fills the parent.
    void Stretch();

    // The rectangle in local space (the pivot at the origin).
    Rect rect() const { return RectFor(mParentRect); }
    // The parent's rect as this transform last saw it.
    const Rect& parentRect() const { return mParentRect; }

    // Makes the size along an axis `size`, keeping the anchors (the size delta absorbs the difference).
    void SetSizeWithCurrentAnchors(RectAxis axis, float size);
    // Pins the rect to one edge of the parent at `inset` from it with the given size along that axis
    // (both anchors move to that edge).
    void SetInsetAndSizeFromParentEdge(RectEdge edge, float inset, float size);

    std::array<glm::vec3, 4> GetLocalCorners() const;
    std::array<glm::vec3, 4> GetWorldCorners() const;

    // The object's enabled layout parts: gathered once per layout rebuild, and afresh on every call
    // outside one.
    const LayoutParts& layoutParts() const;

    // Checks the parent's rect and follows it if it changed behind this transform's back (an object
    // given a RectTransform late, a copy placed at the scene root). Cheap when nothing changed.
    void SyncWithParent();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void OnTransformChildrenChanged() override;

private:
    glm::vec2 ReferencePoint(const Rect& parentRect) const;
    Rect RectFor(const Rect& parentRect) const;
    Rect CurrentParentRect() const;
    const RectTransform* ParentRectTransform() const;
    // Applies a settings change: keeps the anchored position, then reports a changed rect.
    template <class Change>
    void ChangeKeepingAnchoredPosition(Change change);
    void AdoptParentRect(const Rect& parentRect, bool keepAnchoredPosition);
    void RectChanged();
    // Tells the layout system this rect appeared, vanished or resized (its parent's group re-lays).
    void MarkLayout();

    glm::vec2 mAnchorMin{0.5f, 0.5f};
    glm::vec2 mAnchorMax{0.5f, 0.5f};
    glm::vec2 mPivot{0.5f, 0.5f};
    glm::vec2 mSizeDelta{100.0f, 100.0f};
    Rect mParentRect;
    // The parent last looked at, and it as a rect transform (null for a plain one): looked up once.
    mutable Handle<Transform> mParentSeen;
    mutable RectTransform* mParentAsRect = nullptr;
    mutable LayoutParts mLayoutParts;
    bool mIsCopy = false;  // made by the copy constructor, until Awake
};

}  // namespace engine
