#pragma once
// Registers the UI's rect transform and components with the prefab loader, so windows can be authored
// as JSON prefabs (engine/resources/PREFABS.md):
//
//   {"name": "btn_ok", "rect": {"anchorMin": [0.5, 0], "anchorMax": [0.5, 0], "pivot": [0.5, 0.5],
//                               "pos": [0, 120], "size": [300, 96]},
//    "components": [{"type": "Image", "sprite": "btn-grey", "imageType": "Sliced"},
//                   {"type": "Button", "targetGraphic": "#.:Image"}]}
//
// Transform key "rect" (RectTransform): anchorMin, anchorMax, pivot, pos (anchoredPosition), size
// (sizeDelta), besides position/rotation/scale. Components and their fields:
//   Canvas         renderMode (ScreenSpaceOverlay|ScreenSpaceCamera|WorldSpace), overrideSorting,
//                  sortingOrder, sortingLayer, planeDistance, worldCamera (a reference),
//                  referencePixelsPerUnit
//   CanvasScaler   uiScaleMode (ConstantPixelSize|ScaleWithScreenSize), referenceResolution,
//                  screenMatchMode (MatchWidthOrHeight|Expand|Shrink), matchWidthOrHeight, scaleFactor
//   GraphicRaycaster  ignoreReversedGraphics
//   CanvasGroup    alpha, interactable, blocksRaycasts, ignoreParentGroups
//   RectMask2D     padding [left, bottom, right, top]
//   Image          sprite ("name" or "atlas/name"), color, raycastTarget, imageType (Simple|Sliced|Filled),
//                  preserveAspect, fillCenter, fillMethod (Horizontal|Vertical|Radial360), fillAmount,
//                  fillClockwise, fillOrigin, alphaHitTestMinimumThreshold, material (a shader name)
//   RawImage       texture (a PNG path), uvRect [x, y, w, h], color, raycastTarget
//   Text           text, font (a font path), fontSize, fontStyle (Regular|Bold|Italic|BoldItalic), alignment
//                  (UpperLeft .. LowerRight), lineSpacing, richText, horizontalOverflow (Wrap|Overflow),
//                  verticalOverflow (Overflow|Truncate), bestFit, minSize, maxSize, color, raycastTarget
//   Button         interactable, transition (None|ColorTint), colors {normalColor, highlightedColor,
//                  pressedColor, disabledColor, colorMultiplier, fadeDuration}, targetGraphic
//   Slider         the Button fields but onClick, fillRect, handleRect, direction (LeftToRight|RightToLeft|
//                  BottomToTop|TopToBottom), minValue, maxValue, wholeNumbers, value
//   ScrollRect     content, viewport, horizontal, vertical, movementType (Unrestricted|Elastic|Clamped),
//                  elasticity, inertia, decelerationRate
//   HorizontalLayoutGroup, VerticalLayoutGroup  padding [left, right, top, bottom], spacing, childAlignment,
//                  childControlWidth, childControlHeight, childForceExpandWidth, childForceExpandHeight,
//                  reverseArrangement
//   GridLayoutGroup  padding, childAlignment, cellSize, spacing, startCorner (UpperLeft|UpperRight|LowerLeft|
//                  LowerRight), startAxis (Horizontal|Vertical), constraint (Flexible|FixedColumnCount|
//                  FixedRowCount), constraintCount
//   ContentSizeFitter  horizontalFit, verticalFit (Unconstrained|MinSize|PreferredSize)
//   LayoutElement  ignoreLayout, minWidth, minHeight, preferredWidth, preferredHeight, flexibleWidth,
//                  flexibleHeight, layoutPriority
//   Animator       controller (a controller file path), speed, updateMode (Normal|UnscaledTime)
// Enums take their names or numbers. "Image" and "Text" are the components' prefab names (the C++
// types are UIImage and Text). The image's type field is "imageType" because "type" names the component.
//
// Call once at start-up, on the main thread, before prefabs are instantiated.

namespace engine {

class ComponentRegistry;

void RegisterUIPrefabTypes(ComponentRegistry& registry);

}  // namespace engine
