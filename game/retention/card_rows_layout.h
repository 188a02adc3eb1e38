#pragma once
// Cards of one size in rows of a set count, each row centred, so that a week of login rewards
// reads 4 over 3 with the short row in the middle (a grid would leave it hanging to the left).

#include "engine/ui/layout_group.h"

namespace zorvik {

class CardRowsLayout : public LayoutGroup {
public:
    Vec2 cellSize{200, 260};
    Vec2 spacing{20, 20};
    int perRow = 4;

    float GetMinSize(int axis) const override { return GetPreferredSize(axis); }
    float GetPreferredSize(int axis) const override;
    float GetFlexibleSize(int) const override { return -1; }
    void SetLayout(int axis) override;

protected:
    void HashSettings(LayoutHash& hash) const override;
    bool UsesChildSizes() const override { return false; }
};

}  // namespace zorvik
