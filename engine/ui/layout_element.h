#pragma once
// Overrides the sizes layout groups see for this element; a negative value leaves that size to the
// element's other components (its text, its image). With ignoreLayout the groups skip it and it
// keeps the place it is given by hand.

#include "engine/core/component.h"
#include "engine/ui/layout_provider.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

class LayoutElement : public Component, public LayoutProvider {
public:
    bool ignoreLayout = false;
    float minWidth = -1;
    float minHeight = -1;
    float preferredWidth = -1;
    float preferredHeight = -1;
    float flexibleWidth = -1;
    float flexibleHeight = -1;
    int layoutPriority = 1;

    LayoutElement() : _rect(&RectTransform::Ensure(gameObject)) {
        _rect->AddPart(static_cast<LayoutProvider*>(this));
    }
    ~LayoutElement() override { _rect->RemovePart(static_cast<LayoutProvider*>(this)); }

    float GetMinSize(int axis) const override { return axis == 0 ? minWidth : minHeight; }
    float GetPreferredSize(int axis) const override {
        return axis == 0 ? preferredWidth : preferredHeight;
    }
    float GetFlexibleSize(int axis) const override {
        return axis == 0 ? flexibleWidth : flexibleHeight;
    }
    int LayoutPriority() const override { return layoutPriority; }
    const Component& LayoutOwner() const override { return *this; }

private:
    RectTransform* _rect;
};

}  // namespace zorvik
