#pragma once
// Children in one row (horizontal) or one column (vertical), `spacing` apart. Along the group's
// axis children get their preferred size, squeezed towards their minimum when room is short and
// grown by their flexible share when there is room to spare; across it they fill the group (or
// sit by the alignment). With childControl off on an axis a child keeps its own size there.

#include "engine/ui/layout_group.h"

namespace zorvik {

class HorizontalOrVerticalLayoutGroup : public LayoutGroup {
public:
    float spacing = 0;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childScaleWidth = false;
    bool childScaleHeight = false;
    bool reverseArrangement = false;

    float GetMinSize(int axis) const override { return Totals(axis).min; }
    float GetPreferredSize(int axis) const override { return Totals(axis).preferred; }
    float GetFlexibleSize(int axis) const override { return Totals(axis).flexible; }
    void SetLayout(int axis) override;

protected:
    explicit HorizontalOrVerticalLayoutGroup(bool vertical) : _vertical(vertical) {}
    void HashSettings(LayoutHash& hash) const override;
    bool UsesChildScale() const override { return childScaleWidth || childScaleHeight; }

private:
    struct Sizes {
        float min = 0, preferred = 0, flexible = 0;
    };
    Sizes ChildSizes(const RectTransform& child, int axis) const;
    Sizes Totals(int axis) const;
    float ChildScale(const RectTransform& child, int axis) const;
    std::vector<RectTransform*> OrderedChildren() const;

    bool _vertical;
};

}  // namespace zorvik
