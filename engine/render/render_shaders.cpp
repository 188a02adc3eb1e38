/*
 * Holds the GLSL ES text of the 3D renderer's programs as constant strings, one vertex and one
 * fragment source for each. Renderer::Initialize compiles them in pairs, so the out variables of a
 * vertex source must match the in variables of its fragment source by name and type. Uniforms are
 * set by name from the renderer's passes, so renaming one here means renaming it there too. The
 * lit and water fragments share one text macro for shadow lookup and fog, which also declares the
 * uniforms both need, uCameraPos among them. The macros are pasted in front of the raw strings by
 * literal concatenation and undefined at the end.
 */
#include "engine/render/render_shaders.h"

namespace zorvik::shaders {

// GLSL accepts #version only ahead of all other code, so this macro must come first in each
// source. ES fragment shaders have no default float precision, hence the precision lines.
#define ZORVIK_GLSL_HEADER "#version 300 es\nprecision highp float;\nprecision highp int;\n"

// Shadow lookup and fog, shared by the lit surfaces and the sea.
#define ZORVIK_GLSL_LIGHTING                                                                    \
    "precision highp sampler2DShadow;\n"                                                        \
    "uniform sampler2DShadow uShadowMap;\n"                                                     \
    "uniform int uShadowMode;\n"                                                                \
    "uniform int uShadowTaps;\n"                                                                \
    "uniform float uShadowStrength;\n"                                                          \
    "uniform vec2 uShadowTexel;\n"                                                              \
    "uniform vec3 uFogColor;\n"                                                                 \
    "uniform vec2 uFogRange;\n"                                                                 \
    "uniform vec3 uCameraPos;\n"                                                                \
    "float ShadowAt(vec4 lightClip, float ndl) {\n"                                             \
    "    if (uShadowMode == 0) return 1.0;\n"                                                   \
    "    vec3 p = lightClip.xyz / lightClip.w * 0.5 + 0.5;\n"                                   \
    "    if (p.z >= 1.0 || p.x <= 0.0 || p.y <= 0.0 || p.x >= 1.0 || p.y >= 1.0) return 1.0;\n" \
    "    float bias = mix(0.0025, 0.0008, clamp(ndl, 0.0, 1.0));\n"                             \
    "    float lit = 0.0;\n"                                                                    \
    "    if (uShadowMode == 1) {\n"                                                             \
    "        lit = texture(uShadowMap, vec3(p.xy, p.z - bias));\n"                              \
    "    } else {\n"                                                                            \
    "        int r = uShadowTaps / 2;\n"                                                        \
    "        float count = 0.0;\n"                                                              \
    "        for (int y = -r; y <= r; ++y)\n"                                                   \
    "            for (int x = -r; x <= r; ++x) {\n"                                             \
    "                vec2 o = vec2(float(x), float(y)) * uShadowTexel * 1.25;\n"                \
    "                lit += texture(uShadowMap, vec3(p.xy + o, p.z - bias));\n"                 \
    "                count += 1.0;\n"                                                           \
    "            }\n"                                                                           \
    "        lit /= count;\n"                                                                   \
    "    }\n"                                                                                   \
    "    return mix(1.0, lit, uShadowStrength);\n"                                              \
    "}\n"                                                                                       \
    "vec3 Fog(vec3 color, vec3 world) {\n"                                                      \
    "    float f = smoothstep(uFogRange.x, uFogRange.y, distance(world, uCameraPos));\n"        \
    "    return mix(color, uFogColor, f);\n"                                                    \
    "}\n"

// The world position is worked out once and then projected twice, by the camera for gl_Position
// and by the sun for vLightClip, which ShadowAt later turns into a shadow map position. Normals go
// through their own matrix because uModel would tilt them under uneven scaling.
const char* const kLitVertex = ZORVIK_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
out vec3 vWorld;
out vec3 vNormal;
out vec4 vColor;
out vec4 vLightClip;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vWorld = world.xyz;
    vNormal = normalize(uNormalMatrix * aNormal);
    vColor = aColor;
    vLightClip = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Material colour times vertex colour is pulled towards its grey by uSaturation (0 is grey, 1
// unchanged), then brightened. Unlit surfaces stop there with emission and fog. For the rest, back
// faces flip the normal, so double-sided meshes are lit on both sides; this relies on the winding
// set with glFrontFace. Diffuse light wraps past the edge: at ndl 0 it is 0.25, and it reaches 0
// near ndl -0.33. Smoothness drives both the highlight's exponent (8 to 96) and its strength, so 0
// gives no highlight. Shadow dims diffuse and highlight but leaves ambient, rim and emission
// alone.
const char* const kLitFragment = ZORVIK_GLSL_HEADER ZORVIK_GLSL_LIGHTING R"(
in vec3 vWorld;
in vec3 vNormal;
in vec4 vColor;
in vec4 vLightClip;
uniform vec4 uColor;
uniform vec3 uEmission;
uniform float uSmoothness;
uniform float uSaturation;
uniform float uBrightness;
uniform int uUnlit;
uniform int uReceiveShadows;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform vec3 uSkyAmbient;
uniform vec3 uGroundAmbient;
out vec4 fragColor;
void main() {
    vec3 base = uColor.rgb * vColor.rgb;
    float grey = dot(base, vec3(0.299, 0.587, 0.114));
    base = mix(vec3(grey), base, uSaturation) * uBrightness;
    float alpha = uColor.a * vColor.a;
    if (uUnlit == 1) {
        fragColor = vec4(Fog(base + uEmission, vWorld), alpha);
        return;
    }
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    vec3 l = -uLightDir;
    vec3 v = normalize(uCameraPos - vWorld);
    float ndl = dot(n, l);
    float shadow = uReceiveShadows == 1 ? ShadowAt(vLightClip, ndl) : 1.0;
    // Wrapped diffuse keeps the sides of the blocks bright, as a painted toy would look.
    float diffuse = clamp(ndl * 0.75 + 0.25, 0.0, 1.0) * shadow;
    vec3 ambient = mix(uGroundAmbient, uSkyAmbient, n.y * 0.5 + 0.5);
    vec3 h = normalize(l + v);
    float gloss = mix(8.0, 96.0, uSmoothness);
    float spec = pow(max(dot(n, h), 0.0), gloss) * uSmoothness * 0.9 * shadow;
    float rim = pow(1.0 - max(dot(n, v), 0.0), 3.0) * 0.22;
    vec3 color = base * (ambient * 0.5 + uLightColor * diffuse * 0.68) + uLightColor * spec
               + (base + 0.35) * rim + uEmission;
    fragColor = vec4(Fog(color, vWorld), alpha);
}
)";

// The push along the normal happens after uModel, so uWidth is in world units and the model's
// scale does not touch it; DrawOutlines multiplies the scale in beforehand. Normalizing keeps the
// push equally long at each vertex.
const char* const kOutlineVertex = ZORVIK_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
uniform mat4 uModel;
uniform mat3 uNormalMatrix;
uniform mat4 uViewProj;
uniform float uWidth;
out vec3 vWorld;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    world.xyz += normalize(uNormalMatrix * aNormal) * uWidth;
    vWorld = world.xyz;
    gl_Position = uViewProj * world;
}
)";

