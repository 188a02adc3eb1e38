#pragma once
// The vertex layouts the 3D renderer draws with, set on the bound vertex array from the buffer
// bound to GL_ARRAY_BUFFER. One place for each: the warm-up must draw in exactly the layouts the
// frame does.

namespace zorvik::vertex_layouts {

// Meshes: position, normal, uv and colour, as in `Vertex`.
void Mesh();
// Particles: position, uv and colour, `kParticleFloats` floats a vertex.
void Particle();
// 3D labels: position and uv, as in `TextAtlas::GlyphVertex`.
void Glyph();

constexpr int kParticleFloats = 9;

}  // namespace zorvik::vertex_layouts
