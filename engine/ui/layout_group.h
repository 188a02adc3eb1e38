#pragma once
// Base of the layout groups: places the active children of its object (those that do not ignore
// layout) inside its rectangle minus the padding. Children are anchored to the group's top left
// corner and positioned from it; the group in turn reports the size its children need.

#include <vector>

#include "engine/core/component.h"
#include "engine/render/text_mesh.h"
#include "engine/ui/layout_controller.h"
#include "engine/ui/layout_provider.h"
#include "engine/ui/layout_utility.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

class LayoutGroup : public Component, public LayoutProvider, public LayoutController {
public:
    struct Padding {
        float left = 0, right = 0, top = 0, bottom = 0;
        float Horizontal() const { return left + right; }
        float Vertical() const { return top + bottom; }
    };

    Padding padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

    RectTransform& rectTransform() const { return *_rect; }
    // The children the group places, in sibling order.
    std::vector<RectTransform*> LayoutChildren() const;
    // Visits them without making the list (the fingerprint looks at them every frame).
    template <class Visit>
    void ForEachLayoutChild(Visit&& visit) const;

    int LayoutPriority() const override { return 0; }
    const Component& LayoutOwner() const override { return *this; }
    std::size_t LayoutFingerprint() const override;

    ~LayoutGroup() override;

protected:
    LayoutGroup();
    void OnEnable() override;
    void OnDisable() override;

    // Settings of the concrete group, mixed into the fingerprint.
    virtual void HashSettings(LayoutHash& hash) const = 0;
    // Whether the children's own sizes shape the result (a grid of fixed cells ignores them).
    virtual bool UsesChildSizes() const { return true; }
    // Whether the children's scales count: a child that pulses in a row does not move the row
    // unless the row spaces children by their scaled size.
    virtual bool UsesChildScale() const { return false; }
    // Where content of `required` size along `axis` starts, from the top left, by the alignment.
    float StartOffset(int axis, float required) const;
    float AlignmentOnAxis(int axis) const;
    // Anchors the child at the top left and puts it `position` from there (down for y) with
    // `size` along the axis (a negative size keeps the child's own).
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size,
                                  float scale = 1);

private:
    RectTransform* _rect;
};

template <class Visit>
void LayoutGroup::ForEachLayoutChild(Visit&& visit) const {
    for (Transform* child : transform.Children()) {
        RectTransform* rect = RectTransform::Of(*child);
        if (rect && layout::TakesPart(*rect)) visit(*rect);
    }
}

}  // namespace zorvik
