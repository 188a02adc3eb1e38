/*
 * Works out what the groups over an element add up to, walking from its transform towards the
 * root. A group is registered with its rectangle for as long as it exists, and the walk skips it
 * while it is disabled.
 */
#include "engine/ui/canvas_group.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"

namespace zorvik {

CanvasGroup::CanvasGroup() : _rect(&RectTransform::Ensure(gameObject)) {
    _rect->AddPart(this);
}

CanvasGroup::~CanvasGroup() {
    _rect->RemovePart(this);
}

namespace {

// Walks the enabled groups from `transform` up, stopping after one that ignores its parents.
template <class Visit>
void ForEachGroup(const Transform& transform, Visit&& visit) {
    for (const Transform* at = &transform; at; at = at->Parent()) {
        const RectTransform* rect = RectTransform::Of(*at);
        // A transform without a rectangle is stepped over, so groups above it still count.
        if (!rect) continue;
        for (CanvasGroup* group : rect->UiParts().groups) {
            if (!group->IsEnabled()) continue;
            if (!visit(*group)) return;
            // Tested after the visit, so the group that ignores its parents still has its own say.
            if (group->ignoreParentGroups) return;
        }
    }
}

}  // namespace

float CanvasGroup::AlphaAt(const Transform& transform) {
    float alpha = 1;
    ForEachGroup(transform, [&](const CanvasGroup& group) {
        // Two groups at 0.5 give 0.25; one set to 2 counts as 1 and cannot undo another's fade.
        alpha *= std::clamp(group.alpha, 0.0f, 1.0f);
        return true;
    });
    return alpha;
}

bool CanvasGroup::IsInteractableAt(const Transform& transform) {
    bool result = true;
    ForEachGroup(transform, [&](const CanvasGroup& group) {
        // Returning the switch itself ends the walk at the first group that is off. With no groups
        // the answer stays true.
        result = group.interactable;
        return result;
    });
    return result;
}

bool CanvasGroup::BlocksRaycastsAt(const Transform& transform) {
    bool result = true;
    ForEachGroup(transform, [&](const CanvasGroup& group) {
        result = group.blocksRaycasts;
        return result;
    });
    return result;
}

}  // namespace zorvik
