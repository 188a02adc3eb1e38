#pragma once
// The 3D renderer: a scene system that draws the main camera's view at the Render phase of every
// frame, before the UI's canvas renderer (a later priority) draws on top. It needs a current GLES3
// context; the headless game never adds it.
//
// One frame: the sun's shadow map (when the light casts shadows), then into the anti-aliased target
// (or straight to the screen) the sky, opaque surfaces, the outline rims, the sea, transparent
// surfaces, particles and 3D text; the target is resolved onto the screen. The GL state is left at
// its defaults (no depth test, blending or culling, framebuffer 0, full viewport) for whoever draws
// next.

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/scene_system.h"
#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/gpu_mesh_cache.h"
#include "engine/render/text_atlas.h"

namespace zorvik {

class Camera;
class Light;
class MeshRenderer;
class ParticleSystem;
class TextMesh;
struct Material;

class Renderer : public SceneSystem {
public:
    struct Stats {
        int drawCalls = 0;
        int triangles = 0;
        int particles = 0;
        int samples = 0;                  // of the target the frame was drawn into
        int shadowResolution = 0;         // 0 when no shadow map was drawn
        bool resolvedIntoWindow = false;  // the multisampled target went straight to the window
    };

    Renderer();
    ~Renderer() override;

    // Compiles the programs; false (with the reason) when the context cannot run them.
    bool Initialize(std::string* error = nullptr);
    bool IsInitialized() const { return _initialized; }

    int Priority() const override { return 0; }
    // PrepareRender works out what the camera sees and whether it changed; Render draws it when
    // the frame is drawn (see Redraw).
    void OnFramePhase(FramePhase phase) override;
    // Live particles are motion; the sea's waves and looping particles are ambient.
    void ReportDemand(FrameDemand& demand) const override;

    // Works out what the camera sees now; false when there is nothing to draw with.
    bool Prepare();
    // Draws what Prepare found.
    void Draw();
    // Both, now.
    void Render();
    // The UI covers the whole screen with an opaque picture this frame (a splash): the 3D view is
    // not drawn under it.
    void SetHiddenByUi(bool hidden) { _hiddenByUi = hidden; }
    // Sends `mesh` to the GPU before its first draw, in the frames to come, so many bytes a frame
    // as the driver's queue takes without making the game's thread wait. A mesh drawn before its
    // turn goes up whole when it is drawn, as any other.
    void UploadAhead(MeshPtr mesh);
    std::size_t UploadsAheadPending() const { return _uploadsAhead.size(); }
    const Stats& LastFrame() const { return _stats; }
    // GPU memory the 3D view holds: its render targets, the shadow map and the label font's
    // texture, and the meshes' buffers.
    std::size_t TextureBytes() const;
    std::size_t MeshBytes() const { return _meshes.Bytes(); }
    // Whether what the camera sees moved or changed since the frame drawn last (the sea's waves
    // aside, which are ambient).
    bool SceneChanged() const { return _changed; }

private:
    struct Target;
    struct Shadow;
    struct DrawItem {
        const MeshRenderer* renderer;
        const Material* material;
        const GpuMeshCache::Entry* mesh;
        float distance;
    };
    // Where one particle system's or one label's vertices lie in the frame's shared buffer.
    struct ParticleRange {
        const ParticleSystem* system;
        std::size_t first, count;
    };
    struct TextRange {
        const TextMesh* text;
        std::size_t first, count;
    };

    void EnsureTarget(int width, int height);
    void Resolve(int width, int height);
    void Collect(const Camera& camera);
    void DrawShadowMap(const Light& light);
    void DrawSky(const Camera& camera, const Light* light);
    void DrawSurfaces(const std::vector<DrawItem>& draws, const Camera& camera, const Light* light,
                      bool transparent);
    void DrawOutlines(const Camera& camera);
    void DrawWater(const Camera& camera, const Light* light);
    void DrawParticles(const Camera& camera);
    void DrawTexts(const Camera& camera);
    void SetLighting(const GlProgram& program, const Camera& camera, const Light* light);
    void BindMesh(const GpuMeshCache::Entry& mesh);
    void TrackChanges(const Camera& camera);
    void EnsureShadowMap(bool linear);
    void ResetState();
    void SendUploadsAhead();
    // The warm-up's step that draws a label, which needs the font loaded.
    static constexpr int kWarmTextsStep = 6;
    // One step of the warm-up (renderer_warm_up.cpp); true once every step has run.
    bool WarmUpStep(int width, int height);
    void BindWarmTarget(int width, int height);
    void WarmLit(GLuint shadowMap);
    void WarmParticles();
    void WarmTexts();

    bool _initialized = false;
    GlProgram _lit, _outline, _water, _sky, _shadow, _particle, _text;
    GpuMeshCache _meshes;
    std::deque<std::weak_ptr<Mesh>> _uploadsAhead;
    TextAtlas _font;
    std::unique_ptr<Target> _target;
    std::unique_ptr<Shadow> _shadowMap;
    GLuint _emptyVao = 0, _dynamicVao = 0, _dynamicBuffer = 0;
    std::vector<DrawItem> _opaque, _transparent, _outlines, _waters;
    std::vector<float> _scratch;
    std::vector<ParticleRange> _particleRanges;
    std::vector<TextAtlas::GlyphVertex> _glyphs, _glyphLine;
    std::vector<TextRange> _textRanges;
    Mat4 _viewProj{1.0f};
    Stats _stats;
    Camera* _camera = nullptr;
    unsigned long long _signature = 0;       // of what Prepare found
    unsigned long long _drawnSignature = 0;  // of what Draw drew last
    bool _changed = true;
    bool _hiddenByUi = false;
    bool _directResolveFailed = false;
    int _warmUpStep = 0;
    int _coveredFrames = 0;
    bool _warmedUp = false;
    GLuint _warmVao = 0, _warmBuffer = 0;
    long long _frames = 0;
};

}  // namespace zorvik
