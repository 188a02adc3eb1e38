#pragma once
// The renderer's own framebuffers, shared by its drawing and its warm-up.

#include "engine/render/gl.h"
#include "engine/render/renderer.h"

namespace zorvik {

// The multisampled target. It resolves straight into the window's framebuffer when it can be
// made in that framebuffer's own pixel format (a multisampled blit may not change the format, and
// the window system chose it); otherwise through a plain target of its own format.
struct Renderer::Target {
    int width = 0, height = 0, samples = 0;
    unsigned expensiveChanges = 0;
    GLuint fbo = 0, color = 0, depth = 0;
    GLuint resolveFbo = 0, resolveColor = 0;  // only when the window's format cannot be matched
    bool direct = false;
    bool checked = false;  // the first direct resolve was seen to work
    void Release() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (resolveFbo) glDeleteFramebuffers(1, &resolveFbo);
        const GLuint buffers[3] = {color, depth, resolveColor};
        for (GLuint buffer : buffers)
            if (buffer) glDeleteRenderbuffers(1, &buffer);
        fbo = color = depth = resolveFbo = resolveColor = 0;
        samples = 0;
        direct = false;
    }
    ~Target() { Release(); }
};

struct Renderer::Shadow {
    int size = 0;
    bool linear = false;
    GLuint fbo = 0, depth = 0;
    Mat4 viewProj{1.0f};
    int mode = 0;  // 0 none, 1 hard, 2 soft
    ~Shadow() {
        if (fbo) glDeleteFramebuffers(1, &fbo);
        if (depth) glDeleteTextures(1, &depth);
    }
};

}  // namespace zorvik
