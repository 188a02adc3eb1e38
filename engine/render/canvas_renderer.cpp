/*
 * Draws a UI draw list with OpenGL ES 3, using one shader program, one vertex and one index
 * buffer, and a cache of GL textures keyed by UiTexture pointer. Draw sets the blend state, lets
 * SendList bring the buffers up to date, then walks the commands and gets their textures from
 * Texture, which uploads what is out of date. Buffers and textures remember the version they hold,
 * so that little is sent again. UploadAhead can spread a large texture over several frames before
 * it is needed. Initialize must succeed first, with a GL context current.
 */
#include "engine/render/canvas_renderer.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "engine/core/heap.h"
#include "engine/core/log.h"
#include "engine/render/gl_upload.h"
#include "engine/render/ui_texture_detail.h"

namespace zorvik {

namespace {

// Positions are pixels from the bottom left: on an 800 wide screen x = 400 maps to clip 0. The
// mode travels as a float attribute, so 0.5 is added before truncating to make it round; `flat`
// keeps it from being interpolated.
const char* kVertexShader = R"(#version 300 es
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
layout(location = 3) in vec4 aColor2;
layout(location = 4) in vec4 aA;
layout(location = 5) in vec4 aB;
layout(location = 6) in float aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec4 vColor;
out vec4 vColor2;
out vec4 vA;
out vec4 vB;
flat out int vMode;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vColor = aColor;
    vColor2 = aColor2;
    vA = aA;
    vB = aB;
    vMode = int(aMode + 0.5);
}
)";

// Each vertex's mode picks the branch, so shapes, sprites and text can share one draw call. Output
// is premultiplied to match Draw's blend function. In the glyph atlas 128 is the edge and 16 steps
// make one baked pixel, so 144 lies one pixel inside. In the last branch the band's centre runs
// from -width to 1 + width as vB.x goes from 0 to 1: at width 0.2 that is -0.2 to 1.2, so the band
// is out of sight at both ends.
const char* kFragmentShader = R"(#version 300 es
precision highp float;
uniform sampler2D uSprite;
uniform sampler2D uGlyphs;
in vec2 vUv;
in vec4 vColor;
in vec4 vColor2;
in vec4 vA;
in vec4 vB;
flat in int vMode;
out vec4 outColor;

vec4 Premultiplied(vec4 c) { return vec4(c.rgb * c.a, c.a); }

// Baked pixels from the glyph's edge, positive inside.
float GlyphDistance(vec2 uv) { return (texture(uGlyphs, uv).r * 255.0 - 128.0) / 16.0; }

// Signed distance to a rounded box of half size h and corner radius r (negative inside).
float RoundedBox(vec2 p, vec2 h, float r) {
    r = min(r, min(h.x, h.y));
    vec2 q = abs(p) - h + r;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    if (vMode == 0) {
        outColor = Premultiplied(vColor);
    } else if (vMode == 1) {
        outColor = texture(uSprite, vUv) * Premultiplied(vColor);
    } else if (vMode == 2) {
        // Four samples across the pixel keep thin strokes of small text from dropping out.
        vec2 dx = dFdx(vUv) * 0.25;
        vec2 dy = dFdy(vUv) * 0.25;
        float fill = 0.0;
        float outer = 0.0;
        for (int i = 0; i < 4; ++i) {
            vec2 offset = (i == 0 ? -dx - dy : i == 1 ? dx - dy : i == 2 ? -dx + dy : dx + dy);
            float d = GlyphDistance(vUv + offset);
            float w = max(fwidth(d) * 0.5, 0.001) + vA.y;
            fill += smoothstep(-w, w, d);
            outer += smoothstep(-w, w, d + vA.x);
        }
        fill *= 0.25;
        outer *= 0.25;
        outColor = mix(Premultiplied(vColor2), Premultiplied(vColor), fill / max(outer, 1e-4)) * outer;
    } else if (vMode == 3) {
        float px = max(vB.z, 1e-4);
        float dist = RoundedBox(vA.xy, vA.zw, vB.x);
        float alpha = clamp(0.5 - dist / px, 0.0, 1.0);
        vec4 c = Premultiplied(vColor);
        if (vB.y > 0.0) {
            float inner = clamp(0.5 - (dist + vB.y) / px, 0.0, 1.0);
            c = mix(Premultiplied(vColor2), c, inner);
        }
        outColor = c * alpha;
    } else {
        vec4 t = texture(uSprite, vUv) * Premultiplied(vColor);
        float along = (vA.x + (1.0 - vA.y)) * 0.5;
        float width = max(vB.y, 0.001);
        float centre = vB.x * (1.0 + 2.0 * width) - width;
        float band = 1.0 - smoothstep(0.0, width, abs(along - centre));
        outColor = t + vec4(vColor2.rgb * vColor2.a, 0.0) * band * vB.z * t.a;
    }
}
)";

}  // namespace

