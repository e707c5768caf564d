#pragma once
// Selectable: the base of controls the pointer operates (buttons, sliders). It tracks whether the
// pointer is over it and pressed, and shows its state by tinting its target graphic.
//
// - interactable() is the control's own setting; IsInteractable() also asks the canvas groups above
//   it. A non-interactable control still receives pointer events (and stays a raycast target) but
//   does not act on them, and shows the disabled tint.
// - Disabling the component is different: a disabled component gets no events at all and goes back
//   to its normal look.
// - States: Disabled (not interactable), else Pressed, else Highlighted (pointer over it), else Normal.
//   Colour tint cross-fades the target graphic over colors.fadeDuration of unscaled time.
// - The target graphic defaults to the graphic on the same object.
//
// Main thread only.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/gfx/color.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/pointer_event.h"

namespace engine {

struct ColorBlock {
    Color normalColor{1.0f, 1.0f, 1.0f, 1.0f};
    Color highlightedColor{0.9608f, 0.9608f, 0.9608f, 1.0f};
    Color pressedColor{0.7843f, 0.7843f, 0.7843f, 1.0f};
    Color disabledColor{0.7843f, 0.7843f, 0.7843f, 0.502f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;
};

class Selectable : public Component,
                   public IPointerDownHandler,
                   public IPointerUpHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public CanvasGroupListener {
public:
    static constexpr bool kCopyable = true;

    enum class Transition { None, ColorTint };
    enum class SelectionState { Normal, Highlighted, Pressed, Disabled };

    bool interactable() const { return mInteractable; }
    void SetInteractable(bool interactable);
    // interactable and every canvas group above allows interaction.
    bool IsInteractable() const;

    Transition transition() const { return mTransition; }
    void SetTransition(Transition transition);
    const ColorBlock& colors() const { return mColors; }
    void SetColors(const ColorBlock& colors);
    Graphic* targetGraphic() const { return mTargetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    SelectionState currentSelectionState() const { return mState; }
    bool isPointerInside() const { return mPointerInside; }
    bool isPointerDown() const { return mPointerDown; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnPointerUp(PointerEventData& eventData) override;
    void OnPointerEnter(PointerEventData& eventData) override;
    void OnPointerExit(PointerEventData& eventData) override;
    void OnCanvasGroupChanged() override;

protected:
    Selectable() = default;
    Selectable(const Selectable& other);

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTransformParentChanged() override;
    void VisitReferences(ReferenceVisitor& visit) override;

    // Re-evaluates the state and shows it (at once, or fading).
    void EvaluateAndTransition(bool instant);

private:
    friend struct UIPrefabAccess;  // the prefab loader sets the reference fields
    SelectionState Evaluate() const;

    bool mInteractable = true;
    Transition mTransition = Transition::ColorTint;
    ColorBlock mColors;
    Handle<Graphic> mTargetGraphic;
    bool mGroupsAllow = true;
    bool mPointerInside = false;
    bool mPointerDown = false;
    SelectionState mState = SelectionState::Normal;
};

}  // namespace engine
