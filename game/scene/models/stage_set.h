#pragma once
// The world the puzzle stands in: sky and sea, the sun, the camera rig (the output camera with its
// brain, the start and game cameras and their switcher, the quality controller's targets) and the
// dock tray with its slots and Dock. The level's ships are made by the level loader from the ship
// templates.

#include "engine/core/ref.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/camera_brain.h"
#include "engine/render/light.h"
#include "engine/render/virtual_camera.h"
#include "game/feedback/camera_controller.h"
#include "game/feedback/performance_controller.h"
#include "game/puzzle/dock.h"

namespace zorvik {

class LevelLoader;
class ShipFraming;

struct StageSet {
    Light* sun = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* startCamera = nullptr;
    VirtualCamera* gameCamera = nullptr;
    CameraController* cameraController = nullptr;
    // Keeps the waiting ship whole in the start camera's view; give it the level loader.
    ShipFraming* framing = nullptr;
    PerformanceController* performance = nullptr;
    Dock* dock = nullptr;
    GameObject* sea = nullptr;

    // Where the dock tray floats, in front of the ship and above the water, so that a ship leaving
    // toward the camera passes under it.
    static inline const Vec3 kDockPosition{0, 5.6f, -10.2f};
    // The shape the cameras are framed for: the canvas's portrait reference resolution.
    static constexpr float kDesignAspect = 1080.0f / 1920.0f;

    static StageSet Build(Scene& scene);
    // Gives the loader this game's ship templates and the dock.
    void Install(LevelLoader& loader) const;
};

}  // namespace zorvik
