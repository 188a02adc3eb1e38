#pragma once
// Draws Dear ImGui's output with GLES3, on top of whatever the frame holds. Written here rather
// than taken from the packaged backend, which loads the desktop GL library through a loader of its
// own; this one uses the same GLES3 calls as the rest of the renderer, so it runs in WebGL 2 too.

#include "engine/render/gl.h"
#include "engine/render/gl_program.h"

struct ImDrawData;

namespace zorvik {

class ImGuiRenderer {
public:
    ImGuiRenderer() = default;
    ~ImGuiRenderer();
    ImGuiRenderer(const ImGuiRenderer&) = delete;
    ImGuiRenderer& operator=(const ImGuiRenderer&) = delete;

    // Builds the program and uploads the current ImGui context's font atlas.
    bool Initialize(std::string* error = nullptr);
    void Render(const ImDrawData* data);

private:
    GlProgram _program;
    GLuint _font = 0, _vao = 0, _vertices = 0, _indices = 0;
};

}  // namespace zorvik
