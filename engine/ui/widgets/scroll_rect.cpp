/*
 * Scrolling is worked out in the local space of the view: UpdateBounds measures view and content
 * there, and CalculateOffset tells how far the content must shift to leave no gap at an edge. It
 * reads the stored bounds, so UpdateBounds has to run first whenever something may have moved.
 * Dragging places the content from the positions saved at its start, while LateUpdate measures the
 * resulting velocity. After release LateUpdate uses that velocity to glide or spring back, and it
 * reports changes through onValueChanged.
 */
#include "engine/ui/widgets/scroll_rect.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"
#include "engine/core/runtime.h"
#include "engine/ui/layout_rebuilder.h"
#include "engine/ui/rect_utility.h"
#include "engine/ui/ui_system.h"

namespace engine {

namespace {

// How far past the edge a drag of `overStretching` shows: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
    if (viewSize <= 0.0f) {
        return 0.0f;
    }
    // Grows with the drag but stays below viewSize, and keeps the sign of overStretching. With a
    // view of 100, a stretch of 100 gives (1 - 1 / 1.55) * 100, about 35.5.
    return (1.0f - 1.0f / (std::abs(overStretching) * 0.55f / viewSize + 1.0f)) * viewSize *
           (overStretching < 0.0f ? -1.0f : 1.0f);
}

// A critically damped spring towards target (the usual "smooth damp").
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime) {
    // Keeps omega finite when the smooth time is 0.
    smoothTime = std::max(0.0001f, smoothTime);
    const float omega = 2.0f / smoothTime;
    const float x = omega * deltaTime;
    const float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    const float change = current - target;
    const float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float output = target + (change + temp) * decay;
    // A step that would carry past the target is pinned to it, which also makes the velocity 0.
    if ((target - current > 0.0f) == (output > target)) {
        output = target;
        velocity = deltaTime > 0.0f ? (output - target) / deltaTime : 0.0f;
    }
    return output;
}

}  // namespace

// Copies the references and settings. A drag in progress, the velocity, the last reported state
// and the listeners stay behind.
ScrollRect::ScrollRect(const ScrollRect& other)
    : Component(other),
      IInitializePotentialDragHandler(other),
      IBeginDragHandler(other),
      IDragHandler(other),
      IEndDragHandler(other),
      mContent(other.mContent),
      mViewport(other.mViewport),
      mHorizontal(other.mHorizontal),
      mVertical(other.mVertical),
      mMovementType(other.mMovementType),
      mElasticity(other.mElasticity),
      mInertia(other.mInertia),
      mDecelerationRate(other.mDecelerationRate) {}

void ScrollRect::VisitReferences(ReferenceVisitor& visit) {
    visit(mContent);
    visit(mViewport);
}

RectTransform* ScrollRect::ViewRect() const {
    if (RectTransform* viewport = mViewport.Get()) {
        return viewport;
    }
    // Without a viewport the object's own rect is the view; the result is null if its transform is
    // not a RectTransform.
    return dynamic_cast<RectTransform*>(transform());
}

void ScrollRect::EnsureLayout() {
    GameObject* go = gameObject();
    // Find does not create a UI system, so without one the rects are used as they are.
    if (UISystem* ui = go != nullptr ? UISystem::Find(go->scene().runtime()) : nullptr) {
        ui->UpdateLayout();
    }
}

void ScrollRect::UpdateBounds() {
    const RectTransform* view = ViewRect();
    const RectTransform* content = mContent.Get();
    if (view == nullptr) {
        return;
    }
    mViewBounds = view->rect();
    if (content == nullptr) {
        mContentBounds = {};
        return;
    }
    // Starts inside out so the first corner sets both ends. Going through world corners gives an
    // upright box in view space even for scaled or rotated content.
    glm::vec2 lo(std::numeric_limits<float>::max());
    glm::vec2 hi(std::numeric_limits<float>::lowest());
    for (const glm::vec3& corner : content->GetWorldCorners()) {
        const glm::vec2 p(view->InverseTransformPoint(corner));
        lo = glm::min(lo, p);
        hi = glm::max(hi, p);
    }
    glm::vec2 size = hi - lo;
    glm::vec2 center = (lo + hi) * 0.5f;
    // Content smaller than the view counts as view-sized, extended from its pivot.
    const glm::vec2 excess = mViewBounds.size() - size;
    const glm::vec2 pivot = content->pivot();
    for (int axis = 0; axis < 2; ++axis) {
        if (excess[axis] > 0.0f) {
            // With a view 100 wide and content from 0 to 60, the excess is 40. Pivot 0 moves the
            // center from 30 to 50, giving 0 to 100; pivot 1 moves it to 10, giving -40 to 60. The
            // edge at the pivot stays where it was.
            center[axis] -= excess[axis] * (pivot[axis] - 0.5f);
            size[axis] = mViewBounds.size()[axis];
        }
    }
    mContentBounds = {center.x - size.x * 0.5f, center.y - size.y * 0.5f, size.x, size.y};
}

