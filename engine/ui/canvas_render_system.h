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
class Graphic;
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

    // Brings the draw list of every enabled canvas up to date. The list is kept from one build to
    // the next: a graphic that did not change keeps its vertices where they are, one that only
    // moved, scaled or faded is carried to the screen again from the mesh it keeps, and the list
    // records which stretches changed (see UiDrawList) so that only those go to the GPU.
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
    // One graphic's stretch of the list as it was last built, and what it was built from.
    struct Run {
        const Graphic* graphic = nullptr;
        unsigned long long meshVersion = 0;
        Mat4 toScreen{1.0f};
        Rgba tint;
        float alpha = 1;
        UiClip clip;
        const UiTexture* spriteTexture = nullptr;
        const UiTexture* glyphTexture = nullptr;
        std::uint32_t firstVertex = 0, vertexCount = 0;
        std::uint32_t firstIndex = 0, indexCount = 0;
        bool coversScreen = false;
    };

    void SendAhead();
    void Visit(const UiGraphicVisit& visit);
    // Whether `run`, as last built, is what `graphic` would build now, and so needs no work.
    bool Unchanged(const Run& run, const Graphic& graphic, const UiGraphicVisit& visit,
                   const UiClip& clip) const;
    void Set(Run& run, const Graphic& graphic, const UiGraphicVisit& visit,
             const UiClip& clip) const;
    // Carries the mesh to the screen into the run's stretch (and its indices, when asked).
    void Write(Run& run, const UiMesh& mesh, bool indices);
    void Restructure();
    // The list's contents move on to a new version (once a build).
    void Touch();
    void MarkChanged(bool indices, std::uint32_t first, std::uint32_t count);
    void RebuildCommands();
    bool IsOpaqueScreenQuad(std::uint32_t firstVertex, std::uint32_t count) const;

    Scene* _scene = nullptr;
    CanvasUpdateSystem* _canvases = nullptr;
    std::unique_ptr<CanvasRenderer> _renderer;
    bool _gpuFailed = false;
    UiDrawList _list;
    std::vector<Run> _runs;
    // While building: the next run the walk compares with, and whether the runs from there on are
    // being made anew (a graphic came, went or changed its size).
    std::size_t _cursor = 0;
    bool _restructured = false;
    bool _versioned = false;
    std::uint32_t _tailVertex = 0, _tailIndex = 0;
    int _builtWidth = -1, _builtHeight = -1;
    unsigned long long _signature = 0;
    unsigned long long _drawnSignature = 0;
    bool _drawnOnce = false;
    bool _coversScreen = false;
    std::vector<const UiTexture*> _ahead;
};

}  // namespace zorvik
