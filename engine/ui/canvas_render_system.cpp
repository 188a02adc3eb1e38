#include "engine/ui/canvas_render_system.h"

#include <algorithm>

#include <cmath>
#include <cstring>

#include "engine/core/frame_demand.h"
#include "engine/core/log.h"
#include "engine/core/redraw.h"
#include "engine/core/scene.h"
#include "engine/core/screen.h"
#include "engine/render/canvas_renderer.h"
#include "engine/render/renderer.h"
#include "engine/render/ui_texture_detail.h"
#include "engine/ui/canvas_update_system.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_walk.h"

namespace zorvik {

namespace {

UiClip ToClip(const UiNodeState& state) {
    UiClip clip;
    if (!state.clipped) return clip;
    clip.enabled = true;
    const int x0 = int(std::floor(state.clip.x)), y0 = int(std::floor(state.clip.y));
    const int x1 = int(std::ceil(state.clip.x + state.clip.width));
    const int y1 = int(std::ceil(state.clip.y + state.clip.height));
    clip.x = x0 < 0 ? 0 : x0;
    clip.y = y0 < 0 ? 0 : y0;
    clip.width = x1 - clip.x > 0 ? x1 - clip.x : 0;
    clip.height = y1 - clip.y > 0 ? y1 - clip.y : 0;
    return clip;
}

bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height &&
           b.y <= a.y + a.height;
}

Rgba Multiply(const Rgba& c, const Rgba& tint, float alpha) {
    return {c.r * tint.r, c.g * tint.g, c.b * tint.b, c.a * tint.a * alpha};
}

// Mixes whole words; the list is hashed every frame, so bytewise would cost too much.
unsigned long long Hash(const void* data, std::size_t size, unsigned long long hash) {
    const auto* bytes = static_cast<const unsigned char*>(data);
    std::size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        unsigned long long word;
        std::memcpy(&word, bytes + i, 8);
        hash = (hash ^ word) * 0x100000001b3ull;
        hash ^= hash >> 29;
    }
    for (; i < size; ++i) hash = (hash ^ bytes[i]) * 0x100000001b3ull;
    return hash;
}

}  // namespace

CanvasRenderSystem::CanvasRenderSystem() = default;
CanvasRenderSystem::~CanvasRenderSystem() = default;

bool CanvasRenderSystem::EnableGpu(std::string* error) {
    if (_renderer) return true;
    auto renderer = std::make_unique<CanvasRenderer>();
    std::string reason;
    if (!renderer->Initialize(&reason)) {
        if (!_gpuFailed) Log::Error("UI drawing unavailable: ", reason);
        _gpuFailed = true;
        if (error) *error = reason;
        return false;
    }
    _renderer = std::move(renderer);
    return true;
}

std::size_t CanvasRenderSystem::TextureBytes() const {
    return _renderer ? _renderer->TextureBytes() : 0;
}

int CanvasRenderSystem::LastDrawCalls() const {
    return _renderer ? _renderer->LastDrawCalls() : 0;
}

void CanvasRenderSystem::OnFramePhase(FramePhase phase) {
    if (phase == FramePhase::PrepareRender) {
        Renderer* view = _scene ? _scene->FindSystem<Renderer>() : nullptr;
        if (!_renderer && !_gpuFailed && view && view->IsInitialized()) EnableGpu();
        if (!_renderer) return;
        SendAhead();
        BuildDrawList();
        if (view) view->SetHiddenByUi(_coversScreen);
        if (!_drawnOnce || _signature != _drawnSignature) Redraw::Request();
    } else if (phase == FramePhase::Render && _renderer && Redraw::ThisFrame()) {
        if (clearColor) CanvasRenderer::Clear(*clearColor);
        _renderer->Draw(_list, Screen::Width(), Screen::Height(), _signature);
        _drawnSignature = _signature;
        _drawnOnce = true;
    }
}

void CanvasRenderSystem::ReportDemand(FrameDemand& demand) const {
    if (_renderer && !_ahead.empty()) demand.AddMotion(true);
}

void CanvasRenderSystem::UploadAhead(const UiTexture& texture) {
    if (std::find(_ahead.begin(), _ahead.end(), &texture) == _ahead.end())
        _ahead.push_back(&texture);
}

void CanvasRenderSystem::SendAhead() {
    // About a millisecond of copying a frame on a software renderer: the sprite atlas is there
    // within the first half second, long before the loading screen gives way to the menu.
    constexpr std::size_t kBytesPerFrame = 512 * 1024;
    if (_ahead.empty()) return;
    // The largest canvas scale on screen guesses the finest level its sprites will sample.
    float scale = 0;
    if (_canvases)
        for (Canvas* canvas : _canvases->Canvases()) scale = std::max(scale, canvas->ScaleFactor());
    const int firstLevel = ui_texture_detail::LevelForScale(scale);
    if (_renderer->UploadAhead(*_ahead.front(), kBytesPerFrame, firstLevel))
        _ahead.erase(_ahead.begin());
}