// Returns the correction for content moved by delta from its measured bounds. It is zero for
// unrestricted movement and on axes that don't scroll.
glm::vec2 ScrollRect::CalculateOffset(glm::vec2 delta) const {
    glm::vec2 offset(0.0f);
    if (mMovementType == MovementType::Unrestricted) {
        return offset;
    }
    const glm::vec2 min = mContentBounds.min() + delta;
    const glm::vec2 max = mContentBounds.max() + delta;
    if (mHorizontal) {
        const float minOffset = mViewBounds.xMin() - min.x;
        const float maxOffset = mViewBounds.xMax() - max.x;
        // A negative minOffset is a gap on the left: with the view starting at 0 and the content
        // at 10 it is -10, the shift that closes the gap. The tolerance keeps rounding errors from
        // counting as gaps.
        if (minOffset < -0.001f) {
            offset.x = minOffset;
        } else if (maxOffset > 0.001f) {
            offset.x = maxOffset;
        }
    }
    if (mVertical) {
        const float minOffset = mViewBounds.yMin() - min.y;
        const float maxOffset = mViewBounds.yMax() - max.y;
        if (maxOffset > 0.001f) {
            offset.y = maxOffset;
        } else if (minOffset < -0.001f) {
            offset.y = minOffset;
        }
    }
    return offset;
}

void ScrollRect::SetContentAnchoredPosition(glm::vec2 position) {
    RectTransform* content = mContent.Get();
    if (content == nullptr) {
        return;
    }
    const glm::vec2 current = content->anchoredPosition();
    // An axis that doesn't scroll keeps its current value, so callers can pass both without
    // checking.
    if (!mHorizontal) {
        position.x = current.x;
    }
    if (!mVertical) {
        position.y = current.y;
    }
    if (position != current) {
        content->SetAnchoredPosition(position);
        // Later reads in the same call, such as the change check in LateUpdate, need bounds that
        // match the new position.
        UpdateBounds();
    }
}

float ScrollRect::NormalizedOnAxis(int axis) {
    EnsureLayout();
    UpdateBounds();
    const float contentSize = mContentBounds.size()[axis];
    const float viewSize = mViewBounds.size()[axis];
    // Nothing is hidden on this axis, so the division below would be by zero or close to it.
    if (contentSize <= viewSize || std::abs(contentSize - viewSize) < 1.0e-4f) {
        return mViewBounds.min()[axis] > mContentBounds.min()[axis] ? 1.0f : 0.0f;
    }
    // 0 is the left or bottom end and 1 the right or top. A view from 0 to 100 over content from
    // -50 to 250 gives 50 / 200 = 0.25.
    return (mViewBounds.min()[axis] - mContentBounds.min()[axis]) / (contentSize - viewSize);
}

glm::vec2 ScrollRect::normalizedPosition() {
    return {NormalizedOnAxis(0), NormalizedOnAxis(1)};
}

float ScrollRect::horizontalNormalizedPosition() {
    return NormalizedOnAxis(0);
}

float ScrollRect::verticalNormalizedPosition() {
    return NormalizedOnAxis(1);
}

void ScrollRect::SetNormalizedPosition(glm::vec2 position) {
    SetNormalizedPositionOnAxis(position.x, 0);
    SetNormalizedPositionOnAxis(position.y, 1);
}

