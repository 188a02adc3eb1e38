/*
 * Draws the 3D scene in two halves that the frame phases call in turn. Prepare picks the main
 * camera, sorts visible meshes into lists by material and hashes what they depend on, asking for a
 * redraw when the hash differs from the last drawn one or something moves by itself. Draw then
 * reads those lists and the shared view-projection matrix: shadow map first, then sky, opaque
 * bodies, outlines, water, transparent surfaces, particles and texts, and at last the multisampled
 * target is resolved into the window. The passes pass on GL state to each other, so each restores
 * what the next expects. All of it needs a current GL context.
 */
#include "engine/render/renderer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/matrix_inverse.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/redraw.h"
#include "engine/core/screen.h"
#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/environment.h"
#include "engine/render/gpu_info.h"
#include "engine/render/light.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/quality_settings.h"
#include "engine/render/render_shaders.h"
#include "engine/render/renderer_targets.h"
#include "engine/render/text_mesh.h"

namespace zorvik {

namespace {

void Uniform(GLint at, const Rgba& c) {
    glUniform4f(at, c.r, c.g, c.b, c.a);
}
// Drops alpha for uniforms declared vec3; GL rejects a four-component call on those with an error
// and leaves the uniform unchanged.
void Uniform3(GLint at, const Rgba& c) {
    glUniform3f(at, c.r, c.g, c.b);
}
void Uniform(GLint at, const Vec3& v) {
    glUniform3f(at, v.x, v.y, v.z);
}
void Uniform(GLint at, const Mat4& m) {
    glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(m));
}

// True when the box lies wholly outside one plane of the view volume.
bool Culled(const Mat4& viewProj, const Mat4& model, const Bounds& local) {
    // Counts corners beyond each plane, in pairs of below and above for x, y and z.
    int outside[6] = {0, 0, 0, 0, 0, 0};
    for (int i = 0; i < 8; ++i) {
        // The three low bits of i choose the signs: i = 5 (binary 101) gives +x, -y, +z.
        const Vec3 corner =
            local.center +
            local.extents * Vec3{i & 1 ? 1.f : -1.f, i & 2 ? 1.f : -1.f, i & 4 ? 1.f : -1.f};
        const Vec4 clip = viewProj * model * Vec4(corner, 1.0f);
        for (int axis = 0; axis < 3; ++axis) {
            // Comparing against w instead of dividing by it keeps the test right for corners
            // behind the camera, where w is negative. Depth is tested from -w to w, the GL
            // convention, so the projection must use it too.
            if (clip[axis] < -clip.w) ++outside[axis * 2];
            if (clip[axis] > clip.w) ++outside[axis * 2 + 1];
        }
    }
    // All eight corners have to fail the same plane. A box that lies outside near a corner of the
    // view without failing any single plane is kept, which costs a draw but never hides something
    // visible.
    return std::any_of(std::begin(outside), std::end(outside), [](int n) { return n == 8; });
}

// Folds one value into a running hash. The result depends on the order of the calls, so the same
// values in another order count as a change.
void Mix(unsigned long long& hash, unsigned long long value) {
    hash ^= value + 0x9e3779b97f4a7c15ull + (hash << 6) + (hash >> 2);
}

// Hashes the bit pattern, so even the smallest change counts. 0.0 and -0.0 differ here, which at
// worst causes one redraw too many.
void Mix(unsigned long long& hash, float value) {
    unsigned int bits;
    std::memcpy(&bits, &value, sizeof bits);
    Mix(hash, (unsigned long long)bits);
}

void MixColor(unsigned long long& hash, const Rgba& c) {
    for (float f : {c.r, c.g, c.b, c.a}) Mix(hash, f);
}

// Mixes the address and the values: the address notices a swapped material, the values notice one
// edited in place. A new material property that affects pixels belongs here as well, or editing it
// would not trigger a redraw.
void MixMaterial(unsigned long long& hash, const Material& m) {
    Mix(hash, (unsigned long long)(std::uintptr_t)&m);
    MixColor(hash, m.color);
    MixColor(hash, m.emission);
    for (float f : {m.smoothness, m.outlineWidth, m.saturation, m.brightness}) Mix(hash, f);
    // The kind is shifted by two to leave bit 1 for transparent and bit 0 for doubleSided, so that
    // no two combinations share a number: kind 3, transparent and single-sided, gives 14.
    Mix(hash, (unsigned long long)m.kind << 2 | (unsigned long long)m.transparent << 1 |
                  (unsigned long long)m.doubleSided);
}

}  // namespace

Renderer::Renderer() = default;

// The GL context must still be current here. Names that were never created are zero and are
// skipped.
Renderer::~Renderer() {
    if (_emptyVao) glDeleteVertexArrays(1, &_emptyVao);
    if (_warmVao) glDeleteVertexArrays(1, &_warmVao);
    if (_warmBuffer) glDeleteBuffers(1, &_warmBuffer);
    if (_dynamicVao) glDeleteVertexArrays(1, &_dynamicVao);
    if (_dynamicBuffer) glDeleteBuffers(1, &_dynamicBuffer);
}

