/*
 * Keeps the component's own mode field and the static localization service in step, and re-runs
 * detection after each change.
 */
#include "engine/services/localization_component.h"

namespace zorvik {

void LocalizationComponent::SetDetectionMode(Localization::DetectionMode mode) {
    detectionMode = mode;
    Localization::SetDetectionMode(mode);
    Localization::DetectLanguage();
}

void LocalizationComponent::Awake() {
    SetDetectionMode(detectionMode);
}

}  // namespace zorvik
