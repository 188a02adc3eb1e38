#pragma once
// Clips the children of its object to the object's rectangle (the screen-aligned box around it,
// as the GPU's scissor draws it). Touches outside the box miss the clipped children too.

#include "engine/core/component.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

class Mask : public Component {
public:
    // Whether the graphic of the mask's own object is drawn (it still takes touches either way).
    bool showMaskGraphic = true;

    Mask() : _rect(&RectTransform::Ensure(gameObject)) { _rect->AddPart(this); }
    ~Mask() override { _rect->RemovePart(this); }

private:
    RectTransform* _rect;
};

}  // namespace zorvik
