/*
 * Reports the size a grid of equal cells needs and places the children in it. The horizontal
 * calculation works from a column count and the vertical one from a row count. Without a
 * constraint the row count follows from the group's current width, so the width has to be settled
 * before the vertical calculation. SetLayoutVertical then works out the grid again from the final
 * rect and positions each child on both axes.
 */
#include "engine/ui/layout/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

int CeilToInt(float value) {
    return static_cast<int>(std::ceil(value));
}

// How many cells of `cell` with `spacing` fit into `space`, at least 1.
int CellsThatFit(float space, float cell, float spacing) {
    // A cell step of zero or less would divide by zero or turn the count negative, so the count is
    // unlimited here; SetLayoutVertical clamps it by the number of children.
    if (cell + spacing <= 0.0f) {
        return INT_MAX;
    }
    // n cells take n * cell + (n - 1) * spacing, hence the extra spacing in the numerator: a space
    // of 320 with cells of 100 and spacing 10 gives 330 / 110 = 3. The 0.001 keeps an exact fit
    // from rounding down to one cell fewer.
    return std::max(1, static_cast<int>(std::floor((space + spacing + 0.001f) / (cell + spacing))));
}

}  // namespace

void GridLayoutGroup::SetStartCorner(Corner corner) {
    if (corner != mStartCorner) {
        mStartCorner = corner;
        SetDirty();
    }
}

void GridLayoutGroup::SetStartAxis(Axis axis) {
    if (axis != mStartAxis) {
        mStartAxis = axis;
        SetDirty();
    }
}

void GridLayoutGroup::SetCellSize(glm::vec2 size) {
    if (size != mCellSize) {
        mCellSize = size;
        SetDirty();
    }
}

void GridLayoutGroup::SetSpacing(glm::vec2 spacing) {
    if (spacing != mSpacing) {
        mSpacing = spacing;
        SetDirty();
    }
}

void GridLayoutGroup::SetConstraint(Constraint constraint) {
    if (constraint != mConstraint) {
        mConstraint = constraint;
        SetDirty();
    }
}

void GridLayoutGroup::SetConstraintCount(int count) {
    // The size calculations and SetLayoutVertical divide by this count, so it must not reach 0.
    count = std::max(count, 1);
    if (count != mConstraintCount) {
        mConstraintCount = count;
        SetDirty();
    }
}

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    LayoutGroup::CalculateLayoutInputHorizontal();
    const auto count = static_cast<float>(mRectChildren.size());
    int minColumns = 0;
    int preferredColumns = 0;
    if (mConstraint == Constraint::FixedColumnCount) {
        minColumns = preferredColumns = mConstraintCount;
    } else if (mConstraint == Constraint::FixedRowCount) {
        // The small subtraction absorbs float error, so 6 children in 3 rows stay at 2 columns,
        // while 7 in 3 rows still give 3.
        minColumns = preferredColumns = CeilToInt(count / static_cast<float>(mConstraintCount) - 0.001f);
    } else {
        minColumns = 1;
        // A near-square grid is preferred: 10 children ask for 4 columns, which at cell width 100
        // and spacing 10 is 4 * 110 - 10 = 430 plus padding.
        preferredColumns = CeilToInt(std::sqrt(count));
    }
    const float pad = padding().horizontal();
    SetLayoutInputForAxis(
        pad + (mCellSize.x + mSpacing.x) * static_cast<float>(minColumns) - mSpacing.x,
        pad + (mCellSize.x + mSpacing.x) * static_cast<float>(preferredColumns) - mSpacing.x, -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    const auto count = static_cast<float>(mRectChildren.size());
    int minRows = 0;
    if (mConstraint == Constraint::FixedColumnCount) {
        minRows = CeilToInt(count / static_cast<float>(mConstraintCount) - 0.001f);
    } else if (mConstraint == Constraint::FixedRowCount) {
        minRows = mConstraintCount;
    } else {
        const RectTransform* rt = rectTransform();
        const float width = rt != nullptr ? rt->rect().width : 0.0f;
        const int columns = CellsThatFit(width - padding().horizontal(), mCellSize.x, mSpacing.x);
        minRows = CeilToInt(count / static_cast<float>(columns));
    }
    const float space =
        padding().vertical() + (mCellSize.y + mSpacing.y) * static_cast<float>(minRows) - mSpacing.y;
    SetLayoutInputForAxis(space, space, -1.0f, 1);
}

