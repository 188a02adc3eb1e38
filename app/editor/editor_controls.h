#pragma once
// The editor's mouse and keys over the 3D view: the cell under the cursor is followed every frame;
// a click (a press released where it began) hands that cell to the editor; a drag turns the view
// and the wheel brings it nearer. Ctrl+Z undoes, Ctrl+Y (or Ctrl+Shift+Z) redoes, Ctrl+S saves,
// Escape drops the action; Page keys are
// not on every keyboard, so the arrow keys Up and Down choose the layer. Whatever the panel's
// windows take is not theirs.

#include <optional>

#include "engine/core/component.h"
#include "engine/math/math.h"

namespace zorvik {

class Camera;
class ImGuiLayer;
class OrbitCamera;
class StageEditor;

class EditorControls : public Component {
public:
    // A press that moves further than this is a drag, not a click.
    static constexpr float kDragPixels = 5.0f;

    StageEditor* editor = nullptr;
    Camera* camera = nullptr;
    OrbitCamera* orbit = nullptr;
    ImGuiLayer* panel = nullptr;  // none headless

    // The cell a click at `screenPoint` would hand to the editor.
    std::optional<Int3> CellAt(const Vec2& screenPoint) const;

protected:
    void Update() override;

private:
    void FollowPointer();
    void ReadKeys();

    bool _pressed = false;
    bool _dragging = false;
    Vec2 _pressAt{0, 0};
    Vec2 _last{0, 0};
};

}  // namespace zorvik
