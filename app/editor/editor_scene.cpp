/*
 * Assembles the editing world in one pass: the player's stage set with its play cameras switched
 * off, the ship the session's stage asks for, and then the editor components, wired to each other
 * by plain pointers. StageEditor is created before the controls and the marks because both point
 * back to it. The returned struct holds bare pointers into the scene, so it is of use only while
 * that scene lives.
 */
#include "app/editor/editor_scene.h"

#include "app/editor/cell_marks.h"
#include "app/editor/editor_controls.h"
#include "app/editor/editor_session.h"
#include "app/editor/orbit_camera.h"
#include "app/editor/stage_editor.h"
#include "engine/render/camera.h"
#include "game/scene/models/ship_dresser.h"
#include "game/scene/models/ship_model.h"
#include "game/scene/models/stage_set.h"

namespace zorvik {

EditorScene EditorScene::Build(Scene& scene, EditorSession& session, ImGuiLayer* panel,
                               float coveredPixels) {
    EditorScene built;
    // The game's world as a player sees it, but looked at by the designer's own camera: the
    // play cameras and the dock stay out of it.
    const StageSet set = StageSet::Build(scene);
    set.brain->SetEnabled(false);
    set.startCamera->gameObject.SetActive(false);
    set.gameCamera->gameObject.SetActive(false);
    set.dock->gameObject.SetActive(false);
    built.camera = set.camera;
    built.camera->designAspect = 0;
    built.camera->fieldOfView = 45;
    built.camera->nearClip = 0.3f;
    built.camera->farClip = 300;

    // The ship is chosen once, here, from the stage as it stands; a later change of ship type
    // needs the scene built again.
    Ship& ship = session.Stage()->shipType == GridLevelData::ShipType::Small
                     ? ShipModel::BuildSmall(scene, nullptr)
                     : ShipModel::BuildBig(scene, nullptr);
    built.grid = ship.grid.Get();

    built.orbit = &set.camera->gameObject.AddComponent<OrbitCamera>();
    built.orbit->camera = set.camera;
    built.orbit->coveredPixels = coveredPixels;

    GameObject& root = scene.CreateGameObject("Stage Editor");
    built.editor = &root.AddComponent<StageEditor>();
    built.editor->session = &session;
    built.editor->grid = built.grid;
    built.editor->dresser = ship.GetComponent<ShipDresser>();
    built.editor->orbit = built.orbit;

    built.controls = &root.AddComponent<EditorControls>();
    built.controls->editor = built.editor;
    built.controls->camera = set.camera;
    built.controls->orbit = built.orbit;
    built.controls->panel = panel;

    // Parented to the grid, so the marks move and turn with it.
    GameObject& marks = scene.CreateGameObject("Cell Marks", &built.grid->transform);
    built.marks = &marks.AddComponent<CellMarks>();
    built.marks->editor = built.editor;
    return built;
}

}  // namespace zorvik