const UiDrawList& CanvasRenderSystem::BuildDrawList() {
    _list.Clear();
    _coversScreen = false;
    if (_canvases)
        for (Canvas* canvas : _canvases->Canvases())
            WalkUi(*canvas, [this](const UiGraphicVisit& visit) { Emit(visit); });
    unsigned long long hash = 1469598103934665603ull;
    hash = Hash(_list.vertices.data(), _list.vertices.size() * sizeof(UiVertex), hash);
    hash = Hash(_list.indices.data(), _list.indices.size() * sizeof(std::uint32_t), hash);
    for (const UiDrawCommand& c : _list.commands) {
        hash = Hash(&c.clip, sizeof c.clip, hash);
        const void* textures[2] = {c.spriteTexture, c.glyphTexture};
        hash = Hash(textures, sizeof textures, hash);
        const unsigned long long versions[2] = {c.spriteTexture ? c.spriteTexture->version : 0,
                                                c.glyphTexture ? c.glyphTexture->version : 0};
        hash = Hash(versions, sizeof versions, hash);
    }
    _signature = hash;
    return _list;
}

void CanvasRenderSystem::Emit(const UiGraphicVisit& visit) {
    if (visit.hiddenByMask || visit.state.alpha <= 0) return;
    Graphic& graphic = visit.graphic;
    // Pictures stay inside their rectangle, so those off the screen or outside their mask are
    // skipped (a long scrolling list costs only what shows). Text may run past its rectangle.
    if (dynamic_cast<const Image*>(&graphic)) {
        const Rect bounds = graphic.rectTransform().WorldBounds();
        if (!Overlaps(bounds, {0, 0, float(Screen::Width()), float(Screen::Height())})) return;
        if (visit.state.clipped && !Overlaps(bounds, visit.state.clip)) return;
    }
    _mesh.Clear();
    graphic.PopulateMesh(_mesh);
    if (!_mesh.IsEmpty()) Append(_mesh, visit);
}

void CanvasRenderSystem::Append(const UiMesh& mesh, const UiGraphicVisit& visit) {
    const UiClip clip = ToClip(visit.state);
    UiDrawCommand* command = _list.commands.empty() ? nullptr : &_list.commands.back();
    const bool fits = command && command->clip == clip &&
                      (!mesh.spriteTexture || !command->spriteTexture ||
                       command->spriteTexture == mesh.spriteTexture) &&
                      (!mesh.glyphTexture || !command->glyphTexture ||
                       command->glyphTexture == mesh.glyphTexture);
    if (!fits) {
        _list.commands.push_back({std::uint32_t(_list.indices.size()), 0, clip, nullptr, nullptr});
        command = &_list.commands.back();
    }
    if (mesh.spriteTexture) command->spriteTexture = mesh.spriteTexture;
    if (mesh.glyphTexture) command->glyphTexture = mesh.glyphTexture;

    const Graphic& graphic = visit.graphic;
    const Mat4& toScreen = graphic.transform.LocalToWorldMatrix();
    const float pixelsPerUnit = glm::length(Vec3(toScreen[0]));
    const float unitPerPixel = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f;
    const Rgba tint = graphic.Tint();
    const float alpha = visit.state.alpha;
    const std::uint32_t base = std::uint32_t(_list.vertices.size());
    const std::uint32_t firstIndex = std::uint32_t(_list.indices.size());
    for (const UiMeshVertex& v : mesh.vertices) {
        UiVertex out;
        out.position = Vec2(toScreen * Vec4(v.position, 0, 1));
        out.uv = v.uv;
        out.color = PackUiColor(Multiply(v.color, tint, alpha));
        out.color2 = PackUiColor(Multiply(v.color2, tint, alpha));
        out.a = v.a;
        out.b = v.b;
        if (v.mode == UiVertexMode::Shape) out.b.z = unitPerPixel;
        out.mode = float(v.mode);
        out.nativeLevel = float(v.nativeLevel);
        _list.vertices.push_back(out);
    }
    for (std::uint32_t index : mesh.indices) _list.indices.push_back(base + index);
    command->indexCount += std::uint32_t(mesh.indices.size());
    if (!clip.enabled && IsOpaqueScreenQuad(base)) {
        _coversScreen = true;
        _list.coverFirstIndex = firstIndex;
        _list.coverIndexCount = std::uint32_t(mesh.indices.size());
    }
}

bool CanvasRenderSystem::IsOpaqueScreenQuad(std::uint32_t first) const {
    // One plain quad of solid colour, opaque at every corner, reaching past every screen edge.
    if (_list.vertices.size() - first != 4) return false;
    Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (std::size_t i = first; i < _list.vertices.size(); ++i) {
        const UiVertex& v = _list.vertices[i];
        if (v.mode != float(UiVertexMode::Solid) || (v.color >> 24) != 0xffu) return false;
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    // Its four points must be the four corners of their box, or it is no rectangle.
    unsigned corners = 0;
    for (std::size_t i = first; i < _list.vertices.size(); ++i) {
        const Vec2 p = _list.vertices[i].position;
        if ((p.x != low.x && p.x != high.x) || (p.y != low.y && p.y != high.y)) return false;
        corners |= 1u << ((p.x == high.x ? 1 : 0) + (p.y == high.y ? 2 : 0));
    }
    return corners == 0xfu && low.x <= 0 && low.y <= 0 && high.x >= float(Screen::Width()) &&
           high.y >= float(Screen::Height());
}

}  // namespace zorvik
