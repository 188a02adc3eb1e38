/*
 * Draws Dear ImGui's draw data with one program, one vertex array and a pair of buffers refilled
 * for each draw list. Initialize needs both an ImGui and a GL context and must succeed before
 * Render draws anything; it also uploads the font atlas and gives ImGui its texture id, which
 * comes back in the draw commands. Render sets the state it needs, draws each command inside its
 * own clip rectangle, then turns blending and scissoring off; depth testing and culling stay
 * disabled for whoever draws next.
 */
#include "engine/render/imgui_renderer.h"

#include <cstddef>

#include <imgui.h>

namespace zorvik {

namespace {

const char* const kVertex = R"(#version 300 es
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform mat4 uProjection;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = uProjection * vec4(aPosition, 0.0, 1.0);
}
)";

const char* const kFragment = R"(#version 300 es
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
out vec4 fragColor;
void main() { fragColor = vColor * texture(uTexture, vUv); }
)";

}  // namespace

ImGuiRenderer::~ImGuiRenderer() {
    if (_font) glDeleteTextures(1, &_font);
    if (_vao) glDeleteVertexArrays(1, &_vao);
    if (_vertices) glDeleteBuffers(1, &_vertices);
    if (_indices) glDeleteBuffers(1, &_indices);
}

bool ImGuiRenderer::Initialize(std::string* error) {
    if (!_program.Build("imgui", kVertex, kFragment, error)) return false;
    ImGuiIO& io = ImGui::GetIO();
    unsigned char* pixels = nullptr;
    int width = 0, height = 0;
    io.Fonts->GetTexDataAsRGBA32(&pixels, &width, &height);
    glGenTextures(1, &_font);
    glBindTexture(GL_TEXTURE_2D, _font);
    // Only level 0 is uploaded, and the default minifying filter expects mipmaps: without this the
    // texture would be incomplete and not sample properly.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glBindTexture(GL_TEXTURE_2D, 0);
    // ImGui carries the GL name as an opaque id; Render casts it back the same way before binding.
    io.Fonts->SetTexID(reinterpret_cast<ImTextureID>(static_cast<std::uintptr_t>(_font)));
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertices);
    glGenBuffers(1, &_indices);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertices);
    // Bound while the vertex array is, so the array remembers it: Render binds the vertex array
    // and never this buffer by itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indices);
    const GLsizei stride = sizeof(ImDrawVert);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, (const void*)offsetof(ImDrawVert, pos));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, (const void*)offsetof(ImDrawVert, uv));
    glEnableVertexAttribArray(2);
    // Colours are four bytes, normalised on the way in, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          (const void*)offsetof(ImDrawVert, col));
    glBindVertexArray(0);
    return true;
}

void ImGuiRenderer::Render(const ImDrawData* data) {
    if (!data || !_program.IsValid()) return;
    // Display size is in ImGui's units and the scale turns it into pixels: 800 x 600 at scale 2
    // gives 1600 x 1200. An empty display draws nothing.
    const int width = int(data->DisplaySize.x * data->FramebufferScale.x);
    const int height = int(data->DisplaySize.y * data->FramebufferScale.y);
    if (width <= 0 || height <= 0) return;
    glEnable(GL_BLEND);
    glBlendEquation(GL_FUNC_ADD);
    // Colours are not premultiplied, so alpha weighs them here. Alpha itself adds up as coverage:
    // 0.5 over 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDisable(GL_CULL_FACE);
    glDisable(GL_DEPTH_TEST);
    glEnable(GL_SCISSOR_TEST);
    glViewport(0, 0, width, height);
    const float l = data->DisplayPos.x, r = l + data->DisplaySize.x;
    const float t = data->DisplayPos.y, b = t + data->DisplaySize.y;
    // Column by column, an orthographic projection with y pointing down. With the display at 0 and
    // 600 high, y = 0 maps to 1 (the top) and y = 600 to -2 + 1 = -1.
    const float projection[16] = {2 / (r - l), 0, 0, 0,  0, 2 / (t - b),       0,
                                  0,           0, 0, -1, 0, (r + l) / (l - r), (t + b) / (b - t),
                                  0,           1};
    _program.Use();
    glUniformMatrix4fv(_program.Uniform("uProjection"), 1, GL_FALSE, projection);
    glUniform1i(_program.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(_vao);
    const ImVec2 scale = data->FramebufferScale;
    for (int n = 0; n < data->CmdListsCount; ++n) {
        const ImDrawList* list = data->CmdLists[n];
        // The vertex array does not remember the current GL_ARRAY_BUFFER binding, so it is set
        // before the upload; the index upload lands in the buffer the array holds. New storage for
        // each list leaves draws already issued with their own data.
        glBindBuffer(GL_ARRAY_BUFFER, _vertices);
        glBufferData(GL_ARRAY_BUFFER, GLsizeiptr(list->VtxBuffer.Size * int(sizeof(ImDrawVert))),
                     list->VtxBuffer.Data, GL_STREAM_DRAW);
        glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                     GLsizeiptr(list->IdxBuffer.Size * int(sizeof(ImDrawIdx))),
                     list->IdxBuffer.Data, GL_STREAM_DRAW);
        for (const ImDrawCmd& cmd : list->CmdBuffer) {
            if (cmd.UserCallback) {
                cmd.UserCallback(list, &cmd);
                continue;
            }
            // Clip rectangles share the vertices' coordinate space: the display origin comes off
            // first, then the scale gives pixels.
            const float x0 = (cmd.ClipRect.x - l) * scale.x, y0 = (cmd.ClipRect.y - t) * scale.y;
            const float x1 = (cmd.ClipRect.z - l) * scale.x, y1 = (cmd.ClipRect.w - t) * scale.y;
            if (x1 <= x0 || y1 <= y0) continue;
            // GL measures the scissor from the bottom, ImGui from the top: in a 1200 pixel high
            // frame a clip ending at y1 = 300 starts at 900.
            glScissor(int(x0), int(float(height) - y1), int(x1 - x0), int(y1 - y0));
            glBindTexture(GL_TEXTURE_2D, GLuint(reinterpret_cast<std::uintptr_t>(cmd.GetTexID())));
            const GLenum type = sizeof(ImDrawIdx) == 2 ? GL_UNSIGNED_SHORT : GL_UNSIGNED_INT;
            // The offset counts indices while GL wants bytes: 300 two-byte indices in is byte 600.
            glDrawElements(GL_TRIANGLES, GLsizei(cmd.ElemCount), type,
                           (const void*)(std::uintptr_t(cmd.IdxOffset) * sizeof(ImDrawIdx)));
        }
    }
    // Unbound so that a later index buffer binding does not change this vertex array.
    glBindVertexArray(0);
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    glUseProgram(0);
}

}  // namespace zorvik
