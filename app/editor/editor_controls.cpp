/*
 * Turns each frame's mouse and key state into calls on the editor and the orbit camera, the
 * pointer first and then the keys. A press that begins off the panel is remembered from frame to
 * frame until its release, which tells a click from a drag.
 */
#include "app/editor/editor_controls.h"

#include <glm/geometric.hpp>

#include "app/editor/cell_picker.h"
#include "app/editor/orbit_camera.h"
#include "app/editor/stage_editor.h"
#include "app/imgui_layer.h"
#include "engine/input/input.h"
#include "engine/render/camera.h"

namespace zorvik {

std::optional<Int3> EditorControls::CellAt(const Vec2& screenPoint) const {
    if (!camera || !editor || !editor->grid) return std::nullopt;
    // An empty cell is wanted only while blocks are being added; the other actions need the filled
    // one.
    const bool placing = editor->grid->action == GridController::Action::Add;
    return CellPicker::Pick(camera->ScreenPointToRay(screenPoint), *editor->grid,
                            editor->session->layer, placing);
}

void EditorControls::Update() {
    if (!editor) return;
    FollowPointer();
    ReadKeys();
}

void EditorControls::FollowPointer() {
    const Vec2 mouse = Input::MousePosition();
    // The panel's place as last drawn also counts, for a press with no hover before it.
    const bool overPanel = panel && (panel->WantsMouse() || panel->Covers(mouse));
    if (Input::GetMouseButtonDown() && !overPanel) {
        _pressed = true;
        _dragging = false;
        _pressAt = _last = mouse;
    }
    if (_pressed && (Input::GetMouseButton() || Input::GetMouseButtonUp())) {
        // Once past 5 pixels the press stays a drag, so moving back to its start does not make it
        // a click again.
        if (!_dragging && glm::length(mouse - _pressAt) > kDragPixels) _dragging = true;
        if (_dragging && orbit) orbit->Drag(mouse.x - _last.x, mouse.y - _last.y);
        _last = mouse;
    }
    if (Input::GetMouseButtonUp() && _pressed) {
        _pressed = false;
        // Picks where the press began, not where it ended, so a wobble of a few pixels cannot move
        // the click to a neighbouring cell.
        if (!_dragging)
            if (const std::optional<Int3> cell = CellAt(_pressAt)) editor->Click(*cell);
    }
    if (!overPanel && orbit && Input::ScrollDelta() != 0) orbit->Zoom(Input::ScrollDelta());
    editor->hoverCell = overPanel || _dragging ? std::nullopt : CellAt(mouse);
}

void EditorControls::ReadKeys() {
    if (panel && panel->WantsKeyboard()) return;
    // A modifier down at any moment of the key's frame counts: pressed with it, or let go in
    // the same frame (a quick hand, or a frame that came late).
    const auto held = [](Key key) {
        return Input::GetKey(key) || Input::GetKeyDown(key) || Input::GetKeyUp(key);
    };
    const bool ctrl = held(Key::LeftControl);
    const bool shift = held(Key::LeftShift);
    if (ctrl && Input::GetKeyDown(Key::Z)) {
        if (shift)
            editor->Redo();
        else
            editor->Undo();
    }
    if (ctrl && Input::GetKeyDown(Key::Y)) editor->Redo();
    if (ctrl && Input::GetKeyDown(Key::S)) editor->RequestSave();
    const int layer = editor->session->layer;
    if (Input::GetKeyDown(Key::Up)) editor->SetLayer(layer + 1);
    // From layer 0 this gives -1, which is kAnyLayer; from there Down does nothing more.
    if (Input::GetKeyDown(Key::Down) && layer >= 0) editor->SetLayer(layer - 1);
    if (Input::GetKeyDown(Key::Escape)) editor->SelectAction(GridController::Action::None);
}

}  // namespace zorvik
