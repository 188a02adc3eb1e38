#pragma once
// Turns the canvases into one draw list at the Render phase (priority 100, after the 3D renderer)
// and draws it with GL: from the first frame the scene's 3D Renderer is initialised (so wherever
// the 3D view is drawn, the UI is drawn over it), or after EnableGpu for screens without a 3D view.
// Headless the list is only built when asked for (tests read it), so headless runs pay nothing.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/math/math.h"
#include "engine/render/ui_draw_list.h"
#include "engine/ui/ui_mesh.h"

namespace zorvik {

class CanvasRenderer;
class Scene;
class CanvasUpdateSystem;
struct UiGraphicVisit;

class CanvasRenderSystem : public SceneSystem {
public:
    CanvasRenderSystem();
    ~CanvasRenderSystem() override;

    int Priority() const override { return 100; }
    // PrepareRender builds the list and asks for a redraw when it differs from the one drawn
    // last; Render draws it when the frame is drawn (see Redraw).
    void OnFramePhase(FramePhase phase) override;
    // Frames keep coming while a texture is still being sent ahead (an ambient motion, which a
    // resting game lets wait).
    void ReportDemand(FrameDemand& demand) const override;

    void Attach(Scene& scene, CanvasUpdateSystem& canvases) {
        _scene = &scene;
        _canvases = &canvases;
    }

    // Draws with GL from now on (the desktop calls it once its context is current). False, with
    // the reason, when the UI program cannot be made; the UI then stays undrawn.
    bool EnableGpu(std::string* error = nullptr);
    bool IsGpuEnabled() const { return _renderer != nullptr; }
    // Screens the UI draws alone (no 3D view under them) clear the frame with this colour first.
    std::optional<Rgba> clearColor;

    // Builds the draw list of every enabled canvas as it stands now.
    const UiDrawList& BuildDrawList();
    const UiDrawList& DrawList() const { return _list; }
    // A number that changes when the last built list differs from the one before it: idle frames
    // can be skipped while it stays the same.
    unsigned long long Signature() const { return _signature; }
    // Whether the last built list covers the whole screen with an opaque picture (a splash), so
    // that nothing under it needs drawing.
    bool CoversScreen() const { return _coversScreen; }
    int LastDrawCalls() const;
    // A big texture (the sprite atlas) sent to the GPU a slice each frame from the first frame
    // on, so that the screen that first shows it does not stall sending it all.
    void UploadAhead(const UiTexture& texture);
    bool IsUploadingAhead() const { return !_ahead.empty(); }
    // GPU memory of the UI's textures (the sprite and glyph atlases).
    std::size_t TextureBytes() const;

private:
    void SendAhead();
    void Emit(const UiGraphicVisit& visit);
    void Append(const UiMesh& mesh, const UiGraphicVisit& visit);
    bool IsOpaqueScreenQuad(std::uint32_t firstVertex) const;

    Scene* _scene = nullptr;
    CanvasUpdateSystem* _canvases = nullptr;
    std::unique_ptr<CanvasRenderer> _renderer;
    bool _gpuFailed = false;
    UiDrawList _list;
    UiMesh _mesh;
    unsigned long long _signature = 0;
    unsigned long long _drawnSignature = 0;
    bool _drawnOnce = false;
    bool _coversScreen = false;
    std::vector<const UiTexture*> _ahead;
};

}  // namespace zorvik
