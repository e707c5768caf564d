#pragma once
// Button: a selectable that raises onClick when a pointer clicks it (down and up over it without a
// drag taking the pointer away), while it is interactable. A disabled Button component gets no
// events at all; a non-interactable one gets them and ignores the click.
//
// Main thread only.

#include "engine/core/event.h"
#include "engine/ui/widgets/selectable.h"

namespace engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    static constexpr bool kCopyable = true;

    Button() = default;
    // A copy starts without listeners (events are not copied).
    Button(const Button& other) : Selectable(other), IPointerClickHandler(other) {}

    Event<> onClick;

    void OnPointerClick(PointerEventData& eventData) override;
    // Clicks from code, with the same checks as a pointer click.
    void Press();
};

}  // namespace engine
