#pragma once
// GLSL ES 3.00 sources of the 3D renderer's programs.

namespace zorvik::shaders {

// Lit and unlit surfaces: diffuse, a glossy highlight, a soft rim, hemisphere ambient, the sun's
// shadow map and distance fog.
extern const char* const kLitVertex;
extern const char* const kLitFragment;
// The "can leave" rim: the body's shell pushed out along its normals, drawn from behind.
extern const char* const kOutlineVertex;
extern const char* const kOutlineFragment;
// The sea: a grid displaced by a few travelling waves, with fresnel, glints and foam on the crests.
extern const char* const kWaterVertex;
extern const char* const kWaterFragment;
// The sky: one triangle over the screen, shaded from the view direction.
extern const char* const kSkyVertex;
extern const char* const kSkyFragment;
// Depth only, from the sun.
extern const char* const kShadowVertex;
extern const char* const kShadowFragment;
// Camera-facing particles in their looks.
extern const char* const kParticleVertex;
extern const char* const kParticleFragment;
// Glyph quads from the baked font atlas, with a dark edge for legibility.
extern const char* const kTextVertex;
extern const char* const kTextFragment;

}  // namespace zorvik::shaders
