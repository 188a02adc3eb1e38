#pragma once
// Children one below the other, top to bottom.

#include "engine/ui/horizontal_or_vertical_layout_group.h"

namespace zorvik {

class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup {
public:
    VerticalLayoutGroup() : HorizontalOrVerticalLayoutGroup(true) {}
};

}  // namespace zorvik