// Builds the programs and the few GL objects that do not depend on size or quality. Later calls
// return at once. On failure `error` comes from the first program that did not build and
// _initialized stays false, so the next PrepareRender phase tries again.
bool Renderer::Initialize(std::string* error) {
    if (_initialized) return true;
    struct Source {
        GlProgram* program;
        const char* name;
        const char* vertex;
        const char* fragment;
    };
    const Source sources[] = {
        {&_lit, "lit", shaders::kLitVertex, shaders::kLitFragment},
        {&_outline, "outline", shaders::kOutlineVertex, shaders::kOutlineFragment},
        {&_water, "water", shaders::kWaterVertex, shaders::kWaterFragment},
        {&_sky, "sky", shaders::kSkyVertex, shaders::kSkyFragment},
        {&_shadow, "shadow", shaders::kShadowVertex, shaders::kShadowFragment},
        {&_particle, "particle", shaders::kParticleVertex, shaders::kParticleFragment},
        {&_text, "text", shaders::kTextVertex, shaders::kTextFragment},
    };
    for (const Source& source : sources)
        if (!source.program->Build(source.name, source.vertex, source.fragment, error))
            return false;
    GpuInfo::Detect();
    // The sky is drawn without attributes, yet a vertex array is still bound for it; this one
    // stays empty for that purpose.
    glGenVertexArrays(1, &_emptyVao);
    glGenVertexArrays(1, &_dynamicVao);
    glGenBuffers(1, &_dynamicBuffer);
    // Exists from here on, so the passes dereference _shadowMap without a check. Its texture and
    // framebuffer are made only once a light casts shadows.
    _shadowMap = std::make_unique<Shadow>();
    _initialized = true;
    return true;
}

// Preparing runs in every frame, since it is what finds out whether a redraw is needed; drawing
// runs only when one was granted. Initialization happens on the first prepare, and until it
// succeeds both halves are skipped.
void Renderer::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::PrepareRender) {
        if (!_initialized) {
            std::string error;
            if (!Initialize(&error)) {
                // Initialization is retried each frame after a failure, so this flag keeps the log
                // to one line.
                static bool told = false;
                if (!told) Log::Error("renderer: ", error);
                told = true;
                return;
            }
        }
        // Runs ahead of Prepare, so a mesh queued earlier can already be in the cache when Collect
        // asks for it.
        SendUploadsAhead();
        Prepare();
    } else if (phase == FramePhase::Render && _initialized && Redraw::ThisFrame()) {
        Draw();
    }
}

// Reports what moves without any change to the scene. A looping system that still plays passes
// true, as water does; one that is stopped or plays once passes false. The water list is that of
// the last Prepare, so a sea outside the view adds nothing.
void Renderer::ReportDemand(FrameDemand& demand) const {
    for (const ParticleSystem* system : ParticleSystem::Enabled())
        if (system->IsAliveEffect())
            demand.AddMotion(system->settings.looping && system->IsPlaying());
    if (!_waters.empty()) demand.AddMotion(true);
}

// An estimate that takes 4 bytes per colour or depth sample. At 1920x1080 with 4 samples, colour
// and depth take 66,355,200 bytes and the separate resolve buffer 8,294,400 more. A shadow map of
// 2048 adds 16,777,216.
std::size_t Renderer::TextureBytes() const {
    std::size_t total = 0;
    if (_target && _target->fbo) {
        const std::size_t pixels = std::size_t(_target->width) * std::size_t(_target->height);
        // Multisampled colour and depth, and the plain colour they resolve into, if any.
        total +=
            pixels * 4 * 2 * std::size_t(_target->samples) + (_target->direct ? 0 : pixels * 4);
    }
    if (_shadowMap && _shadowMap->depth)
        total += std::size_t(_shadowMap->size) * std::size_t(_shadowMap->size) * 4;
    if (_font.IsLoaded()) total += _font.TextureBytes();
    return total;
}

namespace {

// The sized format of the window's colour buffer, or none when it is not one a renderbuffer can
// take.
GLenum WindowColorFormat() {
    // The attachment queries below read the bound framebuffer, so the window's must be bound
    // first. It is still bound on return.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    GLint bits[4] = {0, 0, 0, 0};
    const GLenum names[4] = {
        GL_FRAMEBUFFER_ATTACHMENT_RED_SIZE, GL_FRAMEBUFFER_ATTACHMENT_GREEN_SIZE,
        GL_FRAMEBUFFER_ATTACHMENT_BLUE_SIZE, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE};
    for (int i = 0; i < 4; ++i)
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, names[i], &bits[i]);
    GLint encoding = GL_LINEAR;
    glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK,
                                          GL_FRAMEBUFFER_ATTACHMENT_COLOR_ENCODING, &encoding);
    // An sRGB window is turned down along with any failed query, and the caller then resolves in
    // two steps. Reading the error also clears it, so it does not surface in a later check.
    if (glGetError() != GL_NO_ERROR || encoding != GL_LINEAR) return GL_NONE;
    struct Known {
        GLint r, g, b, a;
        GLenum format;
    };
    // OpenGL ES requires a multisampled blit to have the same format on both sides, so only exact
    // matches of all four sizes count.
    const Known known[] = {{8, 8, 8, 8, GL_RGBA8},
                           {8, 8, 8, 0, GL_RGB8},
                           {5, 6, 5, 0, GL_RGB565},
                           {10, 10, 10, 2, GL_RGB10_A2}};
    for (const Known& k : known)
        if (bits[0] == k.r && bits[1] == k.g && bits[2] == k.b && bits[3] == k.a) return k.format;
    return GL_NONE;
}