void ScrollRect::SetNormalizedPositionOnAxis(float value, int axis) {
    RectTransform* content = mContent.Get();
    if (content == nullptr) {
        return;
    }
    EnsureLayout();
    UpdateBounds();
    const float hidden = mContentBounds.size()[axis] - mViewBounds.size()[axis];
    // The inverse of NormalizedOnAxis: with 200 hidden and the view starting at 0, a value of 0.25
    // puts the content's min edge at -50.
    const float targetMin = mViewBounds.min()[axis] - value * hidden;
    glm::vec3 local = content->localPosition();
    const float newLocal = local[axis] + targetMin - mContentBounds.min()[axis];
    if (std::abs(local[axis] - newLocal) > 0.01f) {
        local[axis] = newLocal;
        content->SetLocalPosition(local);
        // Otherwise leftover inertia would carry the content away from the position just set.
        mVelocity[axis] = 0.0f;
        UpdateBounds();
    }
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {
    // Stops a glide that is still running before a drag can begin.
    mVelocity = glm::vec2(0.0f);
}

void ScrollRect::OnBeginDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    if (view == nullptr || mContent.Get() == nullptr) {
        return;
    }
    // The pointer and content positions are saved together, and OnDrag measures from this pair.
    // Adding up small moves instead would lose the part that clamping or stretching held back.
    UpdateBounds();
    mPointerStartLocal = glm::vec2(0.0f);
    RectTransformUtility::ScreenPointToLocalPointInRectangle(
        *view, eventData.position, eventData.pressEventCamera(), mPointerStartLocal);
    mContentStartPosition = mContent->anchoredPosition();
    mDragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData) {
    const RectTransform* view = ViewRect();
    RectTransform* content = mContent.Get();
    if (!mDragging || view == nullptr || content == nullptr) {
        return;
    }
    glm::vec2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                  eventData.pressEventCamera(), local)) {
        return;
    }
    UpdateBounds();
    glm::vec2 position = mContentStartPosition + (local - mPointerStartLocal);
    // The offset is for the whole step from where the content is now, since the bounds were
    // measured there. Adding it puts the content exactly on the edge.
    const glm::vec2 offset = CalculateOffset(position - content->anchoredPosition());
    position += offset;
    if (mMovementType == MovementType::Elastic) {
        for (int axis = 0; axis < 2; ++axis) {
            if (offset[axis] != 0.0f) {
                // Gives back a damped part of the overshoot. Dragged 100 past the left edge of a
                // view of 100, the offset is -100 and RubberDelta about -35.5, so the content
                // rests about 35.5 past the edge.
                position[axis] -= RubberDelta(offset[axis], mViewBounds.size()[axis]);
            }
        }
    }
    SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData&) {
    mDragging = false;
}

void ScrollRect::OnDisable() {
    // A drag cut off by disabling would otherwise block gliding and springing back once enabled
    // again.
    mDragging = false;
    mVelocity = glm::vec2(0.0f);
}

void ScrollRect::LateUpdate() {
    RectTransform* content = mContent.Get();
    if (content == nullptr) {
        return;
    }
    EnsureLayout();
    UpdateBounds();
    const auto deltaTime = static_cast<float>(gameObject()->scene().runtime().time().unscaledDeltaTime());
    const glm::vec2 offset = CalculateOffset(glm::vec2(0.0f));
    // The content moves by itself only when released, and only if it is past an edge or still has
    // speed.
    if (!mDragging && deltaTime > 0.0f && (offset != glm::vec2(0.0f) || mVelocity != glm::vec2(0.0f))) {
        glm::vec2 position = content->anchoredPosition();
        for (int axis = 0; axis < 2; ++axis) {
            if (mMovementType == MovementType::Elastic && offset[axis] != 0.0f) {
                float speed = mVelocity[axis];
                position[axis] =
                    SmoothDamp(position[axis], position[axis] + offset[axis], speed, mElasticity, deltaTime);
                if (std::abs(speed) < 1.0f) {
                    speed = 0.0f;
                }
                mVelocity[axis] = speed;
            } else if (mInertia) {
                // The rate is the share of speed left after one second, so the glide doesn't
                // depend on frame rate: a rate of 0.25 leaves half after 0.5 s.
                mVelocity[axis] *= std::pow(mDecelerationRate, deltaTime);
                if (std::abs(mVelocity[axis]) < 1.0f) {
                    mVelocity[axis] = 0.0f;
                }
                position[axis] += mVelocity[axis] * deltaTime;
            } else {
                mVelocity[axis] = 0.0f;
            }
        }
        if (mMovementType == MovementType::Clamped) {
            // Pulls the new position back to the edge before it is applied, so no gap shows even
            // for a frame.
            position += CalculateOffset(position - content->anchoredPosition());
        }
        SetContentAnchoredPosition(position);
    }
    if (mDragging && mInertia && deltaTime > 0.0f) {
        const glm::vec2 newVelocity = (content->anchoredPosition() - mPrevPosition) / deltaTime;
        // Blends towards the measured speed to even out jerky pointer input: a frame of 0.02 s
        // takes over a fifth of the difference, and one of 0.1 s or more takes all of it.
        mVelocity += (newVelocity - mVelocity) * std::min(deltaTime * 10.0f, 1.0f);
    }
    const glm::vec2 now = content->anchoredPosition();
    if (!mHasPrevious || mViewBounds != mPrevViewBounds || mContentBounds != mPrevContentBounds ||
        now != mPrevPosition) {
        // The first pass just records the state, so listeners hear of changes and not of the
        // initial position.
        const bool notify = mHasPrevious;
        mPrevViewBounds = mViewBounds;
        mPrevContentBounds = mContentBounds;
        mPrevPosition = now;
        mHasPrevious = true;
        if (notify) {
            // Raised after the state is stored, so content moved by a listener counts as a new
            // change in the next LateUpdate.
            onValueChanged.Raise(normalizedPosition());
        }
    }
}

}  // namespace engine
