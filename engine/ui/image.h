#pragma once
// A picture on the UI: a sprite of the atlas, or without one a procedural shape (a plain or
// rounded rectangle, a circle) with an optional border and a vertical gradient. Sprites can be
// drawn stretched, nine-sliced (the sprite's border keeps its size) or filled part way
// (horizontal, vertical or radial, for progress bars and timers).

#include "engine/ui/graphic.h"
#include "engine/ui/layout_provider.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/sprite.h"

namespace zorvik {

class Image : public Graphic, public LayoutProvider {
public:
    enum class Type { Simple, Sliced, Filled };
    enum class FillMethod { Horizontal, Vertical, Radial360 };
    // Where the fill starts: Horizontal uses Left/Right, Vertical Bottom/Top, Radial360 all four.
    enum class FillOrigin { Bottom, Right, Top, Left };
    enum class Shape { Rectangle, RoundedRectangle, Circle };

    const Sprite* sprite = nullptr;
    Type type = Type::Simple;
    bool preserveAspect = false;
    bool fillCenter = true;  // Sliced: draw the middle, not only the border
    // Sliced: how many canvas units one sprite pixel of the border takes.
    float pixelsPerUnitMultiplier = 1;
    FillMethod fillMethod = FillMethod::Horizontal;
    FillOrigin fillOrigin = FillOrigin::Left;
    bool fillClockwise = true;
    float fillAmount = 1;

    // Procedural look, used when there is no sprite.
    Shape shape = Shape::Rectangle;
    float cornerRadius = 0;  // canvas units, RoundedRectangle
    float borderWidth = 0;   // canvas units, drawn inside the edge
    Rgba borderColor = Rgba::Black();
    // Multiplies the colour at the bottom edge, blending to plain `color` at the top.
    Rgba gradientBottom = Rgba::White();

    Image() { rectTransform().AddPart(static_cast<LayoutProvider*>(this)); }
    ~Image() override { rectTransform().RemovePart(static_cast<LayoutProvider*>(this)); }

    // Sizes the rectangle to the sprite's pixel size.
    void SetNativeSize();

    void PopulateMesh(UiMesh& mesh) override;

    // Layout: the sprite's size is the preferred size.
    float GetMinSize(int) const override { return 0; }
    float GetPreferredSize(int axis) const override;
    float GetFlexibleSize(int) const override { return -1; }
    int LayoutPriority() const override { return 0; }
    const Component& LayoutOwner() const override { return *this; }

protected:
    void WriteMeshInputs(UiMeshInputs& inputs) const override;

private:
    Rect DrawingRect() const;
    UiMeshVertex VertexAt(const Rect& rect, const Vec2& fraction) const;
    void AddSimple(UiMesh& mesh, const Rect& rect) const;
    void AddSliced(UiMesh& mesh, const Rect& rect) const;
    void AddFilled(UiMesh& mesh, const Rect& rect) const;
    void AddRadial(UiMesh& mesh, const Rect& rect) const;
};

}  // namespace zorvik
