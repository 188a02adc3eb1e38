/*
 * Turns the graphics of the canvases into one draw list that is kept between frames, and asks for
 * a redraw only when it differs from what was last drawn. PrepareRender sends part of a waiting
 * texture and builds the list; Render draws it. Each drawn graphic has a run, its stretch of
 * vertices and indices, stored in walk order. `_cursor` pairs the runs with the graphics as they
 * are visited: while they match, runs are kept or rewritten in place, and from the first mismatch
 * on the rest is made anew.
 */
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
    // Rounded outwards so that partly covered pixels stay in: 10.4 with width 5.2 becomes 10 to
    // 16.
    const int x0 = int(std::floor(state.clip.x)), y0 = int(std::floor(state.clip.y));
    const int x1 = int(std::ceil(state.clip.x + state.clip.width));
    const int y1 = int(std::ceil(state.clip.y + state.clip.height));
    // Cutting at zero leaves the far edge where it was: -5 to 20 becomes 0 with width 20. A clip
    // wholly below zero ends with size 0 but stays enabled, so it does not turn into no clip at
    // all.
    clip.x = x0 < 0 ? 0 : x0;
    clip.y = y0 < 0 ? 0 : y0;
    clip.width = x1 - clip.x > 0 ? x1 - clip.x : 0;
    clip.height = y1 - clip.y > 0 ? y1 - clip.y : 0;
    return clip;
}

// Edges that merely touch count as overlapping, so a doubtful picture is drawn and not dropped.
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
        // Multiplying carries differences only towards the high bits; this folds them back into
        // the low ones.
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
        // Logged for the first failure only. The flag also stops the attempts made each frame, but
        // a direct call may still try again.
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
        // Starts by itself only once the scene's 3D view is initialised; without a view, EnableGpu
        // has to be called from outside.
        if (!_renderer && !_gpuFailed && view && view->IsInitialized()) EnableGpu();
        if (!_renderer) return;
        SendAhead();
        BuildDrawList();
        if (view) view->SetHiddenByUi(_coversScreen);
        // Compared with the last list drawn, not the last one built, so a change stays due until a
        // Render phase has really shown it.
        if (!_drawnOnce || _signature != _drawnSignature) Redraw::Request();
    } else if (phase == FramePhase::Render && _renderer && Redraw::ThisFrame()) {
        if (clearColor) CanvasRenderer::Clear(*clearColor);
        _renderer->Draw(_list, Screen::Width(), Screen::Height());
        // Not done in frames that skip drawing: their marks add up until the next draw.
        _list.ForgetChanges();  // on the GPU now
        _drawnSignature = _signature;
        _drawnOnce = true;
    }
}

void CanvasRenderSystem::ReportDemand(FrameDemand& demand) const {
    // The queue gets shorter only in PrepareRender, so frames are asked for until it is empty.
    // Without a renderer it would not shrink, and asking would never end.
    if (_renderer && !_ahead.empty()) demand.AddMotion(true);
}

void CanvasRenderSystem::UploadAhead(const UiTexture& texture) {
    // Held by address and queued once, so a texture must stay alive until it has been sent.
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
    // Only the front texture gets the frame's budget; it leaves the queue when the call returns
    // true, and the next one starts a frame later.
    if (_renderer->UploadAhead(*_ahead.front(), kBytesPerFrame, firstLevel))
        _ahead.erase(_ahead.begin());
}

