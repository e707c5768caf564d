/*
 * Computes the canvas scale from the screen size and the reference resolution, or returns the
 * fixed factor in constant pixel mode.
 */
#include "engine/ui/canvas_scaler.h"

#include <algorithm>
#include <cmath>

namespace engine {

void CanvasScaler::SetReferenceResolution(glm::vec2 resolution) {
    mReferenceResolution = glm::max(resolution, glm::vec2(0.0001f));
}

void CanvasScaler::SetMatchWidthOrHeight(float match) {
    mMatch = std::clamp(match, 0.0f, 1.0f);
}

float CanvasScaler::ComputeScaleFactor(glm::vec2 screenSize) const {
    if (mScaleMode == CanvasScaleMode::ConstantPixelSize) {
        return mScaleFactor;
    }
    // At least one pixel per side keeps both ratios above zero, so the logarithms below stay
    // finite even for a screen of size zero.
    const glm::vec2 screen = glm::max(screenSize, glm::vec2(1.0f));
    const float widthRatio = screen.x / mReferenceResolution.x;
    const float heightRatio = screen.y / mReferenceResolution.y;
    float scale = 1.0f;
    switch (mMatchMode) {
        case ScreenMatchMode::MatchWidthOrHeight: {
            // In log space, so that halving one side and doubling the other meets at 1.
            const float logWidth = std::log2(widthRatio);
            const float logHeight = std::log2(heightRatio);
            // With a 1080 x 1920 reference, a 1080 x 3840 screen has ratios 1 and 2, logs 0 and 1;
            // match 0.5 gives 2^0.5, about 1.41.
            scale = std::exp2(logWidth + (logHeight - logWidth) * mMatch);
            break;
        }
        case ScreenMatchMode::Expand:
            scale = std::min(widthRatio, heightRatio);
            break;
        case ScreenMatchMode::Shrink:
            scale = std::max(widthRatio, heightRatio);
            break;
    }
    return std::max(scale, 0.0001f);
}

}  // namespace engine
