// The renderer's warm-up under a splash. A driver may compile a program's machine code for each
// combination of render state it is drawn with, the first time it is drawn so (a software renderer
// takes 5-20 ms for each). Left to play, that happens in the menu's first 3D frame and again when
// the first confetti, label or see-through block shows. So while a splash covers the view, every
// program is drawn once, one small triangle, in each state a frame uses, into the real targets:
// one group a frame, so that the splash keeps moving. The picture is covered by the splash and
// cleared by the first real frame.

#include <glm/gtc/type_ptr.hpp>

#include "engine/render/light.h"
#include "engine/render/mesh.h"
#include "engine/render/renderer.h"
#include "engine/render/renderer_targets.h"
#include "engine/render/vertex_layouts.h"

namespace zorvik {

namespace {

// A triangle in the lower left of the view, near the camera, in every vertex layout the frame
// uses; the matrices are identities, so clip space is where it lies.
void FillTriangle(GLuint vao, GLuint buffer) {
    const Vertex corners[3] = {
        {{-1.0f, -1.0f, 0.1f}, {0, 0, -1}, {0, 0}, Rgba::White()},
        {{-0.9f, -1.0f, 0.1f}, {0, 0, -1}, {1, 0}, Rgba::White()},
        {{-1.0f, -0.9f, 0.1f}, {0, 0, -1}, {0, 1}, Rgba::White()},
    };
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, buffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    vertex_layouts::Mesh();
    glBindVertexArray(0);
}

void Identity(const GlProgram& program, const char* name) {
    const Mat4 one(1.0f);
    glUniformMatrix4fv(program.Uniform(name), 1, GL_FALSE, glm::value_ptr(one));
}

void Triangle() {
    glDrawArrays(GL_TRIANGLES, 0, 3);
}

}  // namespace

bool Renderer::WarmUpStep(int width, int height) {
    const Light* light = Light::Main();
    const bool shadows = light && light->shadows != LightShadows::None;
    const GLuint shadowMap = shadows ? _shadowMap->depth : 0;
    glFrontFace(GL_CW);
    switch (_warmUpStep++) {
        case 0:
            // The targets first, with the one question the resolve asks of the driver, while
            // nothing is waiting to be drawn.
            EnsureTarget(width, height);
            if (shadows) EnsureShadowMap(light->shadows == LightShadows::Soft);
            glGenVertexArrays(1, &_warmVao);
            glGenBuffers(1, &_warmBuffer);
            FillTriangle(_warmVao, _warmBuffer);
            if (_target->fbo) {
                glBindFramebuffer(GL_FRAMEBUFFER, _target->fbo);
                glViewport(0, 0, width, height);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
                Resolve(width, height);
            }
            break;
        case 1:
            if (shadows) {
                glBindFramebuffer(GL_FRAMEBUFFER, _shadowMap->fbo);
                glViewport(0, 0, _shadowMap->size, _shadowMap->size);
                glClear(GL_DEPTH_BUFFER_BIT);
                glEnable(GL_DEPTH_TEST);
                glDepthFunc(GL_LEQUAL);
                glDisable(GL_CULL_FACE);
                glEnable(GL_POLYGON_OFFSET_FILL);
                glPolygonOffset(1.5f, 3.0f);
                _shadow.Use();
                Identity(_shadow, "uModel");
                Identity(_shadow, "uLightViewProj");
                glBindVertexArray(_warmVao);
                Triangle();
                glDisable(GL_POLYGON_OFFSET_FILL);
            }
            break;
        case 2:
            BindWarmTarget(width, height);
            glDisable(GL_DEPTH_TEST);
            glDepthMask(GL_FALSE);
            _sky.Use();
            glBindVertexArray(_emptyVao);
            Triangle();
            glDepthMask(GL_TRUE);
            glEnable(GL_DEPTH_TEST);
            // Opaque surfaces, one-sided and double-sided, with and without the shadow map.
            WarmLit(shadowMap);
            WarmLit(0);
            break;
        case 3:
            BindWarmTarget(width, height);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_CULL_FACE);
            glCullFace(GL_FRONT);
            _outline.Use();
            Identity(_outline, "uModel");
            Identity(_outline, "uViewProj");
            glBindVertexArray(_warmVao);
            Triangle();
            glCullFace(GL_BACK);
            glDisable(GL_CULL_FACE);
            _water.Use();
            Identity(_water, "uModel");
            Identity(_water, "uViewProj");
            glUniform1i(_water.Uniform("uShadowMap"), 0);
            glActiveTexture(GL_TEXTURE0);
            for (const GLuint map : {shadowMap, GLuint(0)}) {
                glBindTexture(GL_TEXTURE_2D, map);
                Triangle();
            }
            break;
        case 4:
            // See-through surfaces.
            BindWarmTarget(width, height);
            glEnable(GL_DEPTH_TEST);
            glEnable(GL_BLEND);
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
            glDepthMask(GL_FALSE);
            WarmLit(shadowMap);
            WarmLit(0);
            glDepthMask(GL_TRUE);
            glDisable(GL_BLEND);
            break;
        case 5:
            BindWarmTarget(width, height);
            WarmParticles();
            break;
        case kWarmTextsStep:
            BindWarmTarget(width, height);
            WarmTexts();
            break;
        default:
            // What the first real frame resolves with, then done.
            if (_target->fbo) Resolve(width, height);
            glDeleteVertexArrays(1, &_warmVao);
            glDeleteBuffers(1, &_warmBuffer);
            _warmVao = _warmBuffer = 0;
            _warmedUp = true;
            break;
    }
    // Sent to the driver's thread now: a question asked later must not find these draws still
    // queued on this thread and run them (and their compiles) here.
    glFlush();
    ResetState();
    return _warmedUp;
}

