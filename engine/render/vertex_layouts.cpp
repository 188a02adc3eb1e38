/*
 * Describes three interleaved float vertex formats to GL, each settling all of attribute locations
 * 0 to 3, so that switching layouts on one vertex array leaves nothing enabled from the layout
 * before.
 */
#include "engine/render/vertex_layouts.h"

#include <cstddef>

#include "engine/render/gl.h"
#include "engine/render/mesh.h"
#include "engine/render/text_atlas.h"

namespace zorvik::vertex_layouts {

namespace {

void Floats(GLuint location, GLint count, GLsizei stride, std::size_t offset) {
    glEnableVertexAttribArray(location);
    // GL records the buffer bound at this call, so it must be bound beforehand; `offset` is a byte
    // offset into it.
    glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride, (const void*)offset);
}

}  // namespace

void Mesh() {
    const GLsizei stride = sizeof(Vertex);
    Floats(0, 3, stride, offsetof(Vertex, position));
    Floats(1, 3, stride, offsetof(Vertex, normal));
    Floats(2, 2, stride, offsetof(Vertex, uv));
    Floats(3, 4, stride, offsetof(Vertex, color));
}

void Particle() {
    // Nine floats make 36 bytes: position at 0, uv at 12, colour at 20.
    const GLsizei stride = kParticleFloats * sizeof(float);
    Floats(0, 3, stride, 0);
    Floats(1, 2, stride, 3 * sizeof(float));
    Floats(2, 4, stride, 5 * sizeof(float));
    glDisableVertexAttribArray(3);
}

void Glyph() {
    const GLsizei stride = sizeof(TextAtlas::GlyphVertex);
    Floats(0, 3, stride, offsetof(TextAtlas::GlyphVertex, position));
    Floats(1, 2, stride, offsetof(TextAtlas::GlyphVertex, uv));
    glDisableVertexAttribArray(2);
    glDisableVertexAttribArray(3);
}

}  // namespace zorvik::vertex_layouts
