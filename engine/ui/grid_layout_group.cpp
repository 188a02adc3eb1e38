/*
 * Places children in equal cells and reports the size such a grid needs. Layout takes two passes,
 * horizontal then vertical: the first gives each child the cell's size, the second works out
 * columns and rows and sets the positions on both axes. A flexible grid derives its height from
 * its current width, so the width must be settled before the vertical size is asked for.
 */
#include "engine/ui/grid_layout_group.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace zorvik {

// Covers the fields this class declares. A new field that affects the layout belongs here too, or
// changing it would leave the hash the same.
void GridLayoutGroup::HashSettings(LayoutHash& hash) const {
    hash.Add(cellSize.x)
        .Add(cellSize.y)
        .Add(spacing.x)
        .Add(spacing.y)
        .Add(int(startCorner))
        .Add(int(startAxis))
        .Add(int(constraint))
        .Add(constraintCount);
}

// One spacing is added to the room because n cells have only n - 1 gaps. For a width of 400
// without padding, cells of 100 and gaps of 20, 420 / 120 gives 3. The 0.001 keeps an exact fit
// from being rounded down a cell, and at least one cell is always reported.
int GridLayoutGroup::FittingCells(int axis) const {
    const float step = cellSize[axis] + spacing[axis];
    if (step <= 0) return INT_MAX;
    const float room = rectTransform().Size()[axis] -
                       (axis == 0 ? padding.Horizontal() : padding.Vertical()) + spacing[axis];
    return std::max(1, int(std::floor((room + 0.001f) / step)));
}

float GridLayoutGroup::GetMinSize(int axis) const {
    const int n = int(LayoutChildren().size());
    const int count = std::max(1, constraintCount);
    int cells = 1;
    if (axis == 0) {
        if (constraint == Constraint::FixedColumnCount) cells = count;
        if (constraint == Constraint::FixedRowCount) cells = (n + count - 1) / count;
    } else {
        if (constraint == Constraint::FixedColumnCount) cells = (n + count - 1) / count;
        if (constraint == Constraint::FixedRowCount) cells = count;
        if (constraint == Constraint::Flexible) {
            // Capped at the number of children, so an INT_MAX from FittingCells cannot reach the
            // sum below.
            const int columns = std::min(FittingCells(0), std::max(n, 1));
            cells = (n + columns - 1) / columns;
        }
    }
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    return pad + (cellSize[axis] + spacing[axis]) * float(cells) - spacing[axis];
}

// Only the width of a flexible grid differs from the minimum: it aims at a roughly square grid, so
// 10 children ask for 4 columns.
float GridLayoutGroup::GetPreferredSize(int axis) const {
    if (axis == 1 || constraint != Constraint::Flexible) return GetMinSize(axis);
    const int n = int(LayoutChildren().size());
    const int columns = int(std::ceil(std::sqrt(float(n))));
    return padding.Horizontal() + (cellSize.x + spacing.x) * float(columns) - spacing.x;
}

void GridLayoutGroup::SetLayout(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const int n = int(children.size());
    if (axis == 0) {
        // Widths first; positions wait for the vertical pass, when both sizes are known.
        for (RectTransform* child : children) {
            SetChildAlongAxis(*child, 0, 0, cellSize.x);
            SetChildAlongAxis(*child, 1, 0, cellSize.y);
        }
        return;
    }
    const int count = std::max(1, constraintCount);
    int columns = 1, rows = 1;
    if (constraint == Constraint::FixedColumnCount) {
        columns = count;
        rows = n > columns ? (n + columns - 1) / columns : 1;
    } else if (constraint == Constraint::FixedRowCount) {
        rows = count;
        columns = n > rows ? (n + rows - 1) / rows : 1;
    } else {
        columns = FittingCells(0);
        rows = FittingCells(1);
    }
    const bool byRows = startAxis == Axis::Horizontal;
    const int perLine = std::max(1, byRows ? columns : rows);
    // Rounds up, so a partly filled last line counts: 5 children at 3 per line take 2 lines.
    const int lines = std::max(1, (n + perLine - 1) / perLine);
    // Counts the columns really occupied, so alignment works on the visible block: 2 children in a
    // row of 7 columns are aligned as 2 columns.
    const int usedColumns =
        byRows ? std::clamp(columns, 1, std::max(n, 1)) : std::clamp(columns, 1, lines);
    const int usedRows = byRows ? std::clamp(rows, 1, lines) : std::clamp(rows, 1, std::max(n, 1));
    const Vec2 required{float(usedColumns) * cellSize.x + float(usedColumns - 1) * spacing.x,
                        float(usedRows) * cellSize.y + float(usedRows - 1) * spacing.y};
    const Vec2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    const bool fromRight = startCorner == Corner::UpperRight || startCorner == Corner::LowerRight;
    const bool fromBottom = startCorner == Corner::LowerLeft || startCorner == Corner::LowerRight;
    for (int i = 0; i < n; ++i) {
        int x = byRows ? i % perLine : i / perLine;
        int y = byRows ? i / perLine : i % perLine;
        // Mirrors the index within the used cells. With 3 columns filled from the right, the first
        // child's x goes from 0 to 2.
        if (fromRight) x = usedColumns - 1 - x;
        if (fromBottom) y = usedRows - 1 - y;
        RectTransform& child = *children[std::size_t(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * float(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * float(y), cellSize.y);
    }
}

}  // namespace zorvik
