/*
 * Lays children out in one line along the group's direction and aligns each one separately on the
 * other axis. ChildSizes gives a child's minimum, preferred and flexible size, Totals combines
 * them for the group, and SetLayout shares the real size out by them. The same code serves both
 * directions, told apart by _vertical.
 */
#include "engine/ui/horizontal_or_vertical_layout_group.h"

#include <algorithm>

#include "engine/ui/layout_utility.h"

namespace zorvik {

void HorizontalOrVerticalLayoutGroup::HashSettings(LayoutHash& hash) const {
    hash.Add(spacing)
        .Add(childControlWidth)
        .Add(childControlHeight)
        .Add(childForceExpandWidth)
        .Add(childForceExpandHeight)
        .Add(childScaleWidth)
        .Add(childScaleHeight)
        .Add(reverseArrangement)
        .Add(_vertical);
}

std::vector<RectTransform*> HorizontalOrVerticalLayoutGroup::OrderedChildren() const {
    std::vector<RectTransform*> children = LayoutChildren();
    if (reverseArrangement) std::reverse(children.begin(), children.end());
    return children;
}

float HorizontalOrVerticalLayoutGroup::ChildScale(const RectTransform& child, int axis) const {
    const bool useScale = axis == 0 ? childScaleWidth : childScaleHeight;
    return useScale ? child.transform.LocalScale()[axis] : 1.0f;
}

// A child whose size is not controlled counts with its own sizeDelta as both minimum and
// preferred. Forced expansion raises its flexible share to at least 1, so its cell can grow even
// though the child does not.
HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::ChildSizes(
    const RectTransform& child, int axis) const {
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool expand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    Sizes sizes;
    if (control) {
        sizes.min = layout::MinSize(child, axis);
        sizes.preferred = layout::PreferredSize(child, axis);
        sizes.flexible = layout::FlexibleSize(child, axis);
    } else {
        sizes.min = sizes.preferred = child.SizeDelta()[axis];
    }
    if (expand) sizes.flexible = std::max(sizes.flexible, 1.0f);
    return sizes;
}

HorizontalOrVerticalLayoutGroup::Sizes HorizontalOrVerticalLayoutGroup::Totals(int axis) const {
    const float pad = axis == 0 ? padding.Horizontal() : padding.Vertical();
    // True when `axis` runs across the group's direction, such as the width of a vertical group.
    const bool across = _vertical != (axis == 1);
    Sizes total{pad, pad, 0};
    const std::vector<RectTransform*> children = OrderedChildren();
    for (const RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        const float scale = ChildScale(*child, axis);
        if (across) {
            total.min = std::max(s.min * scale + pad, total.min);
            total.preferred = std::max(s.preferred * scale + pad, total.preferred);
            total.flexible = std::max(s.flexible, total.flexible);
        } else {
            total.min += s.min * scale + spacing;
            total.preferred += s.preferred * scale + spacing;
            total.flexible += s.flexible;
        }
    }
    // The loop adds a spacing after each child, so the last one is taken off again: four of 210
    // with gaps of 20 give 920 - 20 = 900. An empty group has none to remove and keeps just its
    // padding.
    if (!across && !children.empty()) {
        total.min -= spacing;
        total.preferred -= spacing;
    }
    total.preferred = std::max(total.min, total.preferred);
    return total;
}

void HorizontalOrVerticalLayoutGroup::SetLayout(int axis) {
    const float size = rectTransform().Size()[axis];
    const bool control = axis == 0 ? childControlWidth : childControlHeight;
    const bool across = _vertical != (axis == 1);
    const float inner = size - (axis == 0 ? padding.Horizontal() : padding.Vertical());
    const std::vector<RectTransform*> children = OrderedChildren();
    if (across) {
        for (RectTransform* child : children) {
            const Sizes s = ChildSizes(*child, axis);
            const float scale = ChildScale(*child, axis);
            // A flexible child takes the whole inner size, others stop at their preferred size.
            // The inner max keeps the upper bound from falling below the lower, which std::clamp
            // requires.
            const float required =
                std::clamp(inner, s.min, std::max(s.min, s.flexible > 0 ? size : s.preferred));
            const float start = StartOffset(axis, required * scale);
            if (control) {
                SetChildAlongAxis(*child, axis, start, required, scale);
            } else {
                const float inCell = (required - child->SizeDelta()[axis]) * AlignmentOnAxis(axis);
                SetChildAlongAxis(*child, axis, start + inCell, -1, scale);
            }
        }
        return;
    }
    const Sizes total = Totals(axis);
    float position = axis == 0 ? padding.left : padding.top;
    float flexibleShare = 0;
    const float surplus = size - total.preferred;
    if (surplus > 0) {
        // With nothing flexible, the whole line is shifted by the alignment. Otherwise the surplus
        // is shared: 1000 units for a preferred 800 and a flexible total of 2 give 100 per unit of
        // flexibility.
        if (total.flexible == 0) {
            position = StartOffset(
                axis, total.preferred - (axis == 0 ? padding.Horizontal() : padding.Vertical()));
        } else {
            flexibleShare = surplus / total.flexible;
        }
    }
    // Runs from 0 at the minimum total to 1 at the preferred. With totals of 200 and 600 and a
    // size of 300 it is 0.25, so a child between 100 and 200 gets 125. Below the minimum it stays
    // 0 and the children overflow the group. Equal totals skip the division by zero.
    float squeeze = 0;
    if (total.min != total.preferred)
        squeeze = std::clamp((size - total.min) / (total.preferred - total.min), 0.0f, 1.0f);
    for (RectTransform* child : children) {
        const Sizes s = ChildSizes(*child, axis);
        const float scale = ChildScale(*child, axis);
        float childSize = s.min + (s.preferred - s.min) * squeeze;
        childSize += s.flexible * flexibleShare;
        if (control) {
            SetChildAlongAxis(*child, axis, position, childSize, scale);
        } else {
            // The child keeps its own size and is aligned within its cell, which may be larger
            // through flexible space.
            const float inCell = (childSize - child->SizeDelta()[axis]) * AlignmentOnAxis(axis);
            SetChildAlongAxis(*child, axis, position + inCell, -1, scale);
        }
        // Steps by the scaled size, matching the way Totals measured the line.
        position += childSize * scale + spacing;
    }
}

}  // namespace zorvik