// With 0 samples this makes plain single-sampled storage, which the resolve buffer uses. The
// caller owns the returned name, and the buffer stays bound.
GLuint Renderbuffer(int samples, GLenum format, int width, int height) {
    GLuint buffer = 0;
    glGenRenderbuffers(1, &buffer);
    glBindRenderbuffer(GL_RENDERBUFFER, buffer);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return buffer;
}

}  // namespace

// Makes sure _target is set and fits the window. Afterwards its fbo is either a multisampled
// framebuffer or 0, and Draw binds it either way because 0 is the window itself.
void Renderer::EnsureTarget(int width, int height) {
    const int samples = QualitySettings::Current().antiAliasing;
    const unsigned changes = QualitySettings::ExpensiveChangeCount();
    // The sample count follows the quality level only when the target is made anew: at start, on
    // a resize, or when the quality change asked for its expensive parts.
    if (_target && _target->width == width && _target->height == height &&
        _target->expensiveChanges == changes)
        return;
    _target = std::make_unique<Target>();
    _target->width = width;
    _target->height = height;
    _target->expensiveChanges = changes;
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    // The device's limit wins over the quality level: 4 samples asked on a device that allows 2
    // gives 2.
    _target->samples = std::min(samples, int(maxSamples));
    // Without multisampling no buffers are made. The empty target is still kept with its size and
    // change count, so the early return above works for it too.
    if (_target->samples <= 0) {
        _target->samples = 0;
        return;
    }
    // Has to come before the new framebuffer is bound, because the query binds the window's. Once
    // a direct resolve has failed, the window is no longer asked and the two-step path is used.
    const GLenum windowFormat = _directResolveFailed ? GL_NONE : WindowColorFormat();
    _target->direct = windowFormat != GL_NONE;
    glGenFramebuffers(1, &_target->fbo);
    glBindFramebuffer(GL_FRAMEBUFFER, _target->fbo);
    _target->color =
        Renderbuffer(_target->samples, _target->direct ? windowFormat : GL_RGBA8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                              _target->color);
    _target->depth = Renderbuffer(_target->samples, GL_DEPTH_COMPONENT24, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _target->depth);
    // Checked while the multisampled framebuffer is bound; the resolve framebuffer gets its own
    // check below, and both must pass.
    bool complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (!_target->direct) {
        glGenFramebuffers(1, &_target->resolveFbo);
        glBindFramebuffer(GL_FRAMEBUFFER, _target->resolveFbo);
        _target->resolveColor = Renderbuffer(0, GL_RGBA8, width, height);
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER,
                                  _target->resolveColor);
        complete = complete && glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    }
    if (!complete) {
        Log::Warning("renderer: no multisampled target on this device; drawing without it");
        // Only the GL objects are given up. _target itself stays set, as Draw reads its sample
        // count and fbo straight after this call.
        _target->Release();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Copies the finished picture to the window, averaging the samples. Call it only while
// _target->fbo is set. Source and destination rectangles are equal because a multisampled blit may
// not scale.
void Renderer::Resolve(int width, int height) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _target->fbo);
    if (_target->direct) {
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
        glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
        if (_target->checked) return;
        // Once, as the first resolve happens: a driver that refuses it after all gets the
        // two-step resolve from the next frame on.
        _target->checked = true;
        if (glGetError() == GL_NO_ERROR) return;
        Log::Info("renderer: the window takes no multisampled resolve; resolving in two steps");
        _directResolveFailed = true;
        // Dropping the target makes the next EnsureTarget build one with a resolve buffer. _target
        // is null from here until then, so nothing later in this frame may use it.
        _target.reset();
        return;
    }
    // The first blit averages the samples into a buffer of the same format. The second reads a
    // single-sampled source, for which GL allows the conversion to the window's own format.
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _target->resolveFbo);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _target->resolveFbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

