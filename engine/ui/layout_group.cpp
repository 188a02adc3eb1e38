/*
 * Supplies what concrete layout groups share: registration, change detection and the arithmetic
 * for placing a child. While enabled, a group is registered with the scene's CanvasUpdateSystem,
 * and LayoutFingerprint condenses the settings and children its result depends on into one number.
 * Derived groups find where their content begins with StartOffset and write each child through
 * SetChildAlongAxis, one axis at a time.
 */
#include "engine/ui/layout_group.h"

#include "engine/core/scene.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/layout_utility.h"

namespace zorvik {

LayoutGroup::LayoutGroup() : _rect(&RectTransform::Ensure(gameObject)) {
    // The two base classes are separate parts of this object, so each is added, and later removed,
    // under its own pointer type.
    _rect->AddPart(static_cast<LayoutProvider*>(this));
    _rect->AddPart(static_cast<LayoutController*>(this));
}

LayoutGroup::~LayoutGroup() {
    _rect->RemovePart(static_cast<LayoutProvider*>(this));
    _rect->RemovePart(static_cast<LayoutController*>(this));
}

void LayoutGroup::OnEnable() {
    gameObject.scene.System<CanvasUpdateSystem>().AddController(*this);
}

void LayoutGroup::OnDisable() {
    // The system is looked up without being demanded, and a scene that has none is accepted.
    if (auto* system = gameObject.scene.FindSystem<CanvasUpdateSystem>())
        system->RemoveController(*this);
}

std::vector<RectTransform*> LayoutGroup::LayoutChildren() const {
    std::vector<RectTransform*> children;
    ForEachLayoutChild([&](RectTransform& child) { children.push_back(&child); });
    return children;
}

std::size_t LayoutGroup::LayoutFingerprint() const {
    LayoutHash hash;
    const Rect own = _rect->GetRect();
    hash.Add(own.width).Add(own.height);
    hash.Add(padding.left).Add(padding.right).Add(padding.top).Add(padding.bottom);
    hash.Add(int(childAlignment));
    HashSettings(hash);
    const bool sizes = UsesChildSizes();
    const bool scales = UsesChildScale();
    ForEachLayoutChild([&](const RectTransform& child) {
        // The pointer makes adding, removing or reordering children change the result even when
        // their sizes are equal.
        hash.Add(static_cast<const void*>(&child));
        if (!sizes) {
            // Cells are fixed; only a child pulled out of its cell needs placing again.
            const Vec2 at = child.AnchoredPosition();
            hash.Add(child.SizeDelta().x).Add(at.x).Add(at.y);
            return;
        }
        hash.Add(child.SizeDelta().x).Add(child.SizeDelta().y);
        if (scales) {
            const Vec3 scale = child.transform.LocalScale();
            hash.Add(scale.x).Add(scale.y);
        }
        for (int axis = 0; axis < 2; ++axis) {
            hash.Add(layout::MinSize(child, axis));
            hash.Add(layout::PreferredSize(child, axis));
            hash.Add(layout::FlexibleSize(child, axis));
        }
    });
    return hash.Value();
}

float LayoutGroup::AlignmentOnAxis(int axis) const {
    // The anchors form rows of three: value 5 is column 2, row 1, giving 1 across and 0.5 down,
    // the right middle.
    const int a = int(childAlignment);
    return axis == 0 ? float(a % 3) * 0.5f : float(a / 3) * 0.5f;
}

float LayoutGroup::StartOffset(int axis, float required) const {
    const float withPadding = required + (axis == 0 ? padding.Horizontal() : padding.Vertical());
    // With width 200, padding 10 on both sides and 100 required, 80 is spare, so centred content
    // starts at 10 + 40 = 50. A negative surplus moves centred content out over both edges.
    const float surplus = _rect->Size()[axis] - withPadding;
    return (axis == 0 ? padding.left : padding.top) + surplus * AlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size,
                                    float scale) {
    Vec2 anchorMin = child.AnchorMin(), anchorMax = child.AnchorMax();
    // With both anchors on one edge, sizeDelta is the size itself. For y that edge is the top, at
    // 1.
    anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    anchorMax[axis] = anchorMin[axis];
    Vec2 sizeDelta = child.SizeDelta();
    if (size >= 0) sizeDelta[axis] = size;
    const float extent = sizeDelta[axis];
    Vec2 anchored = child.AnchoredPosition();
    const Vec2 pivot = child.Pivot();
    // Positions count downwards but y points up, hence the minus signs: position 10, height 40 and
    // pivot 0.5 give -10 - 20 = -30.
    anchored[axis] = axis == 0 ? position + extent * pivot[axis] * scale
                               : -position - extent * (1 - pivot[axis]) * scale;
    child.Set(anchorMin, anchorMax, pivot, anchored, sizeDelta);
}

}  // namespace zorvik