// Repeats the formula of Fog instead of pasting the shared lighting text, which would bring in the
// shadow uniforms as well. A change to the fog curve has to be made in both places, or outlines
// will stand out from their bodies at a distance.
const char* const kOutlineFragment = ZORVIK_GLSL_HEADER R"(
in vec3 vWorld;
uniform vec4 uColor;
uniform vec3 uFogColor;
uniform vec2 uFogRange;
uniform vec3 uCameraPos;
out vec4 fragColor;
void main() {
    float f = smoothstep(uFogRange.x, uFogRange.y, distance(vWorld, uCameraPos));
    fragColor = vec4(mix(uColor.rgb, uFogColor, f), uColor.a);
}
)";

// Sums four sine waves, each shorter, lower and faster than the one before: lengths are 1, 0.79,
// 0.58 and 0.37 of uWave.y, heights 0.42, 0.35, 0.28 and 0.21 of uWave.x. Slope gathers the exact
// derivative of that sum, so the normal needs no neighbouring vertices. Phases use world x and z,
// which lets separate water meshes join without a seam. vCrest is height relative to uWave.x,
// within about 1.26 either way, and the floor of 1e-4 keeps a flat sea from dividing by zero.
// uWave.y must not be zero.
const char* const kWaterVertex = ZORVIK_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uViewProj;
uniform mat4 uLightViewProj;
uniform float uTime;
uniform vec3 uWave;  // height, length, speed
out vec3 vWorld;
out vec3 vNormal;
out float vCrest;
out vec4 vLightClip;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec2 p = world.xz;
    float h = 0.0;
    vec2 slope = vec2(0.0);
    for (int i = 0; i < 4; ++i) {
        float fi = float(i);
        vec2 d = normalize(vec2(cos(fi * 2.1 + 0.4), sin(fi * 2.1 + 0.4)));
        float k = 6.2831853 / (uWave.y * (1.0 - 0.21 * fi));
        float a = uWave.x * (0.42 - 0.07 * fi);
        float phase = k * dot(d, p) - uTime * uWave.z * (1.0 + 0.35 * fi);
        h += a * sin(phase);
        slope += a * k * cos(phase) * d;
    }
    world.y += h;
    vWorld = world.xyz;
    vNormal = normalize(vec3(-slope.x, 1.0, -slope.y));
    vCrest = h / max(uWave.x, 1e-4);
    vLightClip = uLightViewProj * world;
    gl_Position = uViewProj * world;
}
)";

