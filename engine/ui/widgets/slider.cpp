/*
 * Keeps a value in range and maps it to and from a position along one axis. Programmatic changes
 * and drags both end in Set, which clamps, stores, redraws and then notifies; drags get there by
 * converting the pointer to a fraction of ClickRect and passing it through SetNormalizedValue.
 * Drawing goes the other way: UpdateVisuals turns normalizedValue into anchors or a fill amount.
 * OnPointerDown must run before OnDrag, because it sets the grab offset that each drag step
 * subtracts.
 */
#include "engine/ui/widgets/slider.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/ui_image.h"

namespace engine {

Slider::Slider(const Slider& other)
    : Selectable(other),
      IDragHandler(other),
      IInitializePotentialDragHandler(other),
      mFillRect(other.mFillRect),
      mHandleRect(other.mHandleRect),
      mDirection(other.mDirection),
      mMinValue(other.mMinValue),
      mMaxValue(other.mMaxValue),
      mWholeNumbers(other.mWholeNumbers),
      mValue(other.mValue) {}

void Slider::VisitReferences(ReferenceVisitor& visit) {
    Selectable::VisitReferences(visit);
    visit(mFillRect);
    visit(mHandleRect);
}

float Slider::ClampValue(float value) const {
    // The bounds are ordered first because std::clamp needs lo <= hi, while minValue may be the
    // larger one; a range of 10 to 0 is allowed.
    const float lo = std::min(mMinValue, mMaxValue);
    const float hi = std::max(mMinValue, mMaxValue);
    float clamped = std::clamp(value, lo, hi);
    if (mWholeNumbers) {
        clamped = std::round(clamped);
    }
    return clamped;
}

void Slider::Set(float value, bool notify) {
    const float clamped = ClampValue(value);
    // The comparison uses the clamped value, so asking for 15 at the top of a 0..10 range neither
    // redraws nor notifies. Listeners run last and see the new value and visuals.
    if (clamped == mValue) {
        return;
    }
    mValue = clamped;
    UpdateVisuals();
    if (notify) {
        onValueChanged.Raise(mValue);
    }
}

float Slider::normalizedValue() const {
    if (mMaxValue == mMinValue) {
        return 0.0f;
    }
    // Works for a descending range too: 7.5 between 10 and 0 is -2.5 / -10 = 0.25.
    return std::clamp((mValue - mMinValue) / (mMaxValue - mMinValue), 0.0f, 1.0f);
}

void Slider::SetNormalizedValue(float value) {
    SetValue(mMinValue + (mMaxValue - mMinValue) * value);
}

void Slider::SetMinValue(float value) {
    mMinValue = value;
    Set(mValue, true);
    // Set returns early when the value still fits, yet its fraction has moved: 5 in 0..10 is 0.5,
    // in -10..10 it is 0.75.
    UpdateVisuals();
}

void Slider::SetMaxValue(float value) {
    mMaxValue = value;
    Set(mValue, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool whole) {
    mWholeNumbers = whole;
    Set(mValue, true);
    UpdateVisuals();
}

void Slider::SetDirection(Direction direction) {
    mDirection = direction;
    UpdateVisuals();
}

void Slider::SetFillRect(RectTransform* rect) {
    mFillRect = rect;
    UpdateVisuals();
}

void Slider::SetHandleRect(RectTransform* rect) {
    mHandleRect = rect;
    UpdateVisuals();
}

void Slider::OnEnable() {
    Selectable::OnEnable();
    // Brings a stored value into range without raising the event; the explicit redraw covers the
    // case where it already fits.
    Set(mValue, false);
    UpdateVisuals();
}

void Slider::UpdateVisuals() {
    const float fraction = normalizedValue();
    const int a = axis();
    if (RectTransform* fill = mFillRect.Get()) {
        auto* image = fill->gameObject()->GetComponent<UIImage>();
        if (image != nullptr && image->type() == ImageType::Filled) {
            image->SetFillAmount(fraction);
            fill->SetAnchors({0.0f, 0.0f}, {1.0f, 1.0f});
        } else {
            glm::vec2 anchorMin(0.0f);
            glm::vec2 anchorMax(1.0f);
            // At 0.25 the reversed fill spans anchors 0.75 to 1, otherwise 0 to 0.25; the other
            // axis stays stretched.
            if (reversed()) {
                anchorMin[a] = 1.0f - fraction;
            } else {
                anchorMax[a] = fraction;
            }
            fill->SetAnchors(anchorMin, anchorMax);
        }
    }
    if (RectTransform* handle = mHandleRect.Get()) {
        glm::vec2 anchorMin(0.0f);
        glm::vec2 anchorMax(1.0f);
        anchorMin[a] = anchorMax[a] = reversed() ? 1.0f - fraction : fraction;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

RectTransform* Slider::ClickRect() const {
    // The area the value is measured over: the handle's parent, else the fill's parent.
    for (const RectTransform* rect : {mHandleRect.Get(), mFillRect.Get()}) {
        if (rect != nullptr) {
            if (auto* parent = dynamic_cast<RectTransform*>(rect->parent())) {
                return parent;
            }
        }
    }
    return nullptr;
}

void Slider::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (!MayDrag()) {
        return;
    }
    mGrabOffset = glm::vec2(0.0f);
    const RectTransform* handle = mHandleRect.Get();
    const Camera* camera = eventData.pressEventCamera();
    if (handle != nullptr &&
        RectTransformUtility::RectangleContainsScreenPoint(*handle, eventData.position, camera)) {
        glm::vec2 local;
        if (RectTransformUtility::ScreenPointToLocalPointInRectangle(*handle, eventData.position, camera,
                                                                     local)) {
            // A press on the handle leaves the value alone; only the offset from its centre is
            // remembered, so the handle does not jump under the pointer.
            mGrabOffset = local - handle->rect().center();
        }
        return;
    }
    UpdateDrag(eventData);
}

void Slider::OnDrag(PointerEventData& eventData) {
    if (MayDrag()) {
        UpdateDrag(eventData);
    }
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData) {
    eventData.useDragThreshold = false;
}

void Slider::UpdateDrag(const PointerEventData& eventData) {
    const RectTransform* area = ClickRect();
    if (area == nullptr) {
        return;
    }
    const int a = axis();
    const Rect r = area->rect();
    if (r.size()[a] <= 0.0f) {
        return;
    }
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position,
                                                                  eventData.pressEventCamera(), local)) {
        return;
    }
    // In an area 200 wide, a pointer 110 from the left edge with a grab offset of 10 gives (110 -
    // 10) / 200 = 0.5. Past either end the clamp holds the fraction at 0 or 1.
    const float along = (local - r.min() - mGrabOffset)[a] / r.size()[a];
    const float fraction = std::clamp(along, 0.0f, 1.0f);
    SetNormalizedValue(reversed() ? 1.0f - fraction : fraction);
}

}  // namespace engine
