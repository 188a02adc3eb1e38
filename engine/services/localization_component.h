#pragma once
// The scene's hold on the localization service: it applies the detection mode when it wakes, so a
// scene that switches detection off before then (or never wakes this object) keeps the language
// it chose.

#include "engine/core/component.h"
#include "engine/services/localization.h"

namespace zorvik {

class LocalizationComponent : public Component {
public:
    Localization::DetectionMode detectionMode = Localization::DetectionMode::DeviceLocale;

    // Sets the mode here and in the service; with detection on, the language is detected now.
    void SetDetectionMode(Localization::DetectionMode mode);

protected:
    void Awake() override;
};

}  // namespace zorvik
