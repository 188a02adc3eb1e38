/*
 * Draws a skipped frame by running the Render phase of the renderer and the canvas system
 * directly, each only if the scene has it.
 */
#include "engine/ui/held_frame.h"

#include "engine/core/redraw.h"
#include "engine/core/scene.h"
#include "engine/render/renderer.h"
#include "engine/ui/canvas_render_system.h"

namespace zorvik {

void DrawIfHeld(Scene& scene) {
    if (Redraw::ThisFrame()) return;
    Redraw::Request();
    Redraw::Decide();
    if (Renderer* view = scene.FindSystem<Renderer>()) view->OnFramePhase(FramePhase::Render);
    if (CanvasRenderSystem* ui = scene.FindSystem<CanvasRenderSystem>())
        ui->OnFramePhase(FramePhase::Render);
}

}  // namespace zorvik