const UiDrawList& CanvasRenderSystem::BuildDrawList() {
    if (Screen::Width() != _builtWidth || Screen::Height() != _builtHeight) {
        // What is culled depends on the screen: everything is looked at afresh.
        _builtWidth = Screen::Width();
        _builtHeight = Screen::Height();
        _runs.clear();
        _list.Clear();
        _list.MarkAllChanged();
    }
    _cursor = 0;
    _restructured = false;
    _versioned = false;
    if (_canvases)
        for (Canvas* canvas : _canvases->Canvases())
            WalkUi(*canvas, [this](const UiGraphicVisit& visit) { Visit(visit); });
    // With runs A, B, C and C no longer visited, the cursor stops at 2 and the cut drops C. Had B
    // gone instead, C would have met B's run and caused the cut during the walk.
    if (!_restructured && _cursor < _runs.size()) Restructure();  // the last graphics went
    if (_restructured) {
        MarkChanged(false, _tailVertex, std::uint32_t(_list.vertices.size()) - _tailVertex);
        MarkChanged(true, _tailIndex, std::uint32_t(_list.indices.size()) - _tailIndex);
        // Needed only after a cut: a run rewritten in place keeps its clip, textures and index
        // count, which is all that commands are made of.
        RebuildCommands();
    }
    // The last opaque picture of the whole screen hides what comes before it.
    _coversScreen = false;
    _list.coverFirstIndex = _list.coverIndexCount = 0;
    for (const Run& run : _runs) {
        if (!run.coversScreen) continue;
        _coversScreen = true;
        _list.coverFirstIndex = run.firstIndex;
        _list.coverIndexCount = run.indexCount;
    }
    // The list's version stands for its vertices, indices and clips. Textures are added with their
    // own versions, as their pixels can change while the list stays the same.
    unsigned long long hash = Hash(&_list.version, sizeof _list.version, 1469598103934665603ull);
    for (const UiDrawCommand& c : _list.commands) {
        const void* textures[2] = {c.spriteTexture, c.glyphTexture};
        hash = Hash(textures, sizeof textures, hash);
        const unsigned long long versions[2] = {c.spriteTexture ? c.spriteTexture->version : 0,
                                                c.glyphTexture ? c.glyphTexture->version : 0};
        hash = Hash(versions, sizeof versions, hash);
    }
    _signature = hash;
    return _list;
}

void CanvasRenderSystem::Visit(const UiGraphicVisit& visit) {
    if (visit.hiddenByMask || visit.state.alpha <= 0) return;
    Graphic& graphic = visit.graphic;
    const UiMesh& mesh = graphic.Mesh();
    if (mesh.IsEmpty()) return;
    const UiClip clip = ToClip(visit.state);
    // Matching ends at the first cut, as no old runs are left after it.
    Run* kept = !_restructured && _cursor < _runs.size() && _runs[_cursor].graphic == &graphic
                    ? &_runs[_cursor]
                    : nullptr;
    // Comes before the culling: with the same mesh, place, clip and screen the answer would be the
    // same, so the bounds need not be worked out.
    if (kept && Unchanged(*kept, graphic, visit, clip)) {
        ++_cursor;
        return;
    }
    // Pictures stay inside their rectangle, so those off the screen or outside their mask are
    // skipped (a long scrolling list costs only what shows). Text may run past its rectangle.
    if (dynamic_cast<const Image*>(&graphic)) {
        const Rect bounds = graphic.rectTransform().WorldBounds();
        // Returning without moving the cursor leaves any old run of this graphic to mismatch the
        // next one visited, or to be left over at the end; either way it is cut off.
        if (!Overlaps(bounds, {0, 0, float(Screen::Width()), float(Screen::Height())})) return;
        if (visit.state.clipped && !Overlaps(bounds, visit.state.clip)) return;
    }
    // Other counts would shift the runs behind this one, and another clip or texture would need
    // new commands, neither of which happens in place.
    const bool fitsInPlace = kept && kept->vertexCount == mesh.vertices.size() &&
                             kept->indexCount == mesh.indices.size() && kept->clip == clip &&
                             kept->spriteTexture == mesh.spriteTexture &&
                             kept->glyphTexture == mesh.glyphTexture;
    if (fitsInPlace) {
        // Moved, scaled, faded or remade at the same size: carried to the screen where it was.
        const bool newMesh = kept->meshVersion != graphic.MeshVersion();
        // Goes before Write, which reads the transform, tint, alpha and clip from the run.
        Set(*kept, graphic, visit, clip);
        Write(*kept, mesh, newMesh);
        MarkChanged(false, kept->firstVertex, kept->vertexCount);
        // Indices depend only on the mesh and the run's first vertex, so a move or a fade sends
        // vertices alone.
        if (newMesh) MarkChanged(true, kept->firstIndex, kept->indexCount);
        ++_cursor;
        return;
    }
    if (!_restructured) Restructure();
    Run run;
    Set(run, graphic, visit, clip);
    run.spriteTexture = mesh.spriteTexture;
    run.glyphTexture = mesh.glyphTexture;
    // Both offsets are taken before the arrays grow, so they name the start of the new space,
    // which Write then fills.
    run.firstVertex = std::uint32_t(_list.vertices.size());
    run.vertexCount = std::uint32_t(mesh.vertices.size());
    run.firstIndex = std::uint32_t(_list.indices.size());
    run.indexCount = std::uint32_t(mesh.indices.size());
    _list.vertices.resize(_list.vertices.size() + mesh.vertices.size());
    _list.indices.resize(_list.indices.size() + mesh.indices.size());
    Write(run, mesh, true);
    _runs.push_back(run);
    _cursor = _runs.size();
}

