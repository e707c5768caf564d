/*
 * Turns a picture's alpha into a grid of average coverage and keeps the result per picture and
 * cell size. The calls fit together in this order: ask Get, and on null build the grid, count its
 * non-empty cells and hand both to CacheIfNeed. The map is one static object without locking.
 * Stored grids are const, so a sprite that changes cells has to work on a copy.
 */
#include "game/clouds/grid_info.h"

#include <algorithm>
#include <cstdint>

// Negative sizes become 0 and give an empty grid. mRows and mColumns are declared before mCells,
// so they are already set when its size is computed from them.
GridInfoArray::GridInfoArray(int rows, int columns)
    : mRows(std::max(rows, 0)),
      mColumns(std::max(columns, 0)),
      mCells(static_cast<std::size_t>(mRows) * static_cast<std::size_t>(mColumns)) {
    for (int gy = 0; gy < mRows; ++gy) {
        for (int gx = 0; gx < mColumns; ++gx) {
            GridInfo& cell = At(gy, gx);
            cell.gx = gx;
            cell.gy = gy;
        }
    }
}

GridInfoArray BuildInitialGrid(const engine::Image& pixels, int cellSize) {
    const int width = pixels.Width();
    const int height = pixels.Height();
    // Rounds up so that leftover pixels get a cell too: a width of 20 with cellSize 8 gives (20 +
    // 7) / 8 = 3 columns.
    const int columns = (width + cellSize - 1) / cellSize;
    const int rows = (height + cellSize - 1) / cellSize;
    GridInfoArray grid(rows, columns);
    // One pass over the picture summing each cell's alpha, then one division per cell.
    std::vector<std::int64_t> sums(grid.cells().size(), 0);
    for (int y = 0; y < height; ++y) {
        const std::size_t rowBase =
            static_cast<std::size_t>(y / cellSize) * static_cast<std::size_t>(columns);
        for (int x = 0; x < width; ++x) {
            sums[rowBase + static_cast<std::size_t>(x / cellSize)] += pixels.At(x, y).a;
        }
    }
    for (GridInfo& cell : grid.cells()) {
        // Edge cells can be narrower: in that example column 2 is min(8, 20 - 16) = 4 pixels wide.
        // Dividing by a full cell would make a solid edge cell look half empty.
        const int cellWidth = std::min(cellSize, width - cell.gx * cellSize);
        const int cellHeight = std::min(cellSize, height - cell.gy * cellSize);
        const int count = cellWidth * cellHeight;
        const std::int64_t sum = sums[static_cast<std::size_t>(cell.gy) * static_cast<std::size_t>(columns) +
                                      static_cast<std::size_t>(cell.gx)];
        cell.data = count > 0 ? static_cast<float>(sum) / (255.0f * static_cast<float>(count)) : 0.0f;
    }
    return grid;
}

int CountValidCells(const GridInfoArray& grid) {
    return static_cast<int>(std::count_if(grid.cells().begin(), grid.cells().end(),
                                          [](const GridInfo& c) { return !c.IsEmpty(); }));
}

std::map<std::pair<const engine::Image*, int>, GridInfoCache::Stored>& GridInfoCache::Map() {
    static std::map<std::pair<const engine::Image*, int>, Stored> map;
    return map;
}

// The returned pointer aims into the map: later insertions leave it valid, but erasing its entry,
// here or through ClearAll, does not.
const GridInfoCache::Entry* GridInfoCache::Get(const std::shared_ptr<const engine::Image>& targetTex,
                                               int cellSize) {
    if (!targetTex) {
        return nullptr;
    }
    auto& map = Map();
    const auto found = map.find({targetTex.get(), cellSize});
    if (found == map.end()) {
        return nullptr;
    }
    if (found->second.picture.lock() != targetTex) {
        // The picture this entry was made from is gone and another one now lives at its address.
        map.erase(found);
        return nullptr;
    }
    return &found->second.entry;
}

void GridInfoCache::CacheIfNeed(const std::shared_ptr<const engine::Image>& targetTex, int cellSize,
                                std::shared_ptr<const GridInfoArray> gridInfos, int gridValidCount) {
    // Get also erases a stale entry at this address, so null means the slot is free.
    if (!targetTex || !gridInfos || Get(targetTex, cellSize) != nullptr) {
        return;
    }
    Map()[{targetTex.get(), cellSize}] = Stored{targetTex, Entry{std::move(gridInfos), gridValidCount}};
}

void GridInfoCache::ClearAll() {
    Map().clear();
}

std::size_t GridInfoCache::Count() {
    return Map().size();
}
