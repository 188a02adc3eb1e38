/*
 * Turns an announced quality level into render and physics settings. SetQuality picks one column
 * of values, then writes it to the scene's light and camera and to engine-wide settings. Awake
 * subscribes it to the quality event, so it has to run before the stored level is announced.
 */
#include "game/feedback/performance_controller.h"

#include "engine/input/physics.h"
#include "engine/render/quality_settings.h"
#include "game/feedback/graphic_quality_controller.h"

namespace zorvik {

namespace {

// The settings of one level. The lists in SetQuality fill it by position, so they and the fields
// must keep the same order.
struct Column {
    LightShadows shadows;
    float farClip;
    int qualityLevel;
    int solverIterations;
    float contactOffset;
};

}  // namespace

void PerformanceController::SetQuality(GraphicQuality level) {
    Column column;
    switch (level) {
        case GraphicQuality::Low:
            column = {LightShadows::None, 100, 1, 3, 0.05f};
            break;
        case GraphicQuality::Mid:
            column = {LightShadows::Hard, 150, 2, 6, 0.01f};
            break;
        case GraphicQuality::High:
            column = {LightShadows::Soft, 200, 3, 6, 0.01f};
            break;
        default:
            // A stored number outside 0 to 2 ends here. Returning also keeps the unfilled column
            // from being read below.
            return;
    }
    if (Light* sun = light.Get()) sun->shadows = column.shadows;
    if (VirtualCamera* camera = mainCamera.Get()) camera->lens.farClipPlane = column.farClip;
    // Expensive changes (the anti-aliased target) wait for the next time the target is made.
    QualitySettings::SetQualityLevel(column.qualityLevel, false);
    Physics::defaultSolverIterations = column.solverIterations;
    Physics::defaultContactOffset = column.contactOffset;
}

void PerformanceController::Awake() {
    GraphicQualityController::OnGraphicQualitySet.Subscribe(this,
                                                            &PerformanceController::SetQuality);
}

void PerformanceController::OnDestroy() {
    // The event is static and outlives this component, so the subscription has to be removed by
    // hand.
    GraphicQualityController::OnGraphicQualitySet.Unsubscribe(this,
                                                              &PerformanceController::SetQuality);
}

}  // namespace zorvik
