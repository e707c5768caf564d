#pragma once
// A rectangle of whole pixels of a texture or target: the lower-left pixel (x from the left, y from the
// bottom) and the size. Width or height of 0 or less is empty.
//
// Plain values and pure functions: any thread.

#include <algorithm>

namespace engine {

struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool IsEmpty() const { return width <= 0 || height <= 0; }
    int Area() const { return IsEmpty() ? 0 : width * height; }
    friend bool operator==(const PixelRect&, const PixelRect&) = default;

    // The smallest rectangle holding both (an empty one adds nothing).
    static PixelRect Union(const PixelRect& a, const PixelRect& b) {
        if (a.IsEmpty()) {
            return b;
        }
        if (b.IsEmpty()) {
            return a;
        }
        const int left = std::min(a.x, b.x);
        const int bottom = std::min(a.y, b.y);
        const int right = std::max(a.x + a.width, b.x + b.width);
        const int top = std::max(a.y + a.height, b.y + b.height);
        return {left, bottom, right - left, top - bottom};
    }
    // The part inside 0..width x 0..height; empty when nothing is.
    PixelRect ClippedTo(int boundsWidth, int boundsHeight) const {
        const int left = std::max(x, 0);
        const int bottom = std::max(y, 0);
        const int right = std::min(x + width, boundsWidth);
        const int top = std::min(y + height, boundsHeight);
        if (right <= left || top <= bottom) {
            return {};
        }
        return {left, bottom, right - left, top - bottom};
    }
};

}  // namespace engine