// Fills the four draw lists for this camera, with one item per material, so a mesh with two
// materials appears twice. _viewProj must be set beforehand for culling. The items hold raw
// pointers to renderers, materials and cached meshes, so they are good only while those live.
void Renderer::Collect(const Camera& camera) {
    _opaque.clear();
    _transparent.clear();
    _outlines.clear();
    _waters.clear();
    const Vec3 eye = camera.transform.Position();
    for (const MeshRenderer* renderer : MeshRenderer::Enabled()) {
        if (renderer->materials.empty()) continue;
        const GpuMeshCache::Entry* mesh = _meshes.Get(renderer->mesh);
        if (!mesh) continue;
        const Mat4& model = renderer->transform.LocalToWorldMatrix();
        // The shadow pass draws from the opaque list filled here, so a mesh outside the camera's
        // view casts no shadow either.
        if (Culled(_viewProj, model, mesh->bounds)) continue;
        // Measured from the eye to the centre of the bounds, one value for the whole mesh;
        // triangles within a mesh are not sorted.
        const float distance = glm::length(Vec3(model * Vec4(mesh->bounds.center, 1.0f)) - eye);
        for (const MaterialPtr& material : renderer->materials) {
            if (!material) continue;
            const DrawItem draw{renderer, material.get(), mesh, distance};
            // Outline and water are decided by kind before transparency is looked at, so a
            // see-through outline still goes to the outline pass. Otherwise an alpha below 0.999
            // makes a material transparent even without its flag.
            if (material->kind == MaterialKind::Outline) {
                _outlines.push_back(draw);
            } else if (material->kind == MaterialKind::Water) {
                _waters.push_back(draw);
            } else if (material->transparent || material->color.a < 0.999f) {
                _transparent.push_back(draw);
            } else {
                _opaque.push_back(draw);
            }
        }
    }
    // Farthest first, since blending needs what lies behind to be there already. The other lists
    // write depth and keep the order of the enabled renderers, which DrawShadowMap relies on.
    std::sort(_transparent.begin(), _transparent.end(),
              [](const DrawItem& a, const DrawItem& b) { return a.distance > b.distance; });
}

// Counts a draw call as well as binding, so call it once for each glDrawElements. An index count
// of 36 adds 12 triangles.
void Renderer::BindMesh(const GpuMeshCache::Entry& mesh) {
    glBindVertexArray(mesh.vao);
    ++_stats.drawCalls;
    _stats.triangles += mesh.indexCount / 3;
}

void Renderer::EnsureShadowMap(bool linear) {
    Shadow& shadow = *_shadowMap;
    const QualitySettings::Level& quality = QualitySettings::Current();
    // Size follows the quality level and filtering follows the light's shadow type, so a change in
    // either replaces both objects. Texture storage and filter are set together below for that
    // reason.
    if (shadow.size != quality.shadowResolution || shadow.linear != linear || !shadow.fbo) {
        if (shadow.fbo) glDeleteFramebuffers(1, &shadow.fbo);
        if (shadow.depth) glDeleteTextures(1, &shadow.depth);
        shadow.size = quality.shadowResolution;
        shadow.linear = linear;
        glGenTextures(1, &shadow.depth);
        glBindTexture(GL_TEXTURE_2D, shadow.depth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, shadow.size, shadow.size, 0,
                     GL_DEPTH_COMPONENT, GL_UNSIGNED_INT, nullptr);
        // Linear filtering of a comparison texture gives a free 2x2 blend per tap on soft shadows.
        const GLint filter = linear ? GL_LINEAR : GL_NEAREST;
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        // The shaders read this through sampler2DShadow, which gives defined results only with
        // comparison switched on. Each lookup then returns how much of the spot is lit, not a
        // depth.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glGenFramebuffers(1, &shadow.fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, shadow.depth, 0);
        // There is no colour attachment, so colour output is switched off for this framebuffer.
        const GLenum none = GL_NONE;
        glDrawBuffers(1, &none);
    }
}