CanvasRenderer::~CanvasRenderer() {
    // Deleting GL names needs the context they were made in to be current still, so the renderer
    // must go before its context does.
    if (!IsInitialized()) return;
    for (auto& [texture, gpu] : _textures) glDeleteTextures(1, &gpu.id);
    glDeleteTextures(1, &_white);
    glDeleteBuffers(1, &_vertexBuffer);
    glDeleteBuffers(1, &_indexBuffer);
    glDeleteVertexArrays(1, &_vao);
}

bool CanvasRenderer::Initialize(std::string* error) {
    if (IsInitialized()) return true;
    // Built before any GL object is generated, so a failed build returns with no buffers or
    // textures to clean up.
    if (!_program.Build("ui", kVertexShader, kFragmentShader, error)) return false;
    glGenVertexArrays(1, &_vao);
    glGenBuffers(1, &_vertexBuffer);
    glGenBuffers(1, &_indexBuffer);
    // The vertex array records the index buffer binding and the attribute pointers, so it has to
    // be bound before both. It is also unbound first at the end.
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, _indexBuffer);
    const GLsizei stride = sizeof(UiVertex);
    auto floats = [&](GLuint location, GLint count, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, count, GL_FLOAT, GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    // Normalised bytes: a colour channel of 255 reaches the shader as 1.0, at a quarter of the
    // size of floats.
    auto bytes = [&](GLuint location, std::size_t offset) {
        glEnableVertexAttribArray(location);
        glVertexAttribPointer(location, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    floats(0, 2, offsetof(UiVertex, position));
    floats(1, 2, offsetof(UiVertex, uv));
    bytes(2, offsetof(UiVertex, color));
    bytes(3, offsetof(UiVertex, color2));
    floats(4, 4, offsetof(UiVertex, a));
    floats(5, 4, offsetof(UiVertex, b));
    floats(6, 1, offsetof(UiVertex, mode));
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);

    // Stands in wherever a command has no texture. Sampling it gives 1 in each channel, so a
    // sprite drawn with it shows its plain vertex colour.
    const unsigned char white[4] = {255, 255, 255, 255};
    glGenTextures(1, &_white);
    glBindTexture(GL_TEXTURE_2D, _white);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    glBindTexture(GL_TEXTURE_2D, 0);
    return true;
}

// Patches rectangles when the GL copy has the right size and is no older than the last whole
// change. Textures with a `levels` function go whole, since their pixels come from that call and
// not from `pixels`.
void CanvasRenderer::Upload(const UiTexture& texture, GpuTexture& gpu) {
    const bool whole = gpu.id == 0 || gpu.width != texture.width || gpu.height != texture.height ||
                       gpu.version < texture.wholeVersion || texture.levels;
    if (whole) {
        UploadWhole(texture, gpu);
    } else {
        // Only what changed since our copy: a new glyph costs its own rectangle, not the atlas.
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        // With our copy at version 5 and changes at 4, 6 and 7, the last two are sent.
        for (const UiTexture::Region& region : texture.changes)
            if (region.version > gpu.version) UploadRegion(texture, region);
        if (texture.mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    }
    gpu.version = texture.version;
}

// Expects the texture to be bound already. The row length and skips let GL pick the rectangle out
// of the full image without a copy: in a 1024 wide atlas, x = 10 and y = 20 start reading at pixel
// 20 * 1024 + 10.
void CanvasRenderer::UploadRegion(const UiTexture& texture, const UiTexture::Region& region) {
    const bool rgba = texture.format == UiTexture::Format::Rgba8;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glPixelStorei(GL_UNPACK_ROW_LENGTH, texture.width);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, region.x);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, region.y);
    glTexSubImage2D(GL_TEXTURE_2D, 0, region.x, region.y, region.width, region.height,
                    rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, texture.pixels.data());
    // Unpack settings are global to the context; left set, they would skew the next upload of
    // another image.
    glPixelStorei(GL_UNPACK_ROW_LENGTH, 0);
    glPixelStorei(GL_UNPACK_SKIP_PIXELS, 0);
    glPixelStorei(GL_UNPACK_SKIP_ROWS, 0);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
}

