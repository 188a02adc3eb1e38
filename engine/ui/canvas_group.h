#pragma once
// Switches for a whole subtree of the UI: its alpha multiplies every graphic below it, and with
// `interactable` off no widget below reacts, with `blocksRaycasts` off the pointer goes through
// every graphic below it (to what lies behind, and to the 3D scene). Groups nest: alphas multiply
// and a switch that is off anywhere above wins, up to a group that ignores its parents.

#include "engine/core/component.h"

namespace zorvik {

class RectTransform;

class CanvasGroup : public Component {
public:
    float alpha = 1;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool ignoreParentGroups = false;

    CanvasGroup();
    ~CanvasGroup() override;

    // What the groups on `transform` and above it say, for the element on `transform`.
    static float AlphaAt(const Transform& transform);
    static bool IsInteractableAt(const Transform& transform);
    static bool BlocksRaycastsAt(const Transform& transform);

private:
    RectTransform* _rect;
};

}  // namespace zorvik
