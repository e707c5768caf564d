/*
 * Packs rectangles into a fixed area and checks the positions that Insert returns. One test fills
 * a square with random sizes and compares each new rectangle with all earlier ones; the other
 * walks a small area to exactly full.
 */
#include "engine/text/skyline_packer.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace {

struct Placed {
    int x, y, width, height;
};

bool Overlap(const Placed& a, const Placed& b) {
    // The comparisons are strict, so rectangles that only share an edge do not overlap: one
    // spanning 0 to 10 and one starting at 10 pass.
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(SkylinePacker, FillsTheAreaWithoutOverlapUntilNothingFits) {
    engine::SkylinePacker packer(256, 256);
    // The fixed seed repeats the same sequence on each run, so a failure can be reproduced.
    std::mt19937 random(7);
    std::uniform_int_distribution<int> side(4, 40);
    std::vector<Placed> placed;
    int area = 0;
    int refusals = 0;
    // Refusals are counted in total, not in a row, since a smaller rectangle may still fit after a
    // large one is refused.
    while (refusals < 50) {
        const int width = side(random);
        const int height = side(random);
        const auto position = packer.Insert(width, height);
        if (!position) {
            ++refusals;
            continue;
        }
        const Placed rect{position->x, position->y, width, height};
        ASSERT_GE(rect.x, 0);
        ASSERT_GE(rect.y, 0);
        ASSERT_LE(rect.x + width, 256);
        ASSERT_LE(rect.y + height, 256);
        for (const Placed& other : placed) {
            ASSERT_FALSE(Overlap(rect, other)) << placed.size();
        }
        placed.push_back(rect);
        area += width * height;
    }
    // Skyline packing of mixed sizes should use most of the area before it refuses.
    EXPECT_GT(area, 256 * 256 * 6 / 10);
}

TEST(SkylinePacker, RefusesWhatCannotFitAndKeepsPacking) {
    engine::SkylinePacker packer(64, 32);
    EXPECT_FALSE(packer.Insert(65, 1));
    EXPECT_FALSE(packer.Insert(1, 33));
    const auto first = packer.Insert(64, 20);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->y, 0);
    EXPECT_FALSE(packer.Insert(10, 13));  // only 12 rows are left
    const auto second = packer.Insert(10, 12);
    ASSERT_TRUE(second);
    EXPECT_EQ(second->y, 20);
    EXPECT_EQ(second->x, 0);
    // Empty rectangles take no room.
    const auto empty = packer.Insert(0, 5);
    ASSERT_TRUE(empty);
    // 54 columns are left beside the 10 already used, so this fits only if the empty rectangle
    // took none.
    const auto third = packer.Insert(54, 12);
    ASSERT_TRUE(third);
    EXPECT_EQ(third->x, 10);
    EXPECT_FALSE(packer.Insert(1, 1));
}

}  // namespace
