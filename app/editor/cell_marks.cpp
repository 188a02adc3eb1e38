/*
 * Keeps a pool of cell frames and one floor plate in step with the editor's state. Awake builds
 * the shared frame mesh, the materials and the hidden floor that the later calls rely on. Each
 * LateUpdate places the floor, then works out the wanted marks afresh and compares them with those
 * shown; only a difference touches the frames and requests a redraw.
 */
#include "app/editor/cell_marks.h"

#include <algorithm>

#include "app/editor/stage_editor.h"
#include "engine/core/redraw.h"
#include "engine/core/scene.h"
#include "engine/render/mesh_builder.h"
#include "engine/render/mesh_renderer.h"
#include "game/puzzle/grid_helper.h"

namespace zorvik {

namespace {

using Action = GridController::Action;

// A frame a little larger than a cell, so that it shows round the block model inside.
constexpr float kFrameSize = 1.06f;
constexpr float kFrameBar = 0.07f;
constexpr float kLineWidth = 0.03f;

// Twelve bars round the cell at the origin, four along each axis. The two low bits of i choose the
// side on the other two axes: axis 0 with i = 2 gives a bar along x at y = -0.03 and z = 1.03.
MeshPtr FrameMesh() {
    MeshBuilder b;
    const float h = kFrameSize * 0.5f;
    for (int axis = 0; axis < 3; ++axis)
        for (int i = 0; i < 4; ++i) {
            Vec3 center{0.5f, 0.5f, 0.5f}, size{kFrameBar, kFrameBar, kFrameBar};
            const int u = (axis + 1) % 3, v = (axis + 2) % 3;
            center[u] += (i & 1) ? h : -h;
            center[v] += (i & 2) ? h : -h;
            // One bar thickness longer than the frame, 1.13 in all, so that the bars meeting at a
            // corner fill it.
            size[axis] = kFrameSize + kFrameBar;
            b.AddBox(center, size);
        }
    return b.Build("Cell Frame");
}

// The floor of a layer: a faint plate with the cell lines on it.
MeshPtr FloorMesh(Int3 size) {
    MeshBuilder b;
    // Centres the lines just above the plate, which lies at 0; being 0.03 thick, they reach up to
    // 0.019.
    const float y = 0.004f;
    b.SetColor(Rgba{1, 1, 1, 0.18f});
    b.AddGrid({float(size.x) * 0.5f, 0, float(size.z) * 0.5f}, {float(size.x), float(size.z)}, 1,
              1);
    b.SetColor(Rgba{1, 1, 1, 0.85f});
    // Runs to size.x inclusive, since 4 cells in a row need 5 lines.
    for (int x = 0; x <= size.x; ++x)
        b.AddBox({float(x), y, float(size.z) * 0.5f}, {kLineWidth, kLineWidth, float(size.z)});
    for (int z = 0; z <= size.z; ++z)
        b.AddBox({float(size.x) * 0.5f, y, float(z)}, {float(size.x), kLineWidth, kLineWidth});
    return b.Build("Layer Floor");
}

MaterialPtr Unlit(const char* name, const Rgba& color, bool transparent) {
    auto m = std::make_shared<Material>();
    m->name = name;
    m->kind = MaterialKind::Unlit;
    m->color = color;
    m->transparent = transparent;
    // Only the floor is made transparent here, and its flat plate is drawn from both sides; the
    // closed boxes of the frames need just their outer faces.
    m->doubleSided = transparent;
    return m;
}

// A null block adds nothing, so callers can pass a selection without checking it.
void AddFrames(std::vector<CellMarks::Mark>& marks, const GridBlockPtr& block,
               CellMarks::Kind kind) {
    if (!block) return;
    for (const GridTile& tile : block->tiles) marks.push_back({tile.position, kind});
}

}  // namespace

Rgba CellMarks::ColorOf(Kind kind) {
    switch (kind) {
        case Kind::Hover:
            return {1, 1, 1, 1};
        case Kind::AddStart:
            return {0, 1, 0, 1};
        case Kind::Selected:
            return {1, 0.85f, 0.05f, 1};
        case Kind::ConnectStart:
            return {1, 0.5f, 0.15f, 1};
        case Kind::SpawnCell:
            return {0.75f, 0.3f, 1, 1};
        case Kind::Problem:
            return {1, 0.1f, 0.1f, 1};
    }
    // Reached only by a value outside the enumerators. With no default in the switch, a compiler
    // can warn about a new kind that lacks a colour.
    return {1, 1, 1, 1};
}

void CellMarks::Awake() {
    _frameMesh = FrameMesh();
    // The kinds must be listed in their declaration order, because Show indexes _materials by the
    // kind's integer value.
    for (Kind kind : {Kind::Hover, Kind::AddStart, Kind::Selected, Kind::ConnectStart,
                      Kind::SpawnCell, Kind::Problem})
        _materials.push_back(Unlit("Cell Mark", ColorOf(kind), false));
    GameObject& floor = gameObject.scene.CreateGameObject("Layer Floor", &transform);
    _floor = &floor.AddComponent<MeshRenderer>();
    _floor->SetMaterial(Unlit("Layer Floor", Rgba::White(), true));
    _floor->castShadows = false;
    floor.SetActive(false);
}

std::vector<CellMarks::Mark> CellMarks::Wanted() const {
    std::vector<Mark> marks;
    if (!editor || !editor->grid) return marks;
    const GridController& grid = *editor->grid;
    // Where the stage goes wrong, also beyond the box where a spawner would put its blocks; a
    // cell marked so gets no other frame of the same size.
    const std::vector<Int3>& wrong = editor->session->ProblemCells();
    for (const Int3& cell : wrong) marks.push_back({cell, Kind::Problem});
    // Unlike a problem cell, a spawn cell outside the box is left unmarked.
    for (const GridBlockPtr& block : grid.gridBlocks)
        if (block->type == BlockType::Spawner)
            for (const Int3& cell : {block->spawnPos1, block->spawnPos2})
                if (GridHelper::IsInside(cell, grid.resolution) &&
                    std::find(wrong.begin(), wrong.end(), cell) == wrong.end())
                    marks.push_back({cell, Kind::SpawnCell});
    if (grid.action == Action::Edit) AddFrames(marks, grid.editActionSelectedBlock, Kind::Selected);
    if (grid.action == Action::Connect && grid.connectActionIndex == 1)
        AddFrames(marks, grid.connectActionSelectedBlock1, Kind::ConnectStart);
    if (grid.action == Action::Add && grid.addActionIndex == 1)
        marks.push_back({grid.addActionPos1, Kind::AddStart});
    if (editor->hoverCell) marks.push_back({*editor->hoverCell, Kind::Hover});
    return marks;
}

void CellMarks::LateUpdate() {
    if (!editor || !editor->grid) return;
    ShowLayer(editor->session->layer, editor->grid->resolution);
    std::vector<Mark> marks = Wanted();
    if (marks != _shown) Show(marks);
}

// The pool grows to the largest number of marks asked for so far and does not shrink: going from 5
// marks to 2 leaves frames 2 to 4 inactive, ready for reuse.
void CellMarks::Show(const std::vector<Mark>& marks) {
    while (_frames.size() < marks.size()) {
        GameObject& frame = gameObject.scene.CreateGameObject("Cell Mark", &transform);
        MeshRenderer& renderer = frame.AddComponent<MeshRenderer>();
        renderer.mesh = _frameMesh;
        renderer.castShadows = false;
        _frames.push_back(&renderer);
    }
    for (std::size_t i = 0; i < _frames.size(); ++i) {
        MeshRenderer& frame = *_frames[i];
        frame.gameObject.SetActive(i < marks.size());
        if (i >= marks.size()) continue;
        // The mesh is built round cell (0, 0, 0), so the cell's own coordinates are the whole
        // offset.
        frame.transform.SetLocalPosition(marks[i].cell.ToVec3());
        frame.SetMaterial(_materials[std::size_t(marks[i].kind)]);
    }
    _shown = marks;
    Redraw::Request();
}

void CellMarks::ShowLayer(int layer, Int3 resolution) {
    if (layer == _floorLayer && resolution == _floorSize) return;
    _floorLayer = layer;
    // Compared before _floorSize is overwritten below. The mesh depends on the size alone, so a
    // change of layer only moves the floor; the starting size of -1 on each axis makes the first
    // real grid build one.
    if (resolution != _floorSize) _floor->mesh = FloorMesh(resolution);
    _floorSize = resolution;
    // A negative layer hides the floor; layer 2 puts it at y = 2, the underside of that layer's
    // cells.
    _floor->gameObject.SetActive(layer >= 0);
    _floor->transform.SetLocalPosition({0, float(layer), 0});
    Redraw::Request();
}

}  // namespace zorvik
