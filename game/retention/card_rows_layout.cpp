/*
 * Lays equal cards left to right and top to bottom, with widths and heights worked out from the
 * card count and the settings alone, not from the children's own sizes.
 */
#include "game/retention/card_rows_layout.h"

#include <algorithm>

namespace zorvik {

void CardRowsLayout::HashSettings(LayoutHash& hash) const {
    hash.Add(cellSize.x).Add(cellSize.y).Add(spacing.x).Add(spacing.y).Add(perRow);
}

float CardRowsLayout::GetPreferredSize(int axis) const {
    const int n = int(LayoutChildren().size());
    const int columns = std::clamp(n, 1, std::max(1, perRow));
    // Rounds up: 7 cards in 4 columns give (7 + 3) / 4 = 2 rows. With no cards, both counts stay
    // at 1 and the size is that of one card.
    const int rows = std::max(1, (n + columns - 1) / columns);
    return axis == 0 ? float(columns) * cellSize.x + float(columns - 1) * spacing.x
                     : float(rows) * cellSize.y + float(rows - 1) * spacing.y;
}

void CardRowsLayout::SetLayout(int axis) {
    const std::vector<RectTransform*> children = LayoutChildren();
    const int n = int(children.size());
    const int columns = std::max(1, perRow);
    const float width = rectTransform().Width();
    const float top = StartOffset(1, GetPreferredSize(1));
    for (int i = 0; i < n; ++i) {
        const int row = i / columns;
        // The last row may be short, and centring needs its real count: with 7 cards, 4 per row,
        // row 1 holds min(4, 7 - 4) = 3.
        const int inRow = std::min(columns, n - row * columns);
        const float rowWidth = float(inRow) * cellSize.x + float(inRow - 1) * spacing.x;
        // At the default sizes in a width of 900, a row of 4 is 860 wide and starts at 20, a row
        // of 3 is 640 wide and starts at 130.
        const float x = (width - rowWidth) * 0.5f + float(i % columns) * (cellSize.x + spacing.x);
        if (axis == 0)
            SetChildAlongAxis(*children[std::size_t(i)], 0, x, cellSize.x);
        else
            SetChildAlongAxis(*children[std::size_t(i)], 1,
                              top + float(row) * (cellSize.y + spacing.y), cellSize.y);
    }
}

}  // namespace zorvik
