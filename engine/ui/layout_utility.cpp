/*
 * Works out the minimum, preferred and flexible size of an element by asking the providers on its
 * rectangle. Each query goes through Property, which picks one winning value; the preferred size
 * is then raised to at least the minimum. TakesPart answers separately whether a layout should
 * place the child.
 */
#include "engine/ui/layout_utility.h"

#include "engine/core/game_object.h"
#include "engine/ui/layout_element.h"
#include "engine/ui/layout_provider.h"

namespace zorvik::layout {

namespace {

template <class Read>
float Property(const RectTransform& rect, Read&& read) {
    float value = 0;
    int priority = -1 << 30;
    bool found = false;
    for (const LayoutProvider* provider : rect.UiParts().providers) {
        const Component& owner = provider->LayoutOwner();
        if (!owner.IsEnabled() || owner.IsDestroying()) continue;
        const float v = read(*provider);
        // Skipped before its priority is read, so a high-priority provider without an opinion
        // can't hide a lower one.
        if (v < 0) continue;
        const int p = provider->LayoutPriority();
        // With priorities 1, 1 and 2 giving 40, 60 and 30, the result is 30: size only breaks
        // ties.
        if (!found || p > priority) {
            value = v;
            priority = p;
            found = true;
        } else if (p == priority && v > value) {
            value = v;
        }
    }
    return value;
}

}  // namespace

float MinSize(const RectTransform& rect, int axis) {
    return Property(rect, [axis](const LayoutProvider& p) { return p.GetMinSize(axis); });
}

float PreferredSize(const RectTransform& rect, int axis) {
    const float preferred =
        Property(rect, [axis](const LayoutProvider& p) { return p.GetPreferredSize(axis); });
    const float min = MinSize(rect, axis);
    return preferred > min ? preferred : min;
}

float FlexibleSize(const RectTransform& rect, int axis) {
    return Property(rect, [axis](const LayoutProvider& p) { return p.GetFlexibleSize(axis); });
}

bool TakesPart(const RectTransform& rect) {
    if (!rect.gameObject.IsActiveInHierarchy()) return false;
    for (const LayoutProvider* provider : rect.UiParts().providers) {
        const auto* element = dynamic_cast<const LayoutElement*>(provider);
        // A disabled element's ignoreLayout has no effect.
        if (element && element->IsEnabled() && element->ignoreLayout) return false;
    }
    return true;
}

}  // namespace zorvik::layout