void Renderer::BindWarmTarget(int width, int height) {
    glBindFramebuffer(GL_FRAMEBUFFER, _target->fbo);
    glViewport(0, 0, width, height);
    glDepthFunc(GL_LEQUAL);
}

void Renderer::WarmLit(GLuint shadowMap) {
    _lit.Use();
    Identity(_lit, "uModel");
    Identity(_lit, "uViewProj");
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, shadowMap);
    glUniform1i(_lit.Uniform("uShadowMap"), 0);
    glBindVertexArray(_warmVao);
    glEnable(GL_CULL_FACE);
    Triangle();
    glDisable(GL_CULL_FACE);
    Triangle();
}

void Renderer::WarmParticles() {
    const float corners[3 * vertex_layouts::kParticleFloats] = {
        -1.0f, -1.0f, 0.1f, 0, 0, 1, 1, 1, 1,  //
        -0.9f, -1.0f, 0.1f, 1, 0, 1, 1, 1, 1,  //
        -1.0f, -0.9f, 0.1f, 0, 1, 1, 1, 1, 1};
    _particle.Use();
    Identity(_particle, "uViewProj");
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    vertex_layouts::Particle();
    glEnable(GL_DEPTH_TEST);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    Triangle();
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    Triangle();
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

void Renderer::WarmTexts() {
    if (!_font.Load(true)) return;
    const TextAtlas::GlyphVertex corners[3] = {{{-1.0f, -1.0f, 0.1f}, {0, 0}},
                                               {{-0.9f, -1.0f, 0.1f}, {1, 0}},
                                               {{-1.0f, -0.9f, 0.1f}, {0, 1}}};
    _text.Use();
    Identity(_text, "uModel");
    Identity(_text, "uViewProj");
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _font.Texture());
    glUniform1i(_text.Uniform("uAtlas"), 0);
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STREAM_DRAW);
    vertex_layouts::Glyph();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    // Labels that face the camera read over everything; the others sit in the scene.
    glDisable(GL_DEPTH_TEST);
    Triangle();
    glEnable(GL_DEPTH_TEST);
    Triangle();
    glDisable(GL_POLYGON_OFFSET_FILL);
    glDisable(GL_BLEND);
}

}  // namespace zorvik
