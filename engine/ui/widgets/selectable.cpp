/*
 * Turns pointer events, the control's own setting and the canvas groups above it into one
 * selection state, and fades the target graphic to that state's tint. Pointer handlers and setters
 * store their input and then call EvaluateAndTransition, which picks the state through Evaluate
 * and starts the fade. That method does nothing while the component is inactive or disabled, so
 * OnEnable rereads the groups, clears the pointer flags and applies the look at once.
 */
#include "engine/ui/widgets/selectable.h"

#include "engine/core/game_object.h"
#include "engine/core/reference_visitor.h"

namespace engine {

// The pointer flags, the cached group answer and the state keep their defaults, since they
// describe the original's situation; OnEnable works them out for the copy.
Selectable::Selectable(const Selectable& other)
    : Component(other),
      IPointerDownHandler(other),
      IPointerUpHandler(other),
      IPointerEnterHandler(other),
      IPointerExitHandler(other),
      CanvasGroupListener(other),
      mInteractable(other.mInteractable),
      mTransition(other.mTransition),
      mColors(other.mColors),
      mTargetGraphic(other.mTargetGraphic) {}

void Selectable::VisitReferences(ReferenceVisitor& visit) {
    visit(mTargetGraphic);
}

void Selectable::SetInteractable(bool interactable) {
    if (interactable != mInteractable) {
        mInteractable = interactable;
        EvaluateAndTransition(false);
    }
}

bool Selectable::IsInteractable() const {
    return mInteractable && mGroupsAllow;
}

void Selectable::SetTransition(Transition transition) {
    mTransition = transition;
    EvaluateAndTransition(true);
}

void Selectable::SetColors(const ColorBlock& colors) {
    mColors = colors;
    EvaluateAndTransition(true);
}

void Selectable::SetTargetGraphic(Graphic* graphic) {
    mTargetGraphic = graphic;
    EvaluateAndTransition(true);
}

void Selectable::Awake() {
    if (!mTargetGraphic) {
        mTargetGraphic = GetComponent<Graphic>();
    }
}

void Selectable::OnEnable() {
    mGroupsAllow = CanvasGroup::AllowsInteraction(gameObject());
    mPointerDown = false;
    mPointerInside = false;
    EvaluateAndTransition(true);
}

void Selectable::OnDisable() {
    // A control that comes back later starts from its normal look.
    mPointerDown = false;
    mPointerInside = false;
    mState = SelectionState::Normal;
    // Sets the colour directly because EvaluateAndTransition returns early for a component that is
    // not active and enabled, which would leave the last tint on the graphic.
    if (Graphic* graphic = mTargetGraphic.Get(); graphic != nullptr && mTransition == Transition::ColorTint) {
        graphic->CrossFadeColor(mColors.normalColor * mColors.colorMultiplier, 0.0f, true);
    }
}

void Selectable::OnTransformParentChanged() {
    OnCanvasGroupChanged();
}

// Only a changed answer starts a fade. OnEnable seeds the cached value, and IsInteractable reads
// the cache instead of asking the groups again.
void Selectable::OnCanvasGroupChanged() {
    const bool allow = CanvasGroup::AllowsInteraction(gameObject());
    if (allow != mGroupsAllow) {
        mGroupsAllow = allow;
        EvaluateAndTransition(false);
    }
}

void Selectable::OnPointerDown(PointerEventData&) {
    // The flag is kept even while the control is not interactable, so Evaluate finds the real
    // pointer state when interaction returns.
    mPointerDown = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerUp(PointerEventData&) {
    mPointerDown = false;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerEnter(PointerEventData&) {
    mPointerInside = true;
    EvaluateAndTransition(false);
}

void Selectable::OnPointerExit(PointerEventData&) {
    mPointerInside = false;
    EvaluateAndTransition(false);
}

Selectable::SelectionState Selectable::Evaluate() const {
    if (!IsInteractable()) {
        return SelectionState::Disabled;
    }
    // Pressed is tested before the pointer being inside, so dragging off a held control keeps the
    // pressed tint; a release outside then gives Normal, a release inside Highlighted.
    if (mPointerDown) {
        return SelectionState::Pressed;
    }
    if (mPointerInside) {
        return SelectionState::Highlighted;
    }
    return SelectionState::Normal;
}

void Selectable::EvaluateAndTransition(bool instant) {
    if (!isActiveAndEnabled()) {
        return;
    }
    mState = Evaluate();
    Graphic* graphic = mTargetGraphic.Get();
    if (graphic == nullptr || mTransition != Transition::ColorTint) {
        return;
    }
    Color tint = mColors.normalColor;
    switch (mState) {
        case SelectionState::Normal:
            break;
        case SelectionState::Highlighted:
            tint = mColors.highlightedColor;
            break;
        case SelectionState::Pressed:
            tint = mColors.pressedColor;
            break;
        case SelectionState::Disabled:
            tint = mColors.disabledColor;
            break;
    }
    graphic->CrossFadeColor(tint * mColors.colorMultiplier, instant ? 0.0f : mColors.fadeDuration, true);
}

}  // namespace engine
