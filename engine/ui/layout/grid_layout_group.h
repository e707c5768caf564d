#pragma once
// GridLayoutGroup: children in cells of cellSize, `spacing` apart, filled from startCorner along
// startAxis. The number of columns (or rows) is fixed by the constraint, or else as many as fit the
// group's width (height). The whole block is placed inside the padding by childAlignment. Children get
// the cell size.
//
// Main thread only.

#include <glm/vec2.hpp>

#include "engine/ui/layout/layout_group.h"

namespace engine {

class GridLayoutGroup final : public LayoutGroup {
public:
    static constexpr bool kCopyable = true;

    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    GridLayoutGroup() = default;
    GridLayoutGroup(const GridLayoutGroup& other) = default;

    Corner startCorner() const { return mStartCorner; }
    void SetStartCorner(Corner corner);
    Axis startAxis() const { return mStartAxis; }
    void SetStartAxis(Axis axis);
    glm::vec2 cellSize() const { return mCellSize; }
    void SetCellSize(glm::vec2 size);
    glm::vec2 spacing() const { return mSpacing; }
    void SetSpacing(glm::vec2 spacing);
    Constraint constraint() const { return mConstraint; }
    void SetConstraint(Constraint constraint);
    int constraintCount() const { return mConstraintCount; }
    // At least 1.
    void SetConstraintCount(int count);

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override;
    void SetLayoutVertical() override;

private:
    Corner mStartCorner = Corner::UpperLeft;
    Axis mStartAxis = Axis::Horizontal;
    glm::vec2 mCellSize{100.0f, 100.0f};
    glm::vec2 mSpacing{0.0f, 0.0f};
    Constraint mConstraint = Constraint::Flexible;
    int mConstraintCount = 2;
};

}  // namespace engine
