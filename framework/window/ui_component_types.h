#pragma once
// The UI types window templates are written with, registered with the prefab component registry:
// the rect transform ("rect": anchorMin, anchorMax, pivot, pos = anchored position, size = size delta),
// Canvas, CanvasScaler, GraphicRaycaster, CanvasGroup, RectMask2D, Image, Text, Button, Slider,
// ScrollRect, the layout groups, ContentSizeFitter, LayoutElement, the window framework's own
// UICamera and listeners, and the screen adaptation components (UIAdaptor, ScreenAdaptScaler,
// UIAdaptPosFromDesign, ScreenAdaptor, UIEffectRenderOrder). Value fields only: references between objects (a
// slider's fill rect, a scroll view's content, a canvas's camera) are bound by the window's code or by the
// window manager. Enumerations take their names ("ScreenSpaceCamera", "MiddleCenter", "Filled", ...) or
// numbers.
//
// A type already registered under the same name (by the UI toolkit itself) is left as it is.
// Idempotent; main thread only. UIManager calls it when it is created.
void RegisterUIComponentTypes();
