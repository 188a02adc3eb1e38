#pragma once
// Owns the scene's two virtual cameras: the start camera that frames the level before play and the
// game camera used during play. Switching gives the live one the higher priority and lets the brain
// blend (a blend time of 0 cuts).

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/render/camera_brain.h"
#include "engine/render/virtual_camera.h"

namespace zorvik {

class CameraController : public Component {
public:
    enum class CameraType { StartCamera = 0, GameCamera = 1 };

    Ref<VirtualCamera> startCamera;
    Ref<VirtualCamera> gameCamera;
    Ref<CameraBrain> brain;
    float defaultBlendTime = 1.0f;
    CameraType activeCameraType = CameraType::StartCamera;
    int activeCameraPriority = 10;
    int deActiveCameraPriority = 9;

    // -1 stands for defaultBlendTime.
    void ActivateCamera(CameraType cameraType, float blendTime);
    // A cut to the start camera (each time a level is prepared).
    void ActivateStartCamera();
    // A blend to the game camera over defaultBlendTime (when gameplay starts).
    void ActivateGameCamera();
    // Both cameras follow and look at `target` (the runner).
    void SetCameraTargets(Transform& target);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    VirtualCamera* CameraOf(CameraType type) const;
};

}  // namespace zorvik
