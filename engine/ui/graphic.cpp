#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace zorvik {

Graphic::Graphic() : _rect(&RectTransform::Ensure(gameObject)) {
    _rect->AddPart(this);
}

Graphic::~Graphic() {
    _rect->RemovePart(this);
}

bool Graphic::IsRaycastLocationValid(const Vec2& local) const {
    return _rect->GetRect().Contains(local);
}

}  // namespace zorvik
