#include "engine/text/skyline_packer.h"

#include <algorithm>

namespace engine {

SkylinePacker::SkylinePacker(int width, int height) : mWidth(width), mHeight(height) {
    mSkyline.push_back(Segment{0, 0, width});
}

int SkylinePacker::FitAt(std::size_t i, int width, int height) const {
    const int left = mSkyline[i].x;
    if (left + width > mWidth) {
        return -1;
    }
    int y = 0;
    for (std::size_t j = i; j < mSkyline.size() && mSkyline[j].x < left + width; ++j) {
        y = std::max(y, mSkyline[j].y);
    }
    return y + height <= mHeight ? y : -1;
}

void SkylinePacker::Place(std::size_t i, int width, int top) {
    const int left = mSkyline[i].x;
    const int right = left + width;
    // The new segment replaces every segment it covers; a segment it covers in part keeps its rest.
    std::size_t end = i;
    while (end < mSkyline.size() && mSkyline[end].x + mSkyline[end].width <= right) {
        ++end;
    }
    if (end < mSkyline.size() && mSkyline[end].x < right) {
        mSkyline[end].width -= right - mSkyline[end].x;
        mSkyline[end].x = right;
    }
    mSkyline.erase(mSkyline.begin() + static_cast<std::ptrdiff_t>(i),
                   mSkyline.begin() + static_cast<std::ptrdiff_t>(end));
    mSkyline.insert(mSkyline.begin() + static_cast<std::ptrdiff_t>(i), Segment{left, top, width});
    // Neighbours of equal height merge, which keeps the skyline short.
    for (std::size_t j = 0; j + 1 < mSkyline.size();) {
        if (mSkyline[j].y == mSkyline[j + 1].y) {
            mSkyline[j].width += mSkyline[j + 1].width;
            mSkyline.erase(mSkyline.begin() + static_cast<std::ptrdiff_t>(j) + 1);
        } else {
            ++j;
        }
    }
}

std::optional<PackPosition> SkylinePacker::Insert(int width, int height) {
    if (width <= 0 || height <= 0) {
        return PackPosition{};
    }
    std::size_t best = mSkyline.size();
    int bestY = 0;
    for (std::size_t i = 0; i < mSkyline.size(); ++i) {
        const int y = FitAt(i, width, height);
        // Lowest top edge first; at equal height the leftmost spot, which the scan order gives.
        if (y >= 0 && (best == mSkyline.size() || y < bestY)) {
            best = i;
            bestY = y;
        }
    }
    if (best == mSkyline.size()) {
        return std::nullopt;
    }
    const int left = mSkyline[best].x;  // read before merging moves segments
    Place(best, width, bestY + height);
    return PackPosition{left, bestY};
}

}  // namespace engine
