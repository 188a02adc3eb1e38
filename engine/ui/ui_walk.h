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
    GameObject& object = at.gameObject;
    if (!object.IsActiveInHierarchy()) return;
    const Mask* mask = nullptr;
    for (const auto& component : object.Components()) {
        if (!component->IsEnabled() || component->IsDestroying()) continue;
        if (const auto* group = dynamic_cast<const CanvasGroup*>(component.get())) {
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
        } else if (const auto* found = dynamic_cast<const Mask*>(component.get())) {
            mask = found;
        }
    }
    for (const auto& component : object.Components()) {
        if (!component->IsActiveAndEnabled()) continue;
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()))
            visit(UiGraphicVisit{*graphic, state, mask && !mask->showMaskGraphic});
    }
    if (mask) {
        const RectTransform* rect = RectTransform::Of(at);
        const Rect bounds = rect ? rect->WorldBounds() : Rect{};
        state.clip = state.clipped ? Intersect(state.clip, bounds) : bounds;
        state.clipped = true;
    }
    for (Transform* child : at.Children()) WalkUiNode(*child, state, visit);
}

}  // namespace detail

template <class Visit>
void WalkUi(Canvas& canvas, Visit&& visit) {
    detail::WalkUiNode(canvas.transform, UiNodeState{}, visit);
}

}  // namespace zorvik
