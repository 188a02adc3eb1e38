#pragma once
// Turns the canvases into one draw list at the Render phase (priority 100, after the 3D renderer)
// and, when the platform has a GLES context and switched drawing on, draws it. Headless the list
// is only built when asked for (tests read it), so the game's headless runs pay nothing.

#include <memory>

#include "engine/core/scene_system.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui_mesh.h"

namespace zorvik {

class CanvasRenderer;
class CanvasUpdateSystem;
struct UiGraphicVisit;

class CanvasRenderSystem : public SceneSystem {
public:
    CanvasRenderSystem();
    ~CanvasRenderSystem() override;

    int Priority() const override { return 100; }
    void OnFramePhase(FramePhase phase) override;

    void SetCanvases(CanvasUpdateSystem* canvases) { _canvases = canvases; }

    // Draws with GL from now on (the desktop calls it once its context is current). False, with
    // the reason, when the UI program cannot be made; the UI then stays undrawn.
    bool EnableGpu(std::string* error = nullptr);
    bool IsGpuEnabled() const { return _renderer != nullptr; }

    // Builds the draw list of every enabled canvas as it stands now.
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return _list; }
    // A number that changes when the last built list differs from the one before it: idle frames
    // can be skipped while it stays the same.
    unsigned long long Signature() const { return _signature; }
    int LastDrawCalls() const;

private:
    void Emit(const UiGraphicVisit& visit);
    void Append(const UiMesh& mesh, const UiGraphicVisit& visit);

    CanvasUpdateSystem* _canvases = nullptr;
    std::unique_ptr<CanvasRenderer> _renderer;
    UiDrawList _list;
    UiMesh _mesh;
    unsigned long long _signature = 0;
};

}  // namespace zorvik