// Writes alpha 1 whatever uColor.a says, so water covers what lies behind it. Full shadow keeps
// 72% of the body colour but removes the glints. Foam starts where vCrest plus the ripple's share
// passes 0.78, so a crest of 0.7 shows foam only where the ripple exceeds about 0.67.
const char* const kWaterFragment = ZORVIK_GLSL_HEADER ZORVIK_GLSL_LIGHTING R"(
in vec3 vWorld;
in vec3 vNormal;
in float vCrest;
in vec4 vLightClip;
uniform vec4 uColor;      // shallow water
uniform vec3 uDeep;
uniform vec3 uFoam;
uniform vec3 uSkyColor;
uniform vec3 uLightDir;
uniform vec3 uLightColor;
uniform float uTime;
out vec4 fragColor;
void main() {
    vec3 n = normalize(vNormal);
    vec3 l = -uLightDir;
    vec3 v = normalize(uCameraPos - vWorld);
    float facing = max(dot(n, v), 0.0);
    float fresnel = pow(1.0 - facing, 4.0);
    float far = smoothstep(10.0, 70.0, distance(vWorld.xz, uCameraPos.xz));
    // Troughs a shade deeper than crests, so the waves read from above.
    float depth = clamp(0.5 - vCrest * 0.5, 0.0, 1.0);
    vec3 body = mix(uColor.rgb, uDeep, far * 0.65 + depth * 0.35 + (1.0 - facing) * 0.2);
    float shadow = ShadowAt(vLightClip, dot(n, l));
    body *= 0.72 + 0.28 * shadow;
    vec3 color = mix(body, uSkyColor, fresnel * 0.5);
    vec3 h = normalize(l + v);
    float glint = pow(max(dot(n, h), 0.0), 220.0);
    color += uLightColor * smoothstep(0.3, 0.55, glint) * 0.7 * shadow;
    // Thin foam lines on the highest crests, broken up by a slow ripple.
    float ripple = sin(vWorld.x * 2.3 + uTime * 0.9) * sin(vWorld.z * 1.9 - uTime * 0.7);
    float foam = smoothstep(0.78, 0.95, vCrest + ripple * 0.12);
    color = mix(color, uFoam, foam * 0.45);
    fragColor = vec4(Fog(color, vWorld), 1.0);
}
)";

// Needs no vertex buffer: indices 0, 1 and 2 give corners (0,0), (2,0) and (0,2), which become
// (-1,-1), (3,-1) and (-1,3), one triangle that covers the whole screen. Its z equals w, so it
// lies on the far plane.
const char* const kSkyVertex = ZORVIK_GLSL_HEADER R"(
out vec2 vNdc;
void main() {
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    vNdc = corner * 2.0 - 1.0;
    gl_Position = vec4(vNdc, 1.0, 1.0);
}
)";

