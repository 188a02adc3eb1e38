#pragma once
// Draws the UI's draw lists with GLES 3.0 over whatever the 3D renderer left on the screen: one
// program for sprites, distance-field text (outline, soft shadow), procedural rounded shapes and
// the shine band, premultiplied alpha blending, one draw per clip rectangle. Textures are uploaded
// on first use and again when their version changes. Needs a current context; the UI logic that
// builds the lists does not.

#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/gl.h"
#include "engine/render/gl_program.h"
#include "engine/render/ui_draw_list.h"

namespace zorvik {

class CanvasRenderer {
public:
    CanvasRenderer() = default;
    ~CanvasRenderer();
    CanvasRenderer(const CanvasRenderer&) = delete;
    CanvasRenderer& operator=(const CanvasRenderer&) = delete;

    // Compiles the program and makes the buffers; false with the reason when the context cannot.
    bool Initialize(std::string* error = nullptr);
    bool IsInitialized() const { return _program.IsValid(); }

    // Draws `list` onto the bound framebuffer of `width` x `height` pixels and leaves the GL state
    // at its defaults (no blending or scissor, nothing bound). The vertices and indices on the GPU
    // are kept from one draw to the next: a list of a known version sends only what changed since
    // the version drawn last (a still UI over a moving scene sends nothing, a moving label its own
    // quads); version 0 is sent whole.
    void Draw(const UiDrawList& list, int width, int height);
    // Bytes of vertices and indices the last draw sent.
    std::size_t LastBytesSent() const { return _bytesSent; }
    int LastDrawCalls() const { return _drawCalls; }
    // Sends a texture made of ready levels (the sprite atlas) ahead of the first draw that needs
    // it, about `bytes` of its rows a call, so that no frame stalls on sending all of it; the first
    // call only makes its storage. A draw that needs it earlier sends the rest at once. True once
    // it is all there. Its levels finer than `firstLevel` stay out (the screen's guess) until a
    // draw samples them: that draw sends the texture again from the finest level it reaches.
    bool UploadAhead(const UiTexture& texture, std::size_t bytes, int firstLevel = 0);
    // Bytes of the textures uploaded so far (all their mip levels).
    std::size_t TextureBytes() const;
    // Clears the bound framebuffer: for screens drawn by the UI alone.
    static void Clear(const Rgba& color);
    // The bound framebuffer's pixels, RGBA, rows from the bottom, so (x, y) screen points index it
    // directly; tests and tools look at what was drawn with it.
    static std::vector<std::uint8_t> ReadPixels(int width, int height);

private:
    struct GpuTexture {
        GLuint id = 0;
        unsigned long long version = 0;
        int width = 0, height = 0;
        std::size_t bytes = 0;
        // Storage made at once and filled a part at a time (UploadAhead): cannot be remade in
        // place, so a whole upload takes a new texture.
        bool immutable = false;
        // Of ready-made levels, the one sent as the full size: the finer ones are left out.
        int firstLevel = 0;
        // While partly sent: the levels still mapped and where the next row to send is.
        UiTexture::Levels sending;
        std::size_t sendingLevel = 0;
        int sendingRow = 0;
        bool IsPartial() const { return !sending.levels.empty(); }
    };
    GLuint Texture(const UiTexture* texture);
    void Upload(const UiTexture& texture, GpuTexture& gpu);
    void UploadWhole(const UiTexture& texture, GpuTexture& gpu);
    static void SendRows(const UiTexture& texture, GpuTexture& gpu, std::size_t bytes);
    static void UploadRegion(const UiTexture& texture, const UiTexture::Region& region);
    static void DropFinerLevels(UiTexture::Levels& made, int firstLevel);
    void SendFinerLevelsDrawn(const UiDrawList& list);
    void DrawIndices(std::uint32_t first, std::uint32_t count);
    void SendList(const UiDrawList& list);

    GlProgram _program;
    GLuint _vao = 0, _vertexBuffer = 0, _indexBuffer = 0, _white = 0;
    std::unordered_map<const UiTexture*, GpuTexture> _textures;
    int _drawCalls = 0;
    // The version of the list on the GPU (0: none) and the storage the buffers have.
    unsigned long long _sentVersion = 0;
    std::size_t _vertexStorage = 0, _indexStorage = 0;
    std::size_t _bytesSent = 0;
};

}  // namespace zorvik
