#pragma once
// The CPU cell grid of a destroyable sprite: the sprite's texture cut into square cells of P x P pixels,
// each holding how much of the cloud is left there (it starts as the cell's average alpha). The grid is
// what game logic asks (hits, "all destroyed", aim points); the picture on the GPU only shows it.
//
// Cells are stored by row gy (0 = the bottom row of the texture, as pictures are stored bottom row first)
// and column gx (0 = the left). The initial grid of a picture is computed once per (picture, cell size)
// and shared through GridInfoCache; each sprite works on its own copy.
//
// Main thread only.

#include "engine/gfx/image.h"

#include <cstddef>
#include <map>
#include <memory>
#include <utility>
#include <vector>

struct GridInfo {
    // Below this a cell counts as empty: float rounding of hits that should have emptied it exactly.
    static constexpr float kEmptyTolerance = 1e-6f;

    float data = 0.0f;  // what is left; starts at the cell's average alpha (0..1), may fall below 0
    int gx = 0;         // column
    int gy = 0;         // row

    bool IsEmpty() const { return data <= kEmptyTolerance; }
    // Takes other's data when there is an other.
    void CopyFrom(const GridInfo* other) {
        if (other != nullptr) {
            data = other->data;
        }
    }
};

// A rows x columns array of cells, row by row from the bottom.
class GridInfoArray {
public:
    GridInfoArray() = default;
    // Every cell with its gx and gy and data 0.
    GridInfoArray(int rows, int columns);

    int rows() const { return mRows; }
    int columns() const { return mColumns; }
    bool IsEmpty() const { return mCells.empty(); }
    GridInfo& At(int gy, int gx) { return mCells[Index(gy, gx)]; }
    const GridInfo& At(int gy, int gx) const { return mCells[Index(gy, gx)]; }
    std::vector<GridInfo>& cells() { return mCells; }
    const std::vector<GridInfo>& cells() const { return mCells; }

private:
    std::size_t Index(int gy, int gx) const {
        return static_cast<std::size_t>(gy) * static_cast<std::size_t>(mColumns) +
               static_cast<std::size_t>(gx);
    }

    int mRows = 0;
    int mColumns = 0;
    std::vector<GridInfo> mCells;
};

// The initial grid of a picture: ceil(width / cellSize) columns and ceil(height / cellSize) rows, each
// cell the average alpha (0..1) of the picture's pixels it covers (pixels past the picture's edge are
// left out of the average). cellSize must be at least 1.
GridInfoArray BuildInitialGrid(const engine::Image& pixels, int cellSize);
// The number of cells that are not empty.
int CountValidCells(const GridInfoArray& grid);

// The process-wide cache of initial grids by picture and cell size, so a picture is read once however
// many sprites use it and sprites with different cell sizes never share a grid. An entry goes with its
// picture: once the picture has been freed, its entry is dropped (a later picture at the same address
// gets its own).
class GridInfoCache {
public:
    struct Entry {
        std::shared_ptr<const GridInfoArray> grid;
        int gridValidCount = 0;
    };

    // The entry for the picture and cell size, or null (also for a missing picture).
    static const Entry* Get(const std::shared_ptr<const engine::Image>& targetTex, int cellSize);
    // Stores an entry unless the picture or the grid is missing or the picture already has one for that
    // cell size.
    static void CacheIfNeed(const std::shared_ptr<const engine::Image>& targetTex, int cellSize,
                            std::shared_ptr<const GridInfoArray> gridInfos, int gridValidCount);
    static void ClearAll();
    static std::size_t Count();

private:
    struct Stored {
        std::weak_ptr<const engine::Image> picture;
        Entry entry;
    };
    static std::map<std::pair<const engine::Image*, int>, Stored>& Map();
};
