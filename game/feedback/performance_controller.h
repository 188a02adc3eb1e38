#pragma once
// Applies a graphics quality level to the scene: the main light's shadows, the game camera's far
// plane, the engine's quality level and the physics solver settings.

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/light.h"
#include "engine/render/virtual_camera.h"
#include "game/feedback/graphic_quality.h"

namespace zorvik {

class PerformanceController : public Component {
public:
    Ref<Light> light;
    Ref<VirtualCamera> mainCamera;

    // Ahead of the quality controller, which announces the stored level when it is created.
    int ExecutionOrder() const override { return -1; }

    // Applies the column of `level`; any other value changes nothing.
    void SetQuality(GraphicQuality level);

protected:
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zorvik