// Compares what Write puts into the vertices, and the clip. A new input of that kind must be added
// both here and in Set, or a change in it would not reach the screen.
bool CanvasRenderSystem::Unchanged(const Run& run, const Graphic& graphic,
                                   const UiGraphicVisit& visit, const UiClip& clip) const {
    return run.meshVersion == graphic.MeshVersion() && run.alpha == visit.state.alpha &&
           run.clip == clip && run.tint == graphic.Tint() &&
           run.toScreen == graphic.transform.LocalToWorldMatrix();
}

void CanvasRenderSystem::Set(Run& run, const Graphic& graphic, const UiGraphicVisit& visit,
                             const UiClip& clip) const {
    run.graphic = &graphic;
    run.meshVersion = graphic.MeshVersion();
    run.toScreen = graphic.transform.LocalToWorldMatrix();
    run.tint = graphic.Tint();
    run.alpha = visit.state.alpha;
    run.clip = clip;
}

void CanvasRenderSystem::Restructure() {
    // From the graphic at the cursor on, the list is made anew after the runs before it.
    _restructured = true;
    // Runs before the cursor keep their offsets. With runs of 4 vertices and the cursor at 2, the
    // first 8 vertices stay. The cut also ends the life of pointers to later runs, such as the one
    // Visit holds.
    if (_cursor < _runs.size()) {
        _list.vertices.resize(_runs[_cursor].firstVertex);
        _list.indices.resize(_runs[_cursor].firstIndex);
        _runs.resize(_cursor);
    }
    // Everything from here on is new; BuildDrawList marks it in one piece when the walk is over
    // and its length is known.
    _tailVertex = std::uint32_t(_list.vertices.size());
    _tailIndex = std::uint32_t(_list.indices.size());
    Touch();
}

void CanvasRenderSystem::Touch() {
    // One step for each build is enough to change the signature, however many runs were touched.
    if (_versioned) return;
    _versioned = true;
    ++_list.version;
}

void CanvasRenderSystem::MarkChanged(bool indices, std::uint32_t first, std::uint32_t count) {
    Touch();
    _list.MarkChanged(indices, first, count);
}

