#pragma once
// What the editor marks in the box: the cell under the cursor, the first cell of a block being
// added, the cells of the block being edited and of the first block chosen for a pair, every
// spawner's two spawn cells, the cells of what keeps the stage from being played, and the floor
// of the chosen layer. Frames around cells, drawn
// unlit so that they read against any block colour.

#include <vector>

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"

namespace zorvik {

class MeshRenderer;
class StageEditor;

class CellMarks : public Component {
public:
    enum class Kind { Hover, AddStart, Selected, ConnectStart, SpawnCell, Problem };
    struct Mark {
        Int3 cell;
        Kind kind;
        friend bool operator==(const Mark&, const Mark&) = default;
    };

    // The object the marks hang under is the grid's: its local frame is the cells'.
    StageEditor* editor = nullptr;

    static Rgba ColorOf(Kind kind);
    // The marks as the editor's state asks for them now.
    std::vector<Mark> Wanted() const;
    const std::vector<Mark>& Shown() const { return _shown; }

protected:
    void Awake() override;
    void LateUpdate() override;

private:
    void Show(const std::vector<Mark>& marks);
    void ShowLayer(int layer, Int3 resolution);

    std::vector<Mark> _shown;
    std::vector<MeshRenderer*> _frames;
    MeshRenderer* _floor = nullptr;
    int _floorLayer = -2;
    Int3 _floorSize{-1, -1, -1};
    MeshPtr _frameMesh;
    std::vector<MaterialPtr> _materials;
};

}  // namespace zorvik
