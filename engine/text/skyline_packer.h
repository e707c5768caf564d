#pragma once
// Packs rectangles into a fixed-size area with the skyline bottom-left rule: the area's used part is
// kept as a row of horizontal segments (the skyline), and each rectangle goes where its top edge ends
// lowest. Glyphs of similar heights end up in tidy rows with little waste, and an insert costs one pass
// over the skyline.
//
// Coordinates are whole pixels from the lower-left corner of the area, y up.
//
// One thread at a time.

#include <optional>
#include <vector>

namespace engine {

struct PackPosition {
    int x = 0;
    int y = 0;
};

class SkylinePacker {
public:
    // width and height must be positive.
    SkylinePacker(int width, int height);

    // The lower-left corner for a width x height rectangle, or nothing when it does not fit anywhere
    // (the packer is unchanged then). Rectangles never overlap each other and stay inside the area.
    // Empty rectangles (width or height 0) are placed at (0, 0) and take no room.
    std::optional<PackPosition> Insert(int width, int height);

    int Width() const { return mWidth; }
    int Height() const { return mHeight; }

private:
    struct Segment {
        int x;
        int y;  // the height of the used area over [x, x + width)
        int width;
    };

    // The y at which a rectangle of the width sits when its left edge is at segment i, or -1 when it
    // would leave the area.
    int FitAt(std::size_t i, int width, int height) const;
    void Place(std::size_t i, int width, int top);

    int mWidth;
    int mHeight;
    std::vector<Segment> mSkyline;
};

}  // namespace engine
