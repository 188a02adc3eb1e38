#pragma once
// Base of everything the UI draws (images, text). A graphic fills its object's rectangle, tinted by
// its colour, and by default takes the pointer wherever its rectangle is, even when fully
// transparent: an invisible image is how a touch area is made. Turn `raycastTarget` off for
// decoration that must let touches through.

#include "engine/core/component.h"
#include "engine/math/math.h"
#include "engine/ui/ui_material.h"
#include "engine/ui/ui_mesh.h"
#include "engine/ui/ui_mesh_inputs.h"

namespace zorvik {

class RectTransform;

class Graphic : public Component {
public:
    Rgba color = Rgba::White();
    bool raycastTarget = true;
    UiMaterialPtr material;

    Graphic();
    ~Graphic() override;

    RectTransform& rectTransform() const { return *_rect; }

    // Appends this graphic's geometry to `mesh` in local units.
    virtual void PopulateMesh(UiMesh& mesh) = 0;
    // The geometry PopulateMesh makes, kept: made again only when something it is made from
    // changed, so a graphic that only moves, turns, scales or fades with its group keeps it.
    const UiMesh& Mesh();
    // Changes each time Mesh() is made again.
    unsigned long long MeshVersion() const { return _meshVersion; }
    // Whether a point in local units counts as a hit (the rectangle, by default).
    virtual bool IsRaycastLocationValid(const Vec2& local) const;

    // The state colour of the widget that drives this graphic (pressed, disabled), multiplied
    // into `color` when drawing. Only selectables set it.
    Rgba Tint() const { return _tint; }
    void SetTint(const Rgba& tint) { _tint = tint; }

protected:
    // Writes everything PopulateMesh reads (fields, the rectangle, what a sprite or font says):
    // equal inputs must make an equal mesh.
    virtual void WriteMeshInputs(UiMeshInputs& inputs) const = 0;

private:
    RectTransform* _rect;
    Rgba _tint = Rgba::White();
    UiMesh _mesh;
    UiMeshInputs _meshInputs;
    unsigned long long _meshVersion = 0;
};

}  // namespace zorvik