void CanvasRenderer::UploadWhole(const UiTexture& texture, GpuTexture& gpu) {
    // Storage made by glTexStorage2D cannot be redefined with glTexImage2D, so a new texture name
    // is needed. Resetting the record also drops rows still waiting to be sent; the chosen first
    // level is carried over, or the finer levels would come back.
    if (gpu.immutable) {
        glDeleteTextures(1, &gpu.id);
        const int firstLevel = gpu.firstLevel;
        gpu = {};
        gpu.firstLevel = firstLevel;
    }
    if (gpu.id == 0) glGenTextures(1, &gpu.id);
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    // Rows are tightly packed. With GL's default alignment of 4, a one-byte format 5 pixels wide
    // would be read as 8 bytes a row.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    const bool rgba = texture.format == UiTexture::Format::Rgba8;
    const GLenum internal = rgba ? GL_RGBA8 : GL_R8;
    const GLenum format = rgba ? GL_RGBA : GL_RED;
    gpu.width = texture.width;
    gpu.height = texture.height;
    gpu.bytes = 0;
    bool mipmapped = false;
    if (texture.levels) {
        // Made ahead, every level of it: nothing to decode or filter here, and nothing kept.
        UiTexture::Levels made = texture.levels();
        DropFinerLevels(made, gpu.firstLevel);
        for (std::size_t i = 0; i < made.levels.size(); ++i) {
            const UiTexture::Level& level = made.levels[i];
            glTexImage2D(GL_TEXTURE_2D, GLint(i), internal, level.width, level.height, 0, format,
                         GL_UNSIGNED_BYTE, level.pixels);
            gpu.bytes +=
                std::size_t(level.width) * std::size_t(level.height) * texture.BytesPerPixel();
        }
        mipmapped = made.levels.size() > 1;
        // The chain may stop before 1 x 1. Without this limit GL would count the texture as
        // incomplete when a mipmap filter is used.
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL,
                        made.levels.empty() ? 0 : GLint(made.levels.size()) - 1);
        if (made.levels.empty()) {
            // Unreadable after all: a transparent texel, so images draw as plain shapes.
            const std::uint8_t clear[4] = {0, 0, 0, 0};
            glTexImage2D(GL_TEXTURE_2D, 0, internal, 1, 1, 0, format, GL_UNSIGNED_BYTE, clear);
        }
    } else {
        glTexImage2D(GL_TEXTURE_2D, 0, internal, texture.width, texture.height, 0, format,
                     GL_UNSIGNED_BYTE, texture.pixels.data());
        gpu.bytes = texture.pixels.size();
        if (texture.mipmaps) {
            glGenerateMipmap(GL_TEXTURE_2D);
            // Each mip level has a quarter of the pixels of the one before, and 1/4 + 1/16 + ...
            // adds up to 1/3: 3000 bytes count as 4000.
            gpu.bytes += gpu.bytes / 3;
            mipmapped = true;
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                    mipmapped ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

std::size_t CanvasRenderer::TextureBytes() const {
    std::size_t total = 0;
    // A texture still being sent ahead counts in full, because UploadAhead sets its bytes when it
    // creates the storage.
    for (const auto& [texture, gpu] : _textures) total += gpu.bytes;
    return total;
}

// Returns the GL name to draw with, bringing the copy up to date first. An upload changes the
// binding of the active texture unit, so the caller binds the result afterwards, as Draw does.
GLuint CanvasRenderer::Texture(const UiTexture* texture) {
    if (!texture || texture->IsEmpty()) return _white;
    GpuTexture& gpu = _textures[texture];
    if (gpu.IsPartial() && gpu.version == texture->version) {
        // Needed before it was all sent ahead: the rest now.
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        SendRows(*texture, gpu, SIZE_MAX);
    }
    // A partial copy of an older version skips the step above and lands here; the whole upload
    // then replaces it.
    if (gpu.id == 0 || gpu.version != texture->version) Upload(*texture, gpu);
    return gpu.id;
}

// Removes levels from the fine end, so the first one kept becomes GL's level 0. Of 11 levels, a
// firstLevel of 2 leaves 9, and one of 20 still leaves 1. An empty set stays empty.
void CanvasRenderer::DropFinerLevels(UiTexture::Levels& made, int firstLevel) {
    // At least the coarsest level stays; the pages of those left out are never read.
    const std::size_t drop = std::min<std::size_t>(
        std::size_t(std::max(firstLevel, 0)), made.levels.empty() ? 0 : made.levels.size() - 1);
    made.levels.erase(made.levels.begin(), made.levels.begin() + std::ptrdiff_t(drop));
}

void CanvasRenderer::SendFinerLevelsDrawn(const UiDrawList& list) {
    const UiTexture* checked = nullptr;
    for (const UiDrawCommand& command : list.commands) {
        const UiTexture* texture = command.spriteTexture;
        // Neighbouring commands often share a texture, and FinestLevelSampled takes the whole
        // list, so a repeat of the last one checked is skipped.
        if (!texture || texture == checked || !texture->levels) continue;
        checked = texture;
        const auto found = _textures.find(texture);
        if (found == _textures.end() || found->second.firstLevel == 0) continue;
        GpuTexture& gpu = found->second;
        const int needed = ui_texture_detail::FinestLevelSampled(list, *texture);
        if (needed >= gpu.firstLevel) continue;
        // Before this draw, so that no frame shows it coarser than its finest level would.
        Log::Info("UI texture ", texture->width, " x ", texture->height,
                  ": a draw reaches mip level ", needed, ", sent again from there");
        gpu.firstLevel = needed;
        gpu.sending = {};
        // Makes the cached version differ from the texture's, so Texture uploads it again later in
        // the same Draw. This relies on the texture's own version not being 0.
        gpu.version = 0;
    }
}

// Meant to be called again, frame after frame, until it returns true, which means nothing is left
// to send. For a texture made of levels, the first call creates the storage and returns false;
// later calls send about `bytes` each.
bool CanvasRenderer::UploadAhead(const UiTexture& texture, std::size_t bytes, int firstLevel) {
    if (!IsInitialized() || texture.IsEmpty()) return true;
    const bool first = _textures.find(&texture) == _textures.end();
    GpuTexture& gpu = _textures[&texture];
    // Taken when the texture is first seen. Later calls keep the stored level, which
    // SendFinerLevelsDrawn may have lowered since; taking the argument again would undo that.
    if (first) gpu.firstLevel = firstLevel;
    if (gpu.id != 0 && gpu.version == texture.version && !gpu.IsPartial()) return true;
    if (!texture.levels) {
        Upload(texture, gpu);  // already in memory: nothing to spread
        glBindTexture(GL_TEXTURE_2D, 0);
        return true;
    }
    // Also reached when the texture changed halfway through: the rows sent so far belong to the
    // old version, so sending starts over with fresh storage.
    if (!gpu.IsPartial() || gpu.version != texture.version) {
        UiTexture::Levels made = texture.levels();
        DropFinerLevels(made, gpu.firstLevel);
        if (made.levels.empty()) {
            Upload(texture, gpu);  // unreadable: the whole-upload path says so and draws plain
            glBindTexture(GL_TEXTURE_2D, 0);
            return true;
        }
        if (gpu.id != 0) glDeleteTextures(1, &gpu.id);
        glGenTextures(1, &gpu.id);
        glBindTexture(GL_TEXTURE_2D, gpu.id);
        const bool rgba = texture.format == UiTexture::Format::Rgba8;
        glTexStorage2D(GL_TEXTURE_2D, GLsizei(made.levels.size()), rgba ? GL_RGBA8 : GL_R8,
                       made.levels[0].width, made.levels[0].height);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER,
                        made.levels.size() > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        gpu.immutable = true;
        gpu.width = texture.width;
        gpu.height = texture.height;
        // The version is recorded before any row has arrived. Until the rows are in, IsPartial is
        // what tells this copy from a finished one, and Texture checks both.
        gpu.version = texture.version;
        gpu.bytes = 0;
        for (const UiTexture::Level& level : made.levels)
            gpu.bytes +=
                std::size_t(level.width) * std::size_t(level.height) * texture.BytesPerPixel();
        // The record holds on to the levels because SendRows reads through their pixel pointers in
        // later frames.
        gpu.sending = std::move(made);
        gpu.sendingLevel = 0;
        gpu.sendingRow = 0;
        // The rows follow from the next frame on. A software renderer clears the new storage
        // (22 MB for the sprite atlas); sent to the driver's thread now, that happens there,
        // while the first rows, in the same frame, would have made this thread wait and clear it.
        glBindTexture(GL_TEXTURE_2D, 0);
        glFlush();
        return false;
    }
    glBindTexture(GL_TEXTURE_2D, gpu.id);
    SendRows(texture, gpu, bytes);
    glBindTexture(GL_TEXTURE_2D, 0);
    return !gpu.IsPartial();
}

// Continues from the stored level and row, with the texture already bound. The budget can be
// passed by less than a row: at 4096 bytes a row and a budget of 10000, two rows go first, the
// 1808 left round up to one more, and 12288 are sent.
void CanvasRenderer::SendRows(const UiTexture& texture, GpuTexture& gpu, std::size_t bytes) {
    const bool rgba = texture.format == UiTexture::Format::Rgba8;
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    std::size_t sent = 0;
    while (gpu.sendingLevel < gpu.sending.levels.size() && sent < bytes) {
        const UiTexture::Level& level = gpu.sending.levels[gpu.sendingLevel];
        const std::size_t rowBytes = std::size_t(level.width) * texture.BytesPerPixel();
        const int left = level.height - gpu.sendingRow;
        // At least one row a call, so that a small budget still gets there.
        const int rows =
            std::clamp(int(std::min<std::size_t>(
                           (bytes - sent) / std::max<std::size_t>(rowBytes, 1), std::size_t(left))),
                       1, std::max(left, 1));
        if (left > 0) {
            const std::uint8_t* from = level.pixels + std::size_t(gpu.sendingRow) * rowBytes;
            glTexSubImage2D(GL_TEXTURE_2D, GLint(gpu.sendingLevel), 0, gpu.sendingRow, level.width,
                            rows, rgba ? GL_RGBA : GL_RED, GL_UNSIGNED_BYTE, from);
            // GL has read client memory by the time glTexSubImage2D returns, so the source can be
            // told that these bytes are done with.
            if (gpu.sending.sent) gpu.sending.sent(from, std::size_t(rows) * rowBytes);
        }
        // A level of height 0 still counts one row here, which moves the loop on to the next level
        // instead of spinning.
        sent += std::size_t(rows) * rowBytes;
        gpu.sendingRow += rows;
        if (gpu.sendingRow >= level.height) {
            ++gpu.sendingLevel;
            gpu.sendingRow = 0;
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    if (gpu.sendingLevel >= gpu.sending.levels.size()) {
        gpu.sending = {};  // unmapped now
        // What loading left free (the driver's compile work among it) goes back to the system.
        heap::ReturnFreePages();
    }
}

void CanvasRenderer::Clear(const Rgba& color) {
    glClearColor(color.r, color.g, color.b, color.a);
    glClear(GL_COLOR_BUFFER_BIT);
}

// Rows come bottom first, as GL stores them, four bytes a pixel. A zero or negative size gives an
// empty result without calling GL.
std::vector<std::uint8_t> CanvasRenderer::ReadPixels(int width, int height) {
    std::vector<std::uint8_t> pixels(std::size_t(width > 0 ? width : 0) *
                                     std::size_t(height > 0 ? height : 0) * 4);
    if (pixels.empty()) return pixels;
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    return pixels;
}

void CanvasRenderer::DrawIndices(std::uint32_t first, std::uint32_t count) {
    // With an index buffer bound, the pointer argument is a byte offset into it: first = 6 means
    // byte 24.
    glDrawElements(GL_TRIANGLES, GLsizei(count), GL_UNSIGNED_INT,
                   reinterpret_cast<const void*>(std::size_t(first) * sizeof(std::uint32_t)));
    ++_drawCalls;
}

// Brings both buffers up to the list's version; Draw must have bound the vertex array and vertex
// buffer. Everything goes again when the list carries no version, nothing was sent before, our
// copy predates the last whole change, or the data outgrew its storage. A list that shrank keeps
// the larger storage.
void CanvasRenderer::SendList(const UiDrawList& list) {
    // Binding the vertex array bound the index buffer with it.
    const std::size_t vertexBytes = list.vertices.size() * sizeof(UiVertex);
    const std::size_t indexBytes = list.indices.size() * sizeof(std::uint32_t);
    const bool whole = list.version == 0 || _sentVersion == 0 || _sentVersion < list.wholeVersion ||
                       vertexBytes > _vertexStorage || indexBytes > _indexStorage;
    // An unchanged list samples the same mip levels as last time, so the check is skipped for it.
    if (whole || _sentVersion != list.version) SendFinerLevelsDrawn(list);
    if (whole) {
        SendBufferData(GL_ARRAY_BUFFER, list.vertices.data(), vertexBytes, GL_DYNAMIC_DRAW);
        SendBufferData(GL_ELEMENT_ARRAY_BUFFER, list.indices.data(), indexBytes, GL_DYNAMIC_DRAW);
        _vertexStorage = vertexBytes;
        _indexStorage = indexBytes;
        _bytesSent = vertexBytes + indexBytes;
    } else if (_sentVersion != list.version) {
        for (const UiDrawList::Stretch& stretch : list.changes) {
            if (stretch.version <= _sentVersion) continue;
            if (stretch.indices) {
                // The list may have become shorter since the stretch was noted. For first 90 and
                // count 20, a size of 100 sends 90 to 99, and a size of 80 sends nothing.
                const std::size_t end =
                    std::min<std::size_t>(stretch.first + stretch.count, list.indices.size());
                if (end <= stretch.first) continue;
                SendBufferSubData(GL_ELEMENT_ARRAY_BUFFER, stretch.first * sizeof(std::uint32_t),
                                  list.indices.data() + stretch.first,
                                  (end - stretch.first) * sizeof(std::uint32_t));
                _bytesSent += (end - stretch.first) * sizeof(std::uint32_t);
            } else {
                const std::size_t end =
                    std::min<std::size_t>(stretch.first + stretch.count, list.vertices.size());
                if (end <= stretch.first) continue;
                SendBufferSubData(GL_ARRAY_BUFFER, stretch.first * sizeof(UiVertex),
                                  list.vertices.data() + stretch.first,
                                  (end - stretch.first) * sizeof(UiVertex));
                _bytesSent += (end - stretch.first) * sizeof(UiVertex);
            }
        }
    }
    _sentVersion = list.version;
}

void CanvasRenderer::Draw(const UiDrawList& list, int width, int height) {
    // Reset ahead of the early return, so a frame with nothing to draw reports zero calls and
    // bytes.
    _drawCalls = 0;
    _bytesSent = 0;
    if (!IsInitialized() || list.IsEmpty() || width <= 0 || height <= 0) return;
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Source colours are already multiplied by their alpha, hence GL_ONE; GL_SRC_ALPHA would
    // multiply twice and darken soft edges.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    _program.Use();
    glUniform2f(_program.Uniform("uScreen"), float(width), float(height));
    glUniform1i(_program.Uniform("uSprite"), 0);
    glUniform1i(_program.Uniform("uGlyphs"), 1);
    glBindVertexArray(_vao);
    glBindBuffer(GL_ARRAY_BUFFER, _vertexBuffer);
    SendList(list);
    // Under an opaque picture of the whole screen nothing shows: drawing starts at it.
    const std::uint32_t from = list.coverIndexCount > 0 ? list.coverFirstIndex : 0;
    for (const UiDrawCommand& command : list.commands) {
        const std::uint32_t end = command.firstIndex + command.indexCount;
        if (command.indexCount == 0 || end <= from) continue;
        if (command.clip.enabled) {
            // An empty clip hides the whole command, and glScissor raises an error for negative
            // sizes.
            if (command.clip.width <= 0 || command.clip.height <= 0) continue;
            glEnable(GL_SCISSOR_TEST);
            glScissor(command.clip.x, command.clip.y, command.clip.width, command.clip.height);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, Texture(command.spriteTexture));
        glActiveTexture(GL_TEXTURE1);
        glBindTexture(GL_TEXTURE_2D, Texture(command.glyphTexture));
        // A command that begins before the cover is entered partway. With the cover at index 600,
        // 6 indices long, a command spanning 300 to 900 draws 600 to 605 unblended and then 606 to
        // 899 blended.
        std::uint32_t first = std::max(command.firstIndex, from);
        if (list.coverIndexCount > 0 && first == list.coverFirstIndex) {
            // Written, not blended: a software renderer then never reads what was there before.
            glDisable(GL_BLEND);
            DrawIndices(first, list.coverIndexCount);
            glEnable(GL_BLEND);
            first += list.coverIndexCount;
        }
        if (end > first) DrawIndices(first, end - first);
    }
    // glClear obeys the scissor test, so leaving it on would confine the next Clear to the last
    // clip rectangle.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_BLEND);
    // Unit 1 may still be active from the loop, so it is released first; unit 0 is then left
    // active, which the uploads and other GL code can expect.
    glBindTexture(GL_TEXTURE_2D, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, 0);
    glBindVertexArray(0);
    glBindBuffer(GL_ARRAY_BUFFER, 0);
    glUseProgram(0);
    // The UI is the frame's last picture: sent to a driver that runs on a thread of its own now,
    // not left queued here for the next frame's first question to the driver, which would make
    // this thread draw it (and compile what it needs) itself.
    glFlush();
}

}  // namespace zorvik
