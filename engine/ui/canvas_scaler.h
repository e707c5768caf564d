#pragma once
// CanvasScaler: sets the scale factor of the root canvas on its object from the screen size.
//
// - ConstantPixelSize: scaleFactor as set (1 = one canvas unit per screen pixel).
// - ScaleWithScreenSize: the canvas is laid out at referenceResolution and scaled to the screen.
//   MatchWidthOrHeight blends, in log space, between fitting the width (match 0) and fitting the
//   height (match 1); Expand never lets the canvas be smaller than the reference; Shrink never larger.
// The game's portrait design uses a 1080 x 1920 reference, the default here.
//
// Main thread only.

#include <glm/vec2.hpp>

#include "engine/core/component.h"

namespace engine {

enum class CanvasScaleMode { ConstantPixelSize, ScaleWithScreenSize };
enum class ScreenMatchMode { MatchWidthOrHeight, Expand, Shrink };

class CanvasScaler : public Component {
public:
    static constexpr bool kCopyable = true;

    CanvasScaler() = default;
    CanvasScaler(const CanvasScaler& other) = default;

    CanvasScaleMode uiScaleMode() const { return mScaleMode; }
    void SetUiScaleMode(CanvasScaleMode mode) { mScaleMode = mode; }
    glm::vec2 referenceResolution() const { return mReferenceResolution; }
    // Sizes below 0.0001 are raised to it.
    void SetReferenceResolution(glm::vec2 resolution);
    ScreenMatchMode screenMatchMode() const { return mMatchMode; }
    void SetScreenMatchMode(ScreenMatchMode mode) { mMatchMode = mode; }
    float matchWidthOrHeight() const { return mMatch; }
    // Clamped to 0..1.
    void SetMatchWidthOrHeight(float match);
    float scaleFactor() const { return mScaleFactor; }
    void SetScaleFactor(float scale) { mScaleFactor = scale > 0.0001f ? scale : 0.0001f; }

    // The scale factor for a screen (or camera viewport) of that many pixels.
    float ComputeScaleFactor(glm::vec2 screenSize) const;

private:
    CanvasScaleMode mScaleMode = CanvasScaleMode::ScaleWithScreenSize;
    glm::vec2 mReferenceResolution{1080.0f, 1920.0f};
    ScreenMatchMode mMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float mMatch = 0.0f;
    float mScaleFactor = 1.0f;
};

}  // namespace engine
