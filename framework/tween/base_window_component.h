#pragma once
// BaseWindowComponent: the scene component at the bottom of every window's class chain
// (BaseWindowComponent -> BaseUITween -> BaseWindow). It holds the window's own canvas and graphic
// raycaster, which the window manager finds (or adds) when it initialises the window.

#include "engine/core/component.h"
#include "engine/core/handle.h"
#include "engine/ui/canvas.h"
#include "engine/ui/graphic_raycaster.h"

class BaseWindowComponent : public engine::Component {
public:
    // The canvas on the window's own object, or null before initialisation (or without one).
    engine::Canvas* panelCanvas() const { return m_PanelCanvas.Get(); }
    engine::GraphicRaycaster* panelRaycaster() const { return m_PanelRaycaster.Get(); }

protected:
    BaseWindowComponent() = default;

    engine::Handle<engine::Canvas> m_PanelCanvas;
    engine::Handle<engine::GraphicRaycaster> m_PanelRaycaster;
};
