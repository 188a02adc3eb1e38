/*
 * Switches between two virtual cameras by priority and points both at one target. Switching goes
 * through ActivateCamera, which uses activeCameraType to find the camera to lower before it raises
 * the next one. Start ties the game camera to the gameplay-started event.
 */
#include "game/feedback/camera_controller.h"

#include "game/core/event_manager.h"

namespace zorvik {

VirtualCamera* CameraController::CameraOf(CameraType type) const {
    return type == CameraType::StartCamera ? startCamera.Get() : gameCamera.Get();
}

void CameraController::ActivateCamera(CameraType cameraType, float blendTime) {
    // Must come before activeCameraType is overwritten. Activating the current camera again lowers
    // and then raises the same one, so it still ends at the active priority.
    if (VirtualCamera* current = CameraOf(activeCameraType))
        current->SetPriority(deActiveCameraPriority);
    activeCameraType = cameraType;
    // -1 has an exact float value, so the direct comparison works; 0 passes through unchanged as a
    // cut.
    if (blendTime == -1.0f) blendTime = defaultBlendTime;
    // Before the priorities change, so that the coming blend uses it.
    if (CameraBrain* output = brain.Get()) output->defaultBlendTime = blendTime;
    if (VirtualCamera* next = CameraOf(cameraType)) next->SetPriority(activeCameraPriority);
}

void CameraController::ActivateStartCamera() {
    ActivateCamera(CameraType::StartCamera, 0.0f);
}

void CameraController::ActivateGameCamera() {
    ActivateCamera(CameraType::GameCamera, -1.0f);
}

void CameraController::SetCameraTargets(Transform& target) {
    for (VirtualCamera* camera : {startCamera.Get(), gameCamera.Get()}) {
        if (!camera) continue;
        camera->follow = &target;
        camera->lookAt = &target;
    }
}

void CameraController::Start() {
    EventManager::GameplayStarted.Subscribe(this, &CameraController::ActivateGameCamera);
}

void CameraController::OnDestroy() {
    EventManager::GameplayStarted.Unsubscribe(this, &CameraController::ActivateGameCamera);
}

}  // namespace zorvik
