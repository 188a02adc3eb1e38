// The renderer's camera-facing effects: particles and 3D text, built on the CPU each frame into one
// streaming buffer.

#include <algorithm>
#include <cmath>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"
#include "engine/render/gl_upload.h"
#include "engine/render/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/render/text_mesh.h"
#include "engine/render/vertex_layouts.h"

namespace zorvik {

namespace {

using vertex_layouts::kParticleFloats;

// Appends one nine-float vertex: position, corner coordinates, colour. DrawParticles divides float
// counts by kParticleFloats to get vertex numbers, so the count and order here must stay in step
// with that constant and with vertex_layouts::Particle().
void PushCorner(std::vector<float>& out, const Vec3& p, float u, float v, const Rgba& c) {
    out.insert(out.end(), {p.x, p.y, p.z, u, v, c.r, c.g, c.b, c.a});
}

// Two triangles for one particle, facing the camera.
void PushParticle(std::vector<float>& out, const ParticleSystem& system,
                  const ParticleSystem::Particle& p, const Vec3& right, const Vec3& up,
                  const Vec3& forward, const Mat4& toWorld) {
    // Only the centre goes through the matrix; the quad's edges are built from the camera's axes
    // below, so they keep facing the camera however the object is turned.
    const Vec3 center =
        system.settings.worldSpace ? p.position : Vec3(toWorld * Vec4(p.position, 1));
    // Halved because the corners lie at the centre plus or minus a and b: a size of 2 reaches 1 to
    // each side.
    const float size = system.SizeOf(p) * 0.5f;
    const Rgba color = system.ColorOf(p);
    Vec3 a = right * size, b = up * size;
    const ParticleLook look = system.settings.look;
    if (look == ParticleLook::Streak) {
        // Drops the part of the velocity that points along the view, leaving the motion seen
        // across the screen.
        Vec3 along = p.velocity - forward * glm::dot(p.velocity, forward);
        const float speed = glm::length(along);
        // A particle flying straight at or away from the camera has almost no motion left here; up
        // stands in so that nothing is divided by zero.
        along = speed > 1e-4f ? along / speed : up;
        // The streak grows with its speed across the screen: at speed 10 it is 2.5 times as long
        // as at rest.
        b = along * size * (1.0f + speed * 0.15f);
        a = glm::normalize(glm::cross(forward, along)) * size * 0.45f;
    } else {
        const float angle = glm::radians(p.rotation);
        const float c = std::cos(angle), s = std::sin(angle);
        const Vec3 ra = right * c + up * s, rb = up * c - right * s;
        // A confetti card flips as it spins, so one side narrows and widens.
        const float flip =
            look == ParticleLook::Card ? 0.25f + 0.75f * std::fabs(std::cos(angle * 2.3f)) : 1.0f;
        // The flip factor runs from 0.25 to 1, so a card never thins to nothing.
        a = ra * size * flip;
        b = rb * size * (look == ParticleLook::Card ? 0.6f : 1.0f);
    }
    const Vec3 p0 = center - a - b, p1 = center + a - b, p2 = center + a + b, p3 = center - a + b;
    PushCorner(out, p0, 0, 0, color);
    PushCorner(out, p1, 1, 0, color);
    PushCorner(out, p2, 1, 1, color);
    PushCorner(out, p0, 0, 0, color);
    PushCorner(out, p2, 1, 1, color);
    PushCorner(out, p3, 0, 1, color);
}

// Reads the enum as a grid of three columns, top row first: 0 gives (0, 1), 4 gives (0.5, 0.5) and
// 8 gives (1, 0). Reordering the enumerators would move every label.
Vec2 AnchorPoint(TextAnchor anchor) {
    const int index = int(anchor);
    return {float(index % 3) * 0.5f, 1.0f - float(index / 3) * 0.5f};
}

}  // namespace

void Renderer::DrawParticles(const Camera& camera) {
    const Vec3 right = camera.transform.Right(), up = camera.transform.Up();
    const Vec3 forward = camera.transform.Forward();
    // Every system's quads go up in one upload, each system then drawn from its own range.
    _scratch.clear();
    _particleRanges.clear();
    for (const ParticleSystem* system : ParticleSystem::Enabled()) {
        if (system->Particles().empty()) continue;
        // Counted in vertices, not floats, as glDrawArrays expects.
        const std::size_t first = _scratch.size() / kParticleFloats;
        const Mat4& toWorld = system->transform.LocalToWorldMatrix();
        for (const ParticleSystem::Particle& p : system->Particles())
            PushParticle(_scratch, *system, p, right, up, forward, toWorld);
        _particleRanges.push_back({system, first, _scratch.size() / kParticleFloats - first});
    }
    // Leaves before any GL state is touched, so there is nothing to restore.
    if (_particleRanges.empty()) return;
    _particle.Use();
    glUniformMatrix4fv(_particle.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(_viewProj));
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicBuffer);
    SendBufferData(GL_ARRAY_BUFFER, _scratch.data(), _scratch.size() * sizeof(float),
                   GL_STREAM_DRAW);
    // Attribute pointers take the buffer bound at the time, so this follows the bind. It is set on
    // every call because DrawTexts puts its own layout into the same vertex array.
    vertex_layouts::Particle();
    glEnable(GL_BLEND);
    // Particles are still tested against the depth buffer but write nothing to it, so the
    // see-through parts of one quad cannot cut holes in those drawn after it.
    glDepthMask(GL_FALSE);
    glDisable(GL_CULL_FACE);
    for (const ParticleRange& range : _particleRanges) {
        if (range.system->settings.additive) {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE);
        } else {
            glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
        }
        glUniform1i(_particle.Uniform("uLook"), int(range.system->settings.look));
        glDrawArrays(GL_TRIANGLES, GLint(range.first), GLsizei(range.count));
        ++_stats.drawCalls;
        // Each particle is two triangles, six vertices.
        _stats.particles += int(range.count / 6);
    }
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glEnable(GL_CULL_FACE);
}