const char* const kSkyFragment = ZORVIK_GLSL_HEADER R"(
in vec2 vNdc;
uniform mat4 uInverseViewProj;
uniform vec3 uCameraPos;
uniform vec3 uTop;
uniform vec3 uHorizon;
uniform vec3 uGlow;
uniform vec3 uSunDir;
out vec4 fragColor;
void main() {
    vec4 far = uInverseViewProj * vec4(vNdc, 1.0, 1.0);
    vec3 dir = normalize(far.xyz / far.w - uCameraPos);
    float up = clamp(dir.y, 0.0, 1.0);
    vec3 color = mix(uHorizon, uTop, pow(up, 0.55));
    float sun = max(dot(dir, -uSunDir), 0.0);
    color += uGlow * (pow(sun, 8.0) * 0.35 + pow(sun, 256.0) * 0.6);
    fragColor = vec4(color, 1.0);
}
)";

// Uses the same matrix product as vLightClip in the lit vertex source; if the two differed,
// surfaces would be compared against depths from another projection.
const char* const kShadowVertex = ZORVIK_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
uniform mat4 uModel;
uniform mat4 uLightViewProj;
void main() { gl_Position = uLightViewProj * uModel * vec4(aPosition, 1.0); }
)";

// The shadow framebuffer has no colour attachment and its draw buffer is off, so this colour goes
// nowhere and the pass leaves depth alone.
const char* const kShadowFragment = ZORVIK_GLSL_HEADER R"(
out vec4 fragColor;
void main() { fragColor = vec4(1.0); }
)";

// There is no model matrix, so positions must arrive in world space with each quad's corners
// already placed.
const char* const kParticleVertex = ZORVIK_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProj;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uViewProj * vec4(aPosition, 1.0);
}
)";

// Look 2 matches no branch and keeps alpha 1 over the whole quad. A streak fades fully towards its
// sides but only to 0.65 at the middle of its ends, since y counts for 0.35. Nearly invisible
// pixels are discarded, which spares blending them.
const char* const kParticleFragment = ZORVIK_GLSL_HEADER R"(
in vec2 vUv;
in vec4 vColor;
uniform int uLook;  // 0 glow, 1 disc, 2 card, 3 streak
out vec4 fragColor;
void main() {
    vec2 p = vUv * 2.0 - 1.0;
    float r = length(p);
    float a = 1.0;
    if (uLook == 0) a = pow(clamp(1.0 - r, 0.0, 1.0), 1.6);
    else if (uLook == 1) a = 1.0 - smoothstep(0.82, 1.0, r);
    else if (uLook == 3) a = clamp(1.0 - length(vec2(p.x, p.y * 0.35)), 0.0, 1.0);
    fragColor = vec4(vColor.rgb, vColor.a * a);
    if (fragColor.a < 0.003) discard;
}
)";

// Glyph quads are laid out in the label's own space, so unlike particles they need uModel to reach
// the world.
const char* const kTextVertex = ZORVIK_GLSL_HEADER R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec2 aUv;
uniform mat4 uModel;
uniform mat4 uViewProj;
out vec2 vUv;
void main() {
    vUv = aUv;
    gl_Position = uViewProj * uModel * vec4(aPosition, 1.0);
}
)";

// The edge is the highest coverage among the 25 texels within two steps of the pixel, which grows
// each glyph by two texels. Inside, coverage from 0.35 to 0.65 blends from edge colour to text
// colour. Taking the larger of the two coverages keeps the glyph itself visible even when
// uEdgeColor.a is 0 and no edge shows.
const char* const kTextFragment = ZORVIK_GLSL_HEADER R"(
in vec2 vUv;
uniform sampler2D uAtlas;
uniform vec4 uColor;
uniform vec4 uEdgeColor;
uniform vec2 uTexel;
out vec4 fragColor;
void main() {
    float glyph = texture(uAtlas, vUv).r;
    float edge = 0.0;
    for (int y = -2; y <= 2; ++y)
        for (int x = -2; x <= 2; ++x)
            edge = max(edge, texture(uAtlas, vUv + vec2(float(x), float(y)) * uTexel).r);
    vec4 color = mix(uEdgeColor, uColor, smoothstep(0.35, 0.65, glyph));
    color.a *= max(glyph, edge * uEdgeColor.a);
    if (color.a < 0.01) discard;
    fragColor = color;
}
)";

#undef ZORVIK_GLSL_HEADER
#undef ZORVIK_GLSL_LIGHTING

}  // namespace zorvik::shaders