// Renders the opaque casters' depth as seen from the sun and leaves the mode, matrix and texture
// in _shadowMap for SetLighting. Run it after Collect and before the lit passes. It changes the
// framebuffer and viewport, which Draw sets again.
void Renderer::DrawShadowMap(const Light& light) {
    Shadow& shadow = *_shadowMap;
    // These numbers are the values ShadowAt tests in uShadowMode: 0 skips the lookup, 1 takes one
    // sample, anything else filters several.
    shadow.mode = light.shadows == LightShadows::None   ? 0
                  : light.shadows == LightShadows::Hard ? 1
                                                        : 2;
    if (shadow.mode == 0) return;
    EnsureShadowMap(shadow.mode == 2);
    // Fit the sun's view around the shadow casters near the camera's subject.
    Bounds casters;
    bool any = false;
    for (const DrawItem& draw : _opaque) {
        if (!draw.renderer->castShadows) continue;
        const Bounds b = draw.renderer->WorldBounds();
        // The first caster replaces the default bounds; merging into them would drag the default
        // box into the fit.
        if (!any) casters = b;
        casters.Encapsulate(b);
        any = true;
    }
    // With nothing to cast, the mode goes to 0 so that the shaders skip the lookup instead of
    // reading a map from an earlier frame.
    if (!any) {
        shadow.mode = 0;
        return;
    }
    // The length of the half extents is the radius of a sphere around the box: extents (3, 4, 0)
    // give 5. The lower limit avoids a degenerate view for tiny scenes. Beyond 40 only the middle
    // is covered, and ShadowAt treats points outside the map as lit.
    const float radius = std::clamp(glm::length(casters.extents), 1.0f, 40.0f);
    const Vec3 dir = glm::normalize(light.transform.Forward());
    // lookAt breaks down when the view direction is parallel to up, so a nearly vertical sun uses
    // the z axis instead.
    const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3{0, 0, 1} : Vec3{0, 1, 0};
    // The eye sits two radii back, so the sphere spans depths from one to three radii, inside the
    // projection's range of 0.05 to four radii.
    Mat4 view = glm::lookAtLH(casters.center - dir * radius * 2.0f, casters.center, up);
    // Snap to whole texels so that moving casters do not make the edges crawl.
    const float texel = 2.0f * radius / float(shadow.size);
    // Follows where the world origin lands in the sun's view and shifts the view by less than a
    // texel to put it on a whole one. With radius 10 and a map of 2048, a texel is about 0.0098
    // units.
    const Vec4 origin = view * Vec4(0, 0, 0, 1);
    view = glm::translate(Mat4(1.0f), Vec3{std::round(origin.x / texel) * texel - origin.x,
                                           std::round(origin.y / texel) * texel - origin.y, 0}) *
           view;
    // The NO variant maps depth to -1..1, which ShadowAt expects when it scales by 0.5 and adds
    // 0.5.
    shadow.viewProj =
        glm::orthoLH_NO(-radius, radius, -radius, radius, 0.05f, radius * 4.0f) * view;

    glBindFramebuffer(GL_FRAMEBUFFER, shadow.fbo);
    glViewport(0, 0, shadow.size, shadow.size);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    // Both sides are drawn, so open or single-sided meshes cast shadows whichever way they face
    // the sun.
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);  // as every pass: a driver may compile each depth test anew
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depths slightly away from the sun, so that lit surfaces do not shade
    // themselves. ShadowAt adds a small bias of its own; tune the two together.
    glPolygonOffset(1.5f, 3.0f);
    _shadow.Use();
    Uniform(_shadow.Uniform("uLightViewProj"), shadow.viewProj);
    const MeshRenderer* last = nullptr;
    for (const DrawItem& draw : _opaque) {
        // Collect adds the materials of one renderer one after another, so comparing with the last
        // renderer is enough to draw each body once. If the opaque list were ever sorted, a body
        // with several materials could be drawn repeatedly.
        if (!draw.renderer->castShadows || draw.renderer == last) continue;
        last = draw.renderer;
        Uniform(_shadow.Uniform("uModel"), draw.renderer->transform.LocalToWorldMatrix());
        BindMesh(*draw.mesh);
        glDrawElements(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    _stats.shadowResolution = shadow.size;
}

// Sets what the lit and water programs share. The program must already be in use, as glUniform
// calls act on the current one. Without a light, a fixed sun from above in white stands in, with
// shadow strength 0. The water source declares no ambient colours; GL ignores values sent to
// location -1.
void Renderer::SetLighting(const GlProgram& program, const Camera& camera, const Light* light) {
    const EnvironmentLook& env = Environment::CurrentLook();
    const Vec3 dir = light ? glm::normalize(light->transform.Forward())
                           : glm::normalize(Vec3{0.35f, -1.0f, 0.45f});
    const Rgba sun = light ? light->color : Rgba::White();
    const float intensity = light ? light->intensity : 1.0f;
    Uniform(program.Uniform("uLightDir"), dir);
    glUniform3f(program.Uniform("uLightColor"), sun.r * intensity, sun.g * intensity,
                sun.b * intensity);
    Uniform3(program.Uniform("uSkyAmbient"), env.skyAmbient);
    Uniform3(program.Uniform("uGroundAmbient"), env.groundAmbient);
    Uniform3(program.Uniform("uFogColor"), env.fogColor);
    glUniform2f(program.Uniform("uFogRange"), env.fogStart, env.fogEnd);
    Uniform(program.Uniform("uCameraPos"), camera.transform.Position());
    Uniform(program.Uniform("uViewProj"), _viewProj);
    const Shadow& shadow = *_shadowMap;
    glUniform1i(program.Uniform("uShadowMode"), shadow.mode);
    // ShadowAt halves this with integer division to get the filter's reach: 3 gives a reach of 1
    // and 9 lookups, 1 gives a reach of 0 and a single lookup.
    glUniform1i(program.Uniform("uShadowTaps"), QualitySettings::Current().softShadowTaps);
    glUniform1f(program.Uniform("uShadowStrength"), light ? light->shadowStrength : 0.0f);
    // The size can still be 0 when no shadow map was ever made; the floor of 1 avoids dividing by
    // zero.
    glUniform2f(program.Uniform("uShadowTexel"), 1.0f / float(std::max(shadow.size, 1)),
                1.0f / float(std::max(shadow.size, 1)));
    Uniform(program.Uniform("uLightViewProj"), shadow.viewProj);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadow.mode ? shadow.depth : 0);
    glUniform1i(program.Uniform("uShadowMap"), 0);
}