void CanvasRenderSystem::Write(Run& run, const UiMesh& mesh, bool indices) {
    // The length of the transformed x axis: 2 pixels per unit give 0.5 units per pixel. A scale of
    // zero falls back to 1 to avoid dividing by it.
    const float pixelsPerUnit = glm::length(Vec3(run.toScreen[0]));
    const float unitPerPixel = pixelsPerUnit > 0 ? 1.0f / pixelsPerUnit : 1.0f;
    UiVertex* out = _list.vertices.data() + run.firstVertex;
    for (const UiMeshVertex& v : mesh.vertices) {
        out->position = Vec2(run.toScreen * Vec4(v.position, 0, 1));
        out->uv = v.uv;
        out->color = PackUiColor(Multiply(v.color, run.tint, run.alpha));
        out->color2 = PackUiColor(Multiply(v.color2, run.tint, run.alpha));
        out->a = v.a;
        out->b = v.b;
        // Only shapes have this component replaced; other modes keep the mesh's own value.
        if (v.mode == UiVertexMode::Shape) out->b.z = unitPerPixel;
        out->mode = float(v.mode);
        out->nativeLevel = float(v.nativeLevel);
        ++out;
    }
    if (indices) {
        std::uint32_t* at = _list.indices.data() + run.firstIndex;
        // Mesh indices count from the mesh's own first vertex: 0, 1, 2 in a run starting at vertex
        // 100 become 100, 101, 102.
        for (std::uint32_t index : mesh.indices) *at++ = run.firstVertex + index;
    }
    // Has to follow the vertex loop, since the test reads the finished vertices. A clipped run
    // does not count, even if its clip is as large as the screen.
    run.coversScreen = !run.clip.enabled && IsOpaqueScreenQuad(run.firstVertex, run.vertexCount);
}

void CanvasRenderSystem::RebuildCommands() {
    _list.commands.clear();
    for (const Run& run : _runs) {
        UiDrawCommand* command = _list.commands.empty() ? nullptr : &_list.commands.back();
        // An empty texture slot goes with anything. A picture, a text and another picture from the
        // same atlas share one command, while a second atlas or a different clip starts a new one.
        const bool fits = command && command->clip == run.clip &&
                          (!run.spriteTexture || !command->spriteTexture ||
                           command->spriteTexture == run.spriteTexture) &&
                          (!run.glyphTexture || !command->glyphTexture ||
                           command->glyphTexture == run.glyphTexture);
        if (!fits) {
            // Begins empty and grows by each run that joins; runs lie back to back in the index
            // list, so a start and a count describe them all.
            _list.commands.push_back({run.firstIndex, 0, run.clip, nullptr, nullptr});
            command = &_list.commands.back();
        }
        if (run.spriteTexture) command->spriteTexture = run.spriteTexture;
        if (run.glyphTexture) command->glyphTexture = run.glyphTexture;
        command->indexCount += run.indexCount;
    }
}

bool CanvasRenderSystem::IsOpaqueScreenQuad(std::uint32_t first, std::uint32_t count) const {
    // One plain quad of solid colour, opaque at every corner, reaching past every screen edge.
    if (count != 4) return false;
    const std::size_t end = std::size_t(first) + count;
    Vec2 low{1e30f, 1e30f}, high{-1e30f, -1e30f};
    for (std::size_t i = first; i < end; ++i) {
        const UiVertex& v = _list.vertices[i];
        // The top byte of the packed colour is its alpha, so a tint or a group that fades the quad
        // rules it out.
        if (v.mode != float(UiVertexMode::Solid) || (v.color >> 24) != 0xffu) return false;
        low = glm::min(low, v.position);
        high = glm::max(high, v.position);
    }
    // Its four points must be the four corners of their box, or it is no rectangle.
    unsigned corners = 0;
    for (std::size_t i = first; i < end; ++i) {
        const Vec2 p = _list.vertices[i].position;
        // Exact comparison works because the low and high values are copies of these same
        // coordinates.
        if ((p.x != low.x && p.x != high.x) || (p.y != low.y && p.y != high.y)) return false;
        // The corners set bits 1, 2, 4 and 8, so 15 means all four were met. A repeated corner, or
        // a box of no width or height, leaves a bit unset.
        corners |= 1u << ((p.x == high.x ? 1 : 0) + (p.y == high.y ? 2 : 0));
    }
    return corners == 0xfu && low.x <= 0 && low.y <= 0 && high.x >= float(Screen::Width()) &&
           high.y >= float(Screen::Height());
}

}  // namespace zorvik