void GridLayoutGroup::SetLayoutHorizontal() {
    // Cells are sized and placed on both axes in the vertical pass, once the width is known; here
    // the children only get their size, pinned to the top-left corner.
    for (RectTransform* child : mRectChildren) {
        child->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
        child->SetSizeDelta(mCellSize);
    }
}

void GridLayoutGroup::SetLayoutVertical() {
    const RectTransform* rt = rectTransform();
    if (rt == nullptr || mRectChildren.empty()) {
        return;
    }
    const int count = static_cast<int>(mRectChildren.size());
    const glm::vec2 size = rt->rect().size();
    int columns = 1;
    int rows = 1;
    if (mConstraint == Constraint::FixedColumnCount) {
        columns = mConstraintCount;
        if (count > columns) {
            rows = count / columns + (count % columns > 0 ? 1 : 0);
        }
    } else if (mConstraint == Constraint::FixedRowCount) {
        rows = mConstraintCount;
        if (count > rows) {
            columns = count / rows + (count % rows > 0 ? 1 : 0);
        }
    } else {
        columns = CellsThatFit(size.x - padding().horizontal(), mCellSize.x, mSpacing.x);
        rows = CellsThatFit(size.y - padding().vertical(), mCellSize.y, mSpacing.y);
    }
    // Relies on the order of Corner: odd values are the right-hand corners, values 2 and 3 the
    // lower ones.
    const int cornerX = static_cast<int>(mStartCorner) % 2;
    const int cornerY = static_cast<int>(mStartCorner) / 2;
    int perMainAxis = 0;
    int actualColumns = 0;
    int actualRows = 0;
    if (mStartAxis == Axis::Horizontal) {
        perMainAxis = columns;
        // The early return leaves count at 1 or more, which keeps the clamp ranges valid. Unused
        // cells are trimmed: 2 children in 5 columns form a block 2 wide, and that narrower block
        // is what gets aligned.
        actualColumns = std::clamp(columns, 1, count);
        actualRows =
            std::clamp(rows, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
    } else {
        perMainAxis = rows;
        actualRows = std::clamp(rows, 1, count);
        actualColumns =
            std::clamp(columns, 1, CeilToInt(static_cast<float>(count) / static_cast<float>(perMainAxis)));
    }
    const glm::vec2 required{
        static_cast<float>(actualColumns) * mCellSize.x + static_cast<float>(actualColumns - 1) * mSpacing.x,
        static_cast<float>(actualRows) * mCellSize.y + static_cast<float>(actualRows - 1) * mSpacing.y};
    const glm::vec2 start{GetStartOffset(0, required.x), GetStartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int x = mStartAxis == Axis::Horizontal ? i % perMainAxis : i / perMainAxis;
        int y = mStartAxis == Axis::Horizontal ? i / perMainAxis : i % perMainAxis;
        if (cornerX == 1) {
            // Mirrors the column within the used ones: with 3 columns the first child goes to
            // column 2, the second to column 1.
            x = actualColumns - 1 - x;
        }
        if (cornerY == 1) {
            y = actualRows - 1 - y;
        }
        RectTransform& child = *mRectChildren[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (mCellSize.x + mSpacing.x) * static_cast<float>(x),
                          mCellSize.x);
        SetChildAlongAxis(child, 1, start.y + (mCellSize.y + mSpacing.y) * static_cast<float>(y),
                          mCellSize.y);
    }
}

}  // namespace engine
