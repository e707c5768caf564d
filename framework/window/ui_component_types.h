#pragma once
// The types window templates are written with, registered with the prefab component registry: the UI
// toolkit's own (engine::RegisterUIPrefabTypes: rect transform, Canvas, Image, Text, Button, Slider,
// ScrollRect, layout groups, ...), the camera ("Camera": orthographic, orthographicSize, fieldOfView,
// nearClipPlane, farClipPlane, depth, clearFlags (SolidColor|Depth|Nothing), backgroundColor,
// cullingMask), the window framework's UICamera and pointer listeners, and the screen adaptation
// components (UIAdaptor, ScreenAdaptScaler, UIAdaptPosFromDesign, ScreenAdaptor, UIEffectRenderOrder).
//
// Idempotent; main thread only. UIManager calls it when it is created.
void RegisterUIComponentTypes();
