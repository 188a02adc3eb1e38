#pragma once
// A frame held from drawing (Redraw::HoldNextFrame) that is wanted on the screen after all, as the
// last of a screenshot's run-up when the game quit on it, or a picture a test reads.

namespace zorvik {

class Scene;

// Draws the frame last stepped from what its PrepareRender found, the 3D view and then the UI over
// it, as its Render phase would have; nothing when that frame was drawn.
void DrawIfHeld(Scene& scene);

}  // namespace zorvik
