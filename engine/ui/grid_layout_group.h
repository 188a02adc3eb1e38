#pragma once
// Children in a grid of equal cells, filled row by row (or column by column) from a start corner.
// Without a constraint the grid takes as many columns as fit the group's width.

#include "engine/ui/layout_group.h"

namespace zorvik {

class GridLayoutGroup : public LayoutGroup {
public:
    enum class Corner { UpperLeft, UpperRight, LowerLeft, LowerRight };
    enum class Axis { Horizontal, Vertical };
    enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };

    Vec2 cellSize{100, 100};
    Vec2 spacing{0, 0};
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    int constraintCount = 2;

    float GetMinSize(int axis) const override;
    float GetPreferredSize(int axis) const override;
    float GetFlexibleSize(int) const override { return -1; }
    void SetLayout(int axis) override;

protected:
    void HashSettings(LayoutHash& hash) const override;
    bool UsesChildSizes() const override { return false; }

private:
    int FittingCells(int axis) const;
};

}  // namespace zorvik
