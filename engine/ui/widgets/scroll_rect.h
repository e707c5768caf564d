#pragma once
// ScrollRect: scrolls a content rect inside a viewport by dragging.
//
// - horizontal / vertical choose the axes that move. movementType: Unrestricted lets the content go
//   anywhere; Elastic lets it be dragged past the edges with resistance and springs it back (over
//   about `elasticity` seconds); Clamped keeps it inside.
// - With inertia the content keeps moving after a drag and slows by decelerationRate per second.
// - Bounds are measured in the viewport's space (the viewport defaults to the scroll rect's own rect).
//   Content smaller than the viewport is treated as viewport-sized, placed by its pivot.
// - normalizedPosition (0..1 per axis: 0 = left / bottom edge shown) reads and writes the content's
//   position from the current rects, so it works while the component is disabled; setting it stops
//   the motion on that axis. The layout is brought up to date first.
// - onValueChanged is raised with the normalized position when the content moved or resized (checked
//   in LateUpdate, on unscaled time, while enabled).
//
// Main thread only.

#include <glm/vec2.hpp>

#include "engine/core/event.h"
#include "engine/core/handle.h"
#include "engine/ui/pointer_event.h"
#include "engine/ui/rect.h"
#include "engine/ui/rect_transform.h"

namespace engine {

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
public:
    static constexpr bool kCopyable = true;

    enum class MovementType { Unrestricted, Elastic, Clamped };

    ScrollRect() = default;
    ScrollRect(const ScrollRect& other);

    Event<glm::vec2> onValueChanged;

    RectTransform* content() const { return mContent.Get(); }
    void SetContent(RectTransform* content) { mContent = content; }
    // Null uses the scroll rect's own rect.
    RectTransform* viewport() const { return mViewport.Get(); }
    void SetViewport(RectTransform* viewport) { mViewport = viewport; }
    bool horizontal() const { return mHorizontal; }
    bool vertical() const { return mVertical; }
    void SetHorizontal(bool on) { mHorizontal = on; }
    void SetVertical(bool on) { mVertical = on; }
    MovementType movementType() const { return mMovementType; }
    void SetMovementType(MovementType type) { mMovementType = type; }
    float elasticity() const { return mElasticity; }
    void SetElasticity(float seconds) { mElasticity = seconds; }
    bool inertia() const { return mInertia; }
    void SetInertia(bool on) { mInertia = on; }
    float decelerationRate() const { return mDecelerationRate; }
    void SetDecelerationRate(float rate) { mDecelerationRate = rate; }

    glm::vec2 velocity() const { return mVelocity; }
    void SetVelocity(glm::vec2 velocity) { mVelocity = velocity; }
    void StopMovement() { mVelocity = glm::vec2(0.0f); }
    bool isDragging() const { return mDragging; }

    glm::vec2 normalizedPosition();
    void SetNormalizedPosition(glm::vec2 position);
    float horizontalNormalizedPosition();
    float verticalNormalizedPosition();
    void SetHorizontalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 0); }
    void SetVerticalNormalizedPosition(float value) { SetNormalizedPositionOnAxis(value, 1); }

    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnBeginDrag(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnEndDrag(PointerEventData& eventData) override;

protected:
    void OnDisable() override;
    void LateUpdate() override;
    void VisitReferences(ReferenceVisitor& visit) override;

private:
    friend struct UIPrefabAccess;  // the prefab loader sets the reference fields
    RectTransform* ViewRect() const;
    void EnsureLayout();
    void UpdateBounds();
    float NormalizedOnAxis(int axis);
    void SetNormalizedPositionOnAxis(float value, int axis);
    // How far the content must move to be back inside the bounds after moving by delta.
    glm::vec2 CalculateOffset(glm::vec2 delta) const;
    void SetContentAnchoredPosition(glm::vec2 position);

    Handle<RectTransform> mContent;
    Handle<RectTransform> mViewport;
    bool mHorizontal = true;
    bool mVertical = true;
    MovementType mMovementType = MovementType::Elastic;
    float mElasticity = 0.1f;
    bool mInertia = true;
    float mDecelerationRate = 0.135f;

    Rect mViewBounds;
    Rect mContentBounds;
    glm::vec2 mVelocity{0.0f};
    bool mDragging = false;
    glm::vec2 mPointerStartLocal{0.0f};
    glm::vec2 mContentStartPosition{0.0f};
    glm::vec2 mPrevPosition{0.0f};
    Rect mPrevViewBounds;
    Rect mPrevContentBounds;
    bool mHasPrevious = false;
};

}  // namespace engine