void Renderer::DrawTexts(const Camera& camera) {
    if (TextMesh::Enabled().empty()) return;
    if (!_font.Load(true)) return;
    // Laid out together and sent in one upload; each label then draws its own range.
    _glyphs.clear();
    _textRanges.clear();
    for (const TextMesh* text : TextMesh::Enabled()) {
        const std::size_t first = _glyphs.size();
        _font.Layout(text->text, text->characterSize, AnchorPoint(text->anchor), _glyphLine);
        // A label that lays out to nothing gets no range, and so no draw call.
        if (_glyphLine.empty()) continue;
        _glyphs.insert(_glyphs.end(), _glyphLine.begin(), _glyphLine.end());
        _textRanges.push_back({text, first, _glyphLine.size()});
    }
    if (_textRanges.empty()) return;
    _text.Use();
    glUniformMatrix4fv(_text.Uniform("uViewProj"), 1, GL_FALSE, glm::value_ptr(_viewProj));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _font.Texture());
    glUniform1i(_text.Uniform("uAtlas"), 0);
    glUniform2f(_text.Uniform("uTexel"), _font.Texel().x, _font.Texel().y);
    glBindVertexArray(_dynamicVao);
    glBindBuffer(GL_ARRAY_BUFFER, _dynamicBuffer);
    SendBufferData(GL_ARRAY_BUFFER, _glyphs.data(), _glyphs.size() * sizeof(TextAtlas::GlyphVertex),
                   GL_STREAM_DRAW);
    vertex_layouts::Glyph();
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pulls the glyphs slightly toward the camera in depth, so a label lying on a surface does not
    // flicker against it.
    glPolygonOffset(-1.0f, -4.0f);
    for (const TextRange& range : _textRanges) {
        const TextMesh* text = range.text;
        // Glyphs are uploaded in the label's own space, so each label needs its matrix set before
        // its draw.
        glUniformMatrix4fv(_text.Uniform("uModel"), 1, GL_FALSE,
                           glm::value_ptr(text->DrawMatrix(camera.transform.Rotation())));
        glUniform4f(_text.Uniform("uColor"), text->color.r, text->color.g, text->color.b,
                    text->color.a);
        const Rgba& edge = text->outlineColor;
        // The outline fades with the text: an edge alpha of 0.8 on text at 0.5 draws at 0.4.
        glUniform4f(_text.Uniform("uEdgeColor"), edge.r, edge.g, edge.b, edge.a * text->color.a);
        // A label toward the camera reads over whatever stands in front of it.
        if (text->faceCamera) {
            glDisable(GL_DEPTH_TEST);
        } else {
            // Set for each label, since the one before may have turned the test off.
            glEnable(GL_DEPTH_TEST);
        }
        glDrawArrays(GL_TRIANGLES, GLint(range.first), GLsizei(range.count));
        ++_stats.drawCalls;
    }
    glDisable(GL_POLYGON_OFFSET_FILL);
    // The last label may have left the test off, and later passes would then draw through the
    // scene.
    glEnable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glEnable(GL_CULL_FACE);
}

}  // namespace zorvik
