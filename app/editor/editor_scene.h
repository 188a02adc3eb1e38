#pragma once
// The level editor's scene: the game's sky, sea and sun, the stage's ship with its grid, the
// orbiting camera, the cell marks and the controls, all around one StageEditor.

#include "engine/core/scene.h"

namespace zorvik {

class Camera;
class CellMarks;
class EditorControls;
class EditorSession;
class GridController;
class ImGuiLayer;
class OrbitCamera;
class StageEditor;

struct EditorScene {
    StageEditor* editor = nullptr;
    GridController* grid = nullptr;
    Camera* camera = nullptr;
    OrbitCamera* orbit = nullptr;
    EditorControls* controls = nullptr;
    CellMarks* marks = nullptr;

    // Builds the scene for the session's stage (before Scene::Start). `panel` (none headless) is
    // the panel's layer, whose windows keep the pointer from the controls; `coveredPixels` is how
    // much of the screen's right it covers.
    static EditorScene Build(Scene& scene, EditorSession& session, ImGuiLayer* panel,
                             float coveredPixels);
};

}  // namespace zorvik
