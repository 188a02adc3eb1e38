#include "engine/ui/graphic.h"

#include "engine/ui/rect_transform.h"

namespace zorvik {

Graphic::Graphic() : _rect(&RectTransform::Ensure(gameObject)) {
    _rect->AddPart(this);
}

Graphic::~Graphic() {
    _rect->RemovePart(this);
}

const UiMesh& Graphic::Mesh() {
    // One buffer for every graphic's fresh inputs: swapped with a graphic's own when they differ,
    // so that neither side allocates once their sizes have settled.
    static UiMeshInputs fresh;
    fresh.Clear();
    WriteMeshInputs(fresh);
    if (_meshVersion == 0 || !(fresh == _meshInputs)) {
        _meshInputs.Swap(fresh);
        _mesh.Clear();
        PopulateMesh(_mesh);
        ++_meshVersion;
    }
    return _mesh;
}

bool Graphic::IsRaycastLocationValid(const Vec2& local) const {
    return _rect->GetRect().Contains(local);
}

}  // namespace zorvik
