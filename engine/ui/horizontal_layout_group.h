#pragma once
// Children side by side, left to right.

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace zorvik {

class HorizontalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    HorizontalLayoutGroup() : HorizontalOrVerticalLayoutGroup(false) {}
};

}  // namespace zorvik
