/*
 * Runs a row's layout components for one pass each time the parent panel raises its shown event.
 * Start subscribes the handler and OnDestroy removes it, so the panel is not left calling a
 * destroyed component.
 */
#include "game/menu/status_bar_group_controller.h"

#include "engine/ui/canvas_update_system.h"

namespace zorvik {

void StatusBarGroupController::Start() {
    if (UIPanel* panel = parentPanel.Get())
        panel->OnPanelShown.Subscribe(this, &StatusBarGroupController::Activate);
}

void StatusBarGroupController::OnDestroy() {
    if (UIPanel* panel = parentPanel.Get())
        panel->OnPanelShown.Unsubscribe(this, &StatusBarGroupController::Activate);
}

void StatusBarGroupController::Activate() {
    // Laid out now, with the widgets the show brought, and kept so.
    SetLayoutEnabled(true);
    // Forced now because both components are switched off right after; a rebuild left for later
    // would find them disabled.
    if (RectTransform* row = RectTransform::Of(transform))
        CanvasUpdateSystem::ForceRebuildLayoutImmediate(*row);
    SetLayoutEnabled(false);
}

void StatusBarGroupController::SetLayoutEnabled(bool enabled) {
    if (HorizontalLayoutGroup* group = horizontalLayoutGroup.Get()) group->SetEnabled(enabled);
    if (ContentSizeFitter* fitter = contentSizeFitter.Get()) fitter->SetEnabled(enabled);
}

}  // namespace zorvik
