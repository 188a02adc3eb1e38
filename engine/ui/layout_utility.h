#pragma once
// The sizes an element asks for, gathered from the LayoutProvider components on its object.

#include "engine/ui/rect_transform.h"

namespace zorvik {

namespace layout {

float MinSize(const RectTransform& rect, int axis);
// Never below the minimum size.
float PreferredSize(const RectTransform& rect, int axis);
float FlexibleSize(const RectTransform& rect, int axis);
// Whether layout groups place this child: active, and not marked to be ignored.
bool TakesPart(const RectTransform& rect);

}  // namespace layout
}  // namespace zorvik
