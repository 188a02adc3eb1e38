#pragma once
// A Dear ImGui layer over the desktop game's frame: its own ImGui context and GLES3 renderer, the
// game's mouse, keys and text fed in before each drawn frame, and the pointer kept from the 3D
// scene's colliders while it is over one of the layer's windows. The developer console and the
// level editor's panel are such layers; each draws its windows in DrawWindows.

#include <memory>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/math/math.h"

struct ImGuiContext;

namespace zorvik {

class Scene;
class ImGuiRenderer;

class ImGuiLayer : public SceneSystem {
public:
    // `scale` enlarges the default font and the spacing alike.
    ImGuiLayer(Scene& scene, float scale);
    ~ImGuiLayer() override;
    ImGuiLayer(const ImGuiLayer&) = delete;
    ImGuiLayer& operator=(const ImGuiLayer&) = delete;

    // After the 3D renderer and the UI: the windows cover everything.
    int Priority() const override { return 1000; }
    void OnFramePhase(FramePhase phase) override;

    // Whether the pointer or the keyboard belonged to the layer's windows in the frame drawn last.
    bool WantsMouse() const { return _wantsMouse; }
    bool WantsKeyboard() const { return _wantsKeyboard; }
    // Whether one of the windows kept with KeepWindowRect, as last drawn, lies under
    // `screenPoint` (pixels, y up). Unlike WantsMouse it holds for a press with no hover before
    // it (a touch, a quick click), as long as the window has been drawn once.
    bool Covers(const Vec2& screenPoint) const;
    // The layer's own ImGui context, where what its windows keep between frames can be looked at.
    ImGuiContext* Context() const { return _context; }

protected:
    // Whether the windows are drawn at all.
    virtual bool IsShown() const = 0;
    // In FramePhase::PrepareRender, before the frame decides whether it draws.
    virtual void Prepare() {}
    // Between ImGui's NewFrame and Render, with the layer's context current.
    virtual void DrawWindows() = 0;
    // Keeps the current window's place (call between Begin and End) for Covers.
    void KeepWindowRect();
    // The layer was hidden: the scene's colliders get the pointer back.
    void ReleasePointer();
    // The windows cannot be drawn on this GL context (said once in the log).
    bool HasFailed() const { return _failed; }

    Scene& _scene;

private:
    void FeedInput();

    struct Rect {
        Vec2 min, max;  // ImGui's pixels, y down
    };

    ImGuiContext* _context = nullptr;
    std::unique_ptr<ImGuiRenderer> _renderer;
    bool _failed = false;
    bool _wantsMouse = false;
    bool _wantsKeyboard = false;
    std::vector<Rect> _windows, _drawing;
};

}  // namespace zorvik
