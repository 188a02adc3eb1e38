#pragma once
// Visits a canvas's graphics in drawing order (hierarchy order: parent, then children in sibling
// order), with what the canvas groups and masks above each one say. The renderer draws in this
// order and the event system looks for the last hit in it, so what is drawn on top takes the touch.

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/mask.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

struct UiNodeState {
    float alpha = 1;
    bool blocksRaycasts = true;
    bool interactable = true;
    bool clipped = false;
    Rect clip;  // screen pixels, when clipped
};

struct UiGraphicVisit {
    Graphic& graphic;
    const UiNodeState& state;
    bool hiddenByMask;  // the graphic of a Mask that does not show it
};

namespace detail {

inline Rect Intersect(const Rect& a, const Rect& b) {
    const Vec2 min = glm::max(a.Min(), b.Min());
    const Vec2 max = glm::max(glm::min(a.Max(), b.Max()), min);
    return Rect::MinMax(min, max);
}

template <class Visit>
void WalkUiNode(Transform& at, UiNodeState state, Visit& visit) {
    if (!at.gameObject.IsActiveInHierarchy()) return;
    const RectTransform* rect = RectTransform::Of(at);
    const Mask* mask = nullptr;
    if (rect) {
        const RectTransform::Parts& parts = rect->UiParts();
        for (const CanvasGroup* group : parts.groups) {
            if (!group->IsEnabled()) continue;
            const float alpha = std::clamp(group->alpha, 0.0f, 1.0f);
            if (group->ignoreParentGroups) {
                state.alpha = alpha;
                state.blocksRaycasts = group->blocksRaycasts;
                state.interactable = group->interactable;
            } else {
                state.alpha *= alpha;
                state.blocksRaycasts = state.blocksRaycasts && group->blocksRaycasts;
                state.interactable = state.interactable && group->interactable;
            }
        }
        for (const Mask* found : parts.masks)
            if (found->IsEnabled()) mask = found;
        for (Graphic* graphic : parts.graphics)
            if (graphic->IsActiveAndEnabled())
                visit(UiGraphicVisit{*graphic, state, mask && !mask->showMaskGraphic});
        if (mask) {
            const Rect bounds = rect->WorldBounds();
            state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
            state.clipped = true;
        }
    }
    for (Transform* child : at.Children()) WalkUiNode(*child, state, visit);
}

}  // namespace detail

template <class Visit>
void WalkUi(Canvas& canvas, Visit&& visit) {
    detail::WalkUiNode(canvas.transform, UiNodeState{}, visit);
}

}  // namespace zorvik
