#include "engine/ui/layout_group.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/layout_utility.h"

namespace zorvik {

LayoutGroup::LayoutGroup() : _rect(&RectTransform::Ensure(gameObject)) {}

void LayoutGroup::OnEnable() {
    gameObject.scene.System<CanvasUpdateSystem>().AddController(*this);
}

void LayoutGroup::OnDisable() {
    if (auto* system = gameObject.scene.FindSystem<CanvasUpdateSystem>())
        system->RemoveController(*this);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    for (Transform* child : transform.Children()) {
        RectTransform* rect = RectTransform::Of(*child);
        if (rect && layout::TakesPart(*rect)) children.push_back(rect);
    }
    return children;
}

std::size_t LayoutGroup::LayoutFingerprint() const {
    LayoutHash hash;
    const Rect own = _rect->GetRect();
    hash.Add(own.width)
        .Add(own.height)
        .Add(padding.left)
        .Add(padding.right)
        .Add(padding.top)
        .Add(padding.bottom)
        .Add(int(childAlignment));
    HashSettings(hash);
    for (const RectTransform* child : LayoutChildren()) {
        hash.Add(static_cast<const void*>(child))
            .Add(child->SizeDelta().x)
            .Add(child->SizeDelta().y);
        const Vec3 scale = child->transform.LocalScale();
        hash.Add(scale.x).Add(scale.y);
        for (int axis = 0; axis < 2; ++axis)
            hash.Add(layout::MinSize(*child, axis))
                .Add(layout::PreferredSize(*child, axis))
                .Add(layout::FlexibleSize(*child, axis));
    }
    return hash.Value();
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    const int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    const float withPadding = required + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float surplus = _rect->Size()[axis] - withPadding;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size,
                                    float scale) {
    Vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    anchorMax[axis] = anchorMin[axis];
    Vec2 sizeDelta = child.SizeDelta();
    if (size >= 0) sizeDelta[axis] = size;
    const float extent = sizeDelta[axis];
    Vec2 anchored = child.AnchoredPosition();
    const Vec2 pivot = child.Pivot();
    anchored[axis] = axis == 0 ? position + extent * pivot[axis] * scale
                               : -position - extent * (1 - pivot[axis]) * scale;
    child.Set(anchorMin, anchorMax, pivot, anchored, sizeDelta);
}

}  // namespace zorvik
