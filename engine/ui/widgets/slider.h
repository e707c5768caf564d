#pragma once
// Slider: a value between minValue and maxValue, shown by a fill rect and a handle and set by pressing
// or dragging along the slider's direction.
//
// - The fill rect's anchors stretch from the start of its parent (the fill area) to the value's
//   fraction (a Filled fill image gets the fraction as its fill amount instead); the handle's anchors
//   sit at the fraction of its parent (the handle area). Either may be absent.
// - Pressing on the handle keeps the grab offset; pressing elsewhere jumps there. Dragging follows
//   the pointer at once (no drag threshold). Only while interactable.
// - value is clamped (and rounded with wholeNumbers); onValueChanged is raised when it changes, unless
//   set with SetValueWithoutNotify.
//
// Main thread only.

#include "engine/core/event.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/widgets/selectable.h"

namespace engine {

class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler {
public:
    static constexpr bool kCopyable = true;

    enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

    Slider() = default;
    Slider(const Slider& other);

    Event<float> onValueChanged;

    float value() const { return mValue; }
    void SetValue(float value) { Set(value, true); }
    void SetValueWithoutNotify(float value) { Set(value, false); }
    float normalizedValue() const;
    void SetNormalizedValue(float value);
    float minValue() const { return mMinValue; }
    float maxValue() const { return mMaxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool wholeNumbers() const { return mWholeNumbers; }
    void SetWholeNumbers(bool whole);
    Direction direction() const { return mDirection; }
    void SetDirection(Direction direction);

    RectTransform* fillRect() const { return mFillRect.Get(); }
    void SetFillRect(RectTransform* rect);
    RectTransform* handleRect() const { return mHandleRect.Get(); }
    void SetHandleRect(RectTransform* rect);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;

protected:
    void OnEnable() override;
    void VisitReferences(ReferenceVisitor& visit) override;

private:
    friend struct UIPrefabAccess;  // the prefab loader sets the reference fields
    void Set(float value, bool notify);
    float ClampValue(float value) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData);
    bool MayDrag() const { return isActiveAndEnabled() && IsInteractable(); }
    int axis() const {
        return mDirection == Direction::LeftToRight || mDirection == Direction::RightToLeft ? 0 : 1;
    }
    bool reversed() const {
        return mDirection == Direction::RightToLeft || mDirection == Direction::TopToBottom;
    }
    RectTransform* ClickRect() const;

    Handle<RectTransform> mFillRect;
    Handle<RectTransform> mHandleRect;
    Direction mDirection = Direction::LeftToRight;
    float mMinValue = 0.0f;
    float mMaxValue = 1.0f;
    bool mWholeNumbers = false;
    float mValue = 0.0f;
    glm::vec2 mGrabOffset{0.0f};
};

}  // namespace engine