void Renderer::DrawSky(const Camera& camera, const Light* light) {
    const EnvironmentLook& env = Environment::CurrentLook();
    // Painted over the cleared picture without touching depth, so everything drawn later covers
    // it.
    glDisable(GL_DEPTH_TEST);
    glDepthMask(GL_FALSE);
    _sky.Use();
    Uniform(_sky.Uniform("uInverseViewProj"), glm::inverse(_viewProj));
    Uniform(_sky.Uniform("uCameraPos"), camera.transform.Position());
    Uniform3(_sky.Uniform("uTop"), env.skyTop);
    Uniform3(_sky.Uniform("uHorizon"), env.skyHorizon);
    Uniform3(_sky.Uniform("uGlow"), env.sunGlow);
    // The fallback direction has to equal the one in SetLighting, or the glow would sit away from
    // where the light comes from.
    Uniform(_sky.Uniform("uSunDir"), light ? glm::normalize(light->transform.Forward())
                                           : glm::normalize(Vec3{0.35f, -1.0f, 0.45f}));
    glBindVertexArray(_emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    glDepthMask(GL_TRUE);
    glEnable(GL_DEPTH_TEST);
}

// Draws one list with the lit program, which also handles unlit materials through uUnlit.
// Transparent items must come sorted from far to near. On return blending is off, depth writes are
// on and back faces are culled again, as the next passes expect.
void Renderer::DrawSurfaces(const std::vector<DrawItem>& draws, const Camera& camera,
                            const Light* light, bool transparent) {
    if (draws.empty()) return;
    _lit.Use();
    SetLighting(_lit, camera, light);
    if (transparent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        // See-through surfaces are still hidden by solid ones in front, but they write no depth,
        // so they do not cut holes into each other.
        glDepthMask(GL_FALSE);
    }
    for (const DrawItem& draw : draws) {
        const Material& m = *draw.material;
        const Mat4& model = draw.renderer->transform.LocalToWorldMatrix();
        Uniform(_lit.Uniform("uModel"), model);
        // The inverse transpose keeps normals at right angles to stretched surfaces: a scale of
        // (2, 1, 1) turns into (0.5, 1, 1) for normals.
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix3fv(_lit.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
        Uniform(_lit.Uniform("uColor"), m.color);
        Uniform3(_lit.Uniform("uEmission"), m.emission);
        glUniform1f(_lit.Uniform("uSmoothness"), m.smoothness);
        glUniform1f(_lit.Uniform("uSaturation"), m.saturation);
        glUniform1f(_lit.Uniform("uBrightness"), m.brightness);
        glUniform1i(_lit.Uniform("uUnlit"), m.kind == MaterialKind::Unlit ? 1 : 0);
        glUniform1i(_lit.Uniform("uReceiveShadows"), draw.renderer->receiveShadows ? 1 : 0);
        if (m.doubleSided) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
        }
        BindMesh(*draw.mesh);
        glDrawElements(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glEnable(GL_CULL_FACE);
    if (transparent) {
        glDisable(GL_BLEND);
        glDepthMask(GL_TRUE);
    }
}

// Runs after the opaque bodies, so that their depth hides the middle of each shell and leaves the
// rim.
void Renderer::DrawOutlines(const Camera& camera) {
    if (_outlines.empty()) return;
    const EnvironmentLook& env = Environment::CurrentLook();
    _outline.Use();
    Uniform(_outline.Uniform("uViewProj"), _viewProj);
    Uniform3(_outline.Uniform("uFogColor"), env.fogColor);
    glUniform2f(_outline.Uniform("uFogRange"), env.fogStart, env.fogEnd);
    Uniform(_outline.Uniform("uCameraPos"), camera.transform.Position());
    // The shell is seen from inside: only its far side shows, as a rim around the body.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    for (const DrawItem& draw : _outlines) {
        const Mat4& model = draw.renderer->transform.LocalToWorldMatrix();
        Uniform(_outline.Uniform("uModel"), model);
        const glm::mat3 normal = glm::inverseTranspose(glm::mat3(model));
        glUniformMatrix3fv(_outline.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normal));
        // The shader widens in world units, so the width follows the largest scale axis: 0.05 on a
        // body scaled by 2 becomes 0.1. The 0 in the list keeps the width from turning negative on
        // mirrored bodies.
        const Vec3 scale = draw.renderer->transform.LossyScale();
        glUniform1f(_outline.Uniform("uWidth"),
                    draw.material->outlineWidth * std::max({scale.x, scale.y, scale.z, 0.0f}));
        Uniform(_outline.Uniform("uColor"), draw.material->color);
        BindMesh(*draw.mesh);
        glDrawElements(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glCullFace(GL_BACK);
}

// Drawn without blending and with depth writes, before the transparent list, so see-through
// objects above the sea blend over it and those below are hidden.
void Renderer::DrawWater(const Camera& camera, const Light* light) {
    if (_waters.empty()) return;
    const EnvironmentLook& env = Environment::CurrentLook();
    _water.Use();
    SetLighting(_water, camera, light);
    // Wrapped each hour while still a double: a float that grew for long would lose the fine steps
    // between frames and make the waves stutter.
    glUniform1f(_water.Uniform("uTime"), float(std::fmod(Time::AmbientTime(), 3600.0)));
    glUniform3f(_water.Uniform("uWave"), env.waveHeight, env.waveLength, env.waveSpeed);
    Uniform3(_water.Uniform("uDeep"), env.seaDeep);
    Uniform3(_water.Uniform("uFoam"), env.foam);
    Uniform3(_water.Uniform("uSkyColor"), env.skyHorizon);
    // The surface shows from below as well as from above.
    glDisable(GL_CULL_FACE);
    for (const DrawItem& draw : _waters) {
        Uniform(_water.Uniform("uModel"), draw.renderer->transform.LocalToWorldMatrix());
        Uniform(_water.Uniform("uColor"), draw.material->color);
        BindMesh(*draw.mesh);
        glDrawElements(GL_TRIANGLES, draw.mesh->indexCount, GL_UNSIGNED_INT, nullptr);
    }
    glEnable(GL_CULL_FACE);
}

// Any new input that changes the picture has to be mixed in here; otherwise a change to it stays
// unseen until something else causes a redraw. Needs the lists from Collect.
void Renderer::TrackChanges(const Camera& camera) {
    // Everything a frame's pixels depend on, but for what moves by itself (waves, particles),
    // which Prepare draws afresh every frame.
    unsigned long long hash = 1469598103934665603ull;
    // Width goes in the upper 32 bits and height in the lower, so 800x600 and 600x800 give
    // different values.
    Mix(hash, (unsigned long long)Screen::Width() << 32 | (unsigned long long)Screen::Height());
    Mix(hash, (unsigned long long)QualitySettings::GetQualityLevel() << 32 |
                  QualitySettings::ExpensiveChangeCount());
    Mix(hash, (unsigned long long)(std::uintptr_t)&camera);
    Mix(hash, camera.transform.Version());
    for (float f : {camera.fieldOfView, camera.nearClip, camera.farClip, camera.orthographicSize})
        Mix(hash, f);
    MixColor(hash, camera.clearColor);
    Mix(hash, (unsigned long long)camera.orthographic);
    if (const Light* light = Light::Main()) {
        Mix(hash, light->transform.Version());
        MixColor(hash, light->color);
        MixColor(hash, light->ambient);
        Mix(hash, light->intensity);
        Mix(hash, light->shadowStrength);
        Mix(hash, (unsigned long long)light->shadows);
    }
    const EnvironmentLook& env = Environment::CurrentLook();
    for (const Rgba& c : {env.skyTop, env.skyHorizon, env.sunGlow, env.skyAmbient,
                          env.groundAmbient, env.fogColor, env.seaDeep, env.foam})
        MixColor(hash, c);
    for (float f : {env.fogStart, env.fogEnd, env.waveHeight, env.waveLength, env.waveSpeed})
        Mix(hash, f);
    for (const auto* list : {&_opaque, &_outlines, &_transparent, &_waters})
        for (const DrawItem& draw : *list) {
            MixMaterial(hash, *draw.material);
            Mix(hash, (unsigned long long)(std::uintptr_t)draw.renderer);
            // The version number stands for the whole matrix, which saves hashing 16 floats per
            // item.
            Mix(hash, draw.renderer->transform.Version());
            Mix(hash, draw.mesh->version);
            Mix(hash, (unsigned long long)draw.renderer->receiveShadows << 1 |
                          (unsigned long long)draw.renderer->castShadows);
        }
    // Texts are in none of the draw lists, so they are walked separately and without culling:
    // editing a label outside the view still causes a redraw.
    for (const TextMesh* text : TextMesh::Enabled()) {
        Mix(hash, (unsigned long long)std::hash<std::string>{}(text->text));
        Mix(hash, text->transform.Version());
        MixColor(hash, text->color);
        Mix(hash, text->characterSize);
        Mix(hash, (unsigned long long)text->anchor << 1 | (unsigned long long)text->bold);
    }
    _signature = hash;
}

// Returns whether there is a camera. Safe to repeat within a frame, as it rebuilds the lists and
// signature from scratch.
bool Renderer::Prepare() {
    const int width = Screen::Width(), height = Screen::Height();
    _camera = Camera::Main();
    if (_camera) {
        _viewProj = _camera->ProjectionMatrix(float(width) / float(height)) * _camera->ViewMatrix();
        Collect(*_camera);
        TrackChanges(*_camera);
    } else {
        // Emptying the lists drops pointers from the last camera's frame and stops ReportDemand
        // from counting its water. Only the window size is left to cause a redraw.
        _opaque.clear();
        _transparent.clear();
        _outlines.clear();
        _waters.clear();
        _signature = (unsigned long long)width << 32 | (unsigned long long)height;
    }
    // _drawnSignature changes only in Draw, so a change stays pending over skipped frames until it
    // has been shown.
    _changed = _signature != _drawnSignature;
    // Waves and live particles move by themselves: every frame that runs shows them anew (while
    // the game rests, the waves hold and no frames run for them).
    bool selfMoving = !_waters.empty() && !Time::IsResting();
    for (const ParticleSystem* system : ParticleSystem::Enabled())
        selfMoving = selfMoving || !system->Particles().empty();
    if (_changed || (_camera && selfMoving)) Redraw::Request();
    return _camera != nullptr;
}

// The queue holds weak references, so waiting here does not keep a mesh alive. Null and empty
// meshes are not queued.
void Renderer::UploadAhead(MeshPtr mesh) {
    if (mesh && !mesh->indices.empty()) _uploadsAhead.push_back(mesh);
}

void Renderer::SendUploadsAhead() {
    // Several times a frame's own uploads, well within what the driver's queue holds.
    constexpr std::size_t kBytesAFrame = 96 * 1024;
    std::size_t sent = 0;
    // The budget is checked before each mesh and not against its size: with 90 KB sent, a mesh of
    // 50 KB still goes. A mesh larger than the whole budget therefore gets through too, in a frame
    // of its own or as the last one.
    while (!_uploadsAhead.empty() && sent < kBytesAFrame) {
        const MeshPtr mesh = _uploadsAhead.front().lock();
        _uploadsAhead.pop_front();
        if (!mesh) continue;
        if (const GpuMeshCache::Entry* entry = _meshes.Get(mesh)) sent += entry->bytes;
    }
}

// Both halves at once, without asking Redraw whether this frame needs drawing.
void Renderer::Render() {
    Prepare();
    Draw();
}

void Renderer::Draw() {
    _stats = {};
    _drawnSignature = _signature;
    const int width = Screen::Width(), height = Screen::Height();
    // The main camera may have been switched or removed since Prepare. The lists and matrix belong
    // to the old one, so they are made again before anything reads them.
    if (_camera != Camera::Main()) Prepare();
    Camera* camera = _camera;
    if (_hiddenByUi) {
        // Not in the very first frame: that one is the start, and it should come quickly.
        if (!_warmedUp && _coveredFrames++ > 0) {
            // The labels' font is baked and sent a piece a frame meanwhile; warming the labels'
            // program waits for it.
            const bool fontReady = _font.LoadStep(true);
            // Other warm-up steps go on while the font is still loading; only the text step waits.
            if (fontReady || _warmUpStep != kWarmTextsStep) WarmUpStep(width, height);
        }
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return;
    }
    EnsureTarget(width, height);
    _stats.samples = _target->samples;
    // Affects culling and gl_FrontFacing alike, so it has to precede every pass. ResetState puts
    // the GL default back.
    glFrontFace(GL_CW);  // the engine's triangles wind clockwise seen from the front
    // Without a camera the window is cleared to a dark grey directly, past the multisampled
    // target, so no resolve follows.
    if (!camera) {
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glViewport(0, 0, width, height);
        glClearColor(0.1f, 0.1f, 0.12f, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        return;
    }
    const Light* light = Light::Main();
    if (light) {
        DrawShadowMap(*light);
    } else {
        // Clears the mode a light from an earlier frame may have left, so the shaders do not look
        // up its old map.
        _shadowMap->mode = 0;
    }

    // Bound only now because the shadow pass leaves its own framebuffer and viewport behind.
    glBindFramebuffer(GL_FRAMEBUFFER, _target->fbo);
    glViewport(0, 0, width, height);
    const Rgba clear = camera->clearColor;
    glClearColor(clear.r, clear.g, clear.b, 1);
    // glClear obeys the depth mask: with writes off, the old depths would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    DrawSky(*camera, light);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glEnable(GL_CULL_FACE);
    glCullFace(GL_BACK);
    // Solid passes come first so that their depth hides what lies behind; the blended ones follow
    // over the finished picture.
    DrawSurfaces(_opaque, *camera, light, false);
    DrawOutlines(*camera);
    DrawWater(*camera, light);
    DrawSurfaces(_transparent, *camera, light, true);
    DrawParticles(*camera);
    DrawTexts(*camera);

    if (_target->fbo) {
        _stats.resolvedIntoWindow = _target->direct;
        Resolve(width, height);
    }
#ifndef NDEBUG
    // Asking for errors makes the game's thread wait for a driver that runs on a thread of its
    // own, and run whatever it still had queued itself: only development builds ask, now and then.
    if (_frames % 300 == 0) {
        if (const GLenum problem = glGetError(); problem != GL_NO_ERROR) {
            static int told = 0;
            if (told++ < 3) Log::Warning("renderer: GL error ", int(problem), " in a frame");
        }
    }
#endif
    ResetState();
    // Only frames drawn to the end count here, so covered frames and those without a camera do not
    // bring the sweep closer.
    if (++_frames % 300 == 0) _meshes.Sweep();
}

// Puts back the GL defaults the passes change, for whatever draws into the window next. Cull side
// and depth mask are not listed because the passes restore those themselves; the depth function
// stays at GL_LEQUAL.
void Renderer::ResetState() {
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindVertexArray(0);
    glUseProgram(0);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
}

}  // namespace zorvik
