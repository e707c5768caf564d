#pragma once
// How the layout components (groups, fitters, elements) tell the layout system that the layout around
// them must be computed again. Main thread only.

namespace engine {

class Component;

// A setting of `component` changed: marks the layout around its rect transform when the component is
// active and enabled (nothing to lay out otherwise).
void MarkLayoutChanged(Component& component);

// `component` is being disabled: marks the layout around it so the others take its place, if the
// runtime has a UI system (none is made for it, so shutting down creates nothing).
void MarkLayoutOnDisable(Component& component);

}  // namespace engine
