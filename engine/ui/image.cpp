/*
 * Turns a UI rectangle and its look into the triangles that draw it. PopulateMesh fits the
 * rectangle through DrawingRect, then hands it to one builder: stretched, nine-sliced or
 * part-filled. The builders work in fractions of that rectangle, (0, 0) at its minimum corner and
 * (1, 1) at its maximum, and VertexAt turns a fraction into position, colour and either sprite or
 * shape data. WriteMeshInputs lists the values the mesh depends on, so a new setting read while
 * building belongs there too.
 */
#include "engine/ui/image.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/rect_transform.h"

namespace zorvik {

namespace {

constexpr float kPi = 3.14159265358979f;

// The point of the square [-1, 1]² in direction `radians` that lies on the square's edge.
Vec2 SquareEdge(float radians) {
    const Vec2 d{std::cos(radians), std::sin(radians)};
    // Dividing by the longer component pushes the unit vector out to the square: 45° gives (0.707,
    // 0.707) / 0.707 = (1, 1), a corner. That component is at least about 0.707, so the division
    // never meets zero.
    const float m = std::max(std::fabs(d.x), std::fabs(d.y));
    return d / m;
}

// Angles are in radians, counterclockwise from the right with y up, to match the cosine and sine
// in SquareEdge.
float OriginAngle(Image::FillOrigin origin) {
    switch (origin) {
        case Image::FillOrigin::Bottom:
            return -0.5f * kPi;
        case Image::FillOrigin::Right:
            return 0.0f;
        case Image::FillOrigin::Top:
            return 0.5f * kPi;
        case Image::FillOrigin::Left:
            return kPi;
    }
    return 0;
}

}  // namespace

void Image::SetNativeSize() {
    if (!sprite) return;
    rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, sprite->size.x);
    rectTransform().SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, sprite->size.y);
}

float Image::GetPreferredSize(int axis) const {
    return sprite ? sprite->size[axis] : 0.0f;
}

Rect Image::DrawingRect() const {
    Rect rect = rectTransform().GetRect();
    // A sliced image keeps the whole rectangle, whatever preserveAspect says.
    if (!preserveAspect || !sprite || type == Type::Sliced) return rect;
    if (sprite->size.x <= 0 || sprite->size.y <= 0 || rect.width <= 0 || rect.height <= 0)
        return rect;
    const Vec2 pivot = rectTransform().Pivot();
    const float spriteRatio = sprite->size.x / sprite->size.y;
    // The sprite is the wider of the two, so the width stays and the height shrinks. A 200 by 100
    // sprite in a 100 by 100 rectangle gets height 50; with pivot 0.5 the spare 50 is split and y
    // moves by 25.
    if (spriteRatio > rect.width / rect.height) {
        const float height = rect.width / spriteRatio;
        rect.y += (rect.height - height) * pivot.y;
        rect.height = height;
    } else {
        const float width = rect.height * spriteRatio;
        rect.x += (rect.width - width) * pivot.x;
        rect.width = width;
    }
    return rect;
}

UiMeshVertex Image::VertexAt(const Rect& rect, const Vec2& fraction) const {
    UiMeshVertex v;
    v.position = rect.Min() + rect.Size() * fraction;
    // Fraction y 0 is the bottom edge and takes the full tint; at y 1 plain `color` is left.
    v.color = Lerp(Rgba{color.r * gradientBottom.r, color.g * gradientBottom.g,
                        color.b * gradientBottom.b, color.a * gradientBottom.a},
                   color, fraction.y);
    if (sprite) {
        v.uv = sprite->UvAt(fraction);
        v.mode = UiVertexMode::Sprite;
        v.nativeLevel = sprite->nativeLevel;
        if (material && material->effect == UiMaterial::Effect::Shine) {
            v.mode = UiVertexMode::Shine;
            v.a = {fraction.x, fraction.y, 0, 0};
            v.b = {material->GetFloat("_ShineLocation"), material->GetFloat("_ShineWidth", 0.1f),
                   material->GetFloat("_ShinePower", 0.5f), 0};
            v.color2 = material->GetColor("_ShineColor");
        }
        return v;
    }
    // Half the shorter side is the largest radius that fits: a 100 by 40 rectangle caps it at 20.
    const float half = std::min(rect.width, rect.height) * 0.5f;
    float radius = 0;
    if (shape == Shape::Circle) radius = half;
    if (shape == Shape::RoundedRectangle) radius = std::clamp(cornerRadius, 0.0f, half);
    if (radius <= 0 && borderWidth <= 0) return v;  // a plain rectangle needs no distance field
    v.mode = UiVertexMode::Shape;
    // The offset from the centre differs from corner to corner, while the half extents are the
    // same at each; together with the radius they give the distance to the outline.
    v.a = {v.position.x - rect.Center().x, v.position.y - rect.Center().y, rect.width * 0.5f,
           rect.height * 0.5f};
    v.b = {radius, std::max(borderWidth, 0.0f), 0, 0};
    v.color2 = borderColor;
    return v;
}

void Image::WriteMeshInputs(UiMeshInputs& in) const {
    // The unfitted rectangle is enough, because the other things DrawingRect depends on (pivot,
    // sprite size, type, preserveAspect) are added separately.
    const Rect rect = rectTransform().GetRect();
    in.Add(Vec4(rect.x, rect.y, rect.width, rect.height));
    in.Add(rectTransform().Pivot());
    in.Add(color);
    in.Add(sprite);
    // The sprite's fields go in beside its pointer, so a change inside the same sprite object
    // counts as well.
    if (sprite) {
        in.Add(sprite->texture);
        in.Add(sprite->uvTopLeft);
        in.Add(sprite->uvBottomRight);
        in.Add(sprite->size);
        in.Add(sprite->border);
        in.Add(sprite->nativeLevel);
    }
    in.Add(type);
    in.Add(preserveAspect);
    in.Add(fillCenter);
    in.Add(pixelsPerUnitMultiplier);
    in.Add(fillMethod);
    in.Add(fillOrigin);
    in.Add(fillClockwise);
    in.Add(fillAmount);
    in.Add(shape);
    in.Add(cornerRadius);
    in.Add(borderWidth);
    in.Add(borderColor);
    in.Add(gradientBottom);
    // The same condition as in VertexAt; the fallbacks 0.1 and 0.5 below also have to agree with
    // the ones there.
    const bool shine = sprite && material && material->effect == UiMaterial::Effect::Shine;
    in.Add(shine);
    if (shine) {
        // A shared material's sweep moves every image that holds it.
        static const int location = UiMaterial::PropertyToID("_ShineLocation");
        static const int width = UiMaterial::PropertyToID("_ShineWidth");
        static const int power = UiMaterial::PropertyToID("_ShinePower");
        static const int shineColor = UiMaterial::PropertyToID("_ShineColor");
        in.Add(material->GetFloat(location));
        in.Add(material->GetFloat(width, 0.1f));
        in.Add(material->GetFloat(power, 0.5f));
        in.Add(material->GetColor(shineColor));
    }
}

void Image::PopulateMesh(UiMesh& mesh) {
    const Rect rect = DrawingRect();
    if (rect.width <= 0 || rect.height <= 0) return;
    if (sprite) mesh.spriteTexture = sprite->texture;
    // Sliced without a sprite or without a border has nothing to slice and is drawn stretched.
    if (type == Type::Sliced && sprite && sprite->HasBorder()) {
        AddSliced(mesh, rect);
    } else if (type == Type::Filled) {
        AddFilled(mesh, rect);
    } else {
        AddSimple(mesh, rect);
    }
}

void Image::AddSimple(UiMesh& mesh, const Rect& rect) const {
    mesh.AddQuad(VertexAt(rect, {0, 0}), VertexAt(rect, {0, 1}), VertexAt(rect, {1, 1}),
                 VertexAt(rect, {1, 0}));
}

void Image::AddSliced(UiMesh& mesh, const Rect& rect) const {
    // Four lines across each axis: the outer edges and the inner edges of the border. A border
    // wider than the rectangle shrinks evenly so the two sides meet in the middle.
    const float unit = pixelsPerUnitMultiplier > 0 ? 1.0f / pixelsPerUnitMultiplier : 1.0f;
    // The border is divided by the multiplier: 10 sprite pixels at multiplier 2 take 5 canvas
    // units.
    Vec2 low{sprite->border.x * unit, sprite->border.y * unit};
    Vec2 high{sprite->border.z * unit, sprite->border.w * unit};
    for (int axis = 0; axis < 2; ++axis) {
        const float total = low[axis] + high[axis];
        const float room = rect.Size()[axis];
        // Borders of 30 and 10 in a room of 20 are both halved, to 15 and 5, so the inner lines
        // meet instead of crossing.
        if (total > room && total > 0) {
            low[axis] *= room / total;
            high[axis] *= room / total;
        }
    }
    const float xs[4] = {rect.x, rect.x + low.x, rect.x + rect.width - high.x, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + low.y, rect.y + rect.height - high.y,
                         rect.y + rect.height};
    const Vec2 size = sprite->size;
    const float us[4] = {0, sprite->border.x / size.x, 1 - sprite->border.z / size.x, 1};
    const float vs[4] = {0, sprite->border.y / size.y, 1 - sprite->border.w / size.y, 1};
    auto corner = [&](int i, int j) {
        // Position and colour follow the place in the rectangle, but the texture follows the
        // sprite, so the uv is replaced. A 10 pixel border of a 40 pixel sprite drawn 200 wide
        // ends at fraction 0.05 but at u 0.25.
        UiMeshVertex v =
            VertexAt(rect, {(xs[i] - rect.x) / rect.width, (ys[j] - rect.y) / rect.height});
        v.uv = sprite->UvAt({us[i], vs[j]});
        return v;
    };
    for (int j = 0; j < 3; ++j) {
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            mesh.AddQuad(corner(i, j), corner(i, j + 1), corner(i + 1, j + 1), corner(i + 1, j));
        }
    }
}

void Image::AddFilled(UiMesh& mesh, const Rect& rect) const {
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    // Besides drawing nothing when empty, this keeps AddRadial from dividing by a zero sweep.
    if (amount <= 0) return;
    if (fillMethod == FillMethod::Radial360) {
        AddRadial(mesh, rect);
        return;
    }
    // The fill crops the picture rather than squeezing it, since VertexAt derives the uv from the
    // same fractions. Horizontal from the Right at 0.25 covers x from 0.75 to 1; an origin that
    // does not suit the method counts as Left or Bottom.
    Vec2 from{0, 0}, to{1, 1};
    if (fillMethod == FillMethod::Horizontal) {
        if (fillOrigin == FillOrigin::Right)
            from.x = 1 - amount;
        else
            to.x = amount;
    } else {
        if (fillOrigin == FillOrigin::Top)
            from.y = 1 - amount;
        else
            to.y = amount;
    }
    mesh.AddQuad(VertexAt(rect, from), VertexAt(rect, {from.x, to.y}), VertexAt(rect, to),
                 VertexAt(rect, {to.x, from.y}));
}

void Image::AddRadial(UiMesh& mesh, const Rect& rect) const {
    // A fan from the centre through the square's edge; the corners the sweep passes become fan
    // points so the outline stays the rectangle's.
    const float amount = std::clamp(fillAmount, 0.0f, 1.0f);
    const float start = OriginAngle(fillOrigin);
    // A clockwise sweep is negative. Dividing by it below turns an angle into progress from 0 to 1
    // in either direction.
    const float sweep = amount * 2 * kPi * (fillClockwise ? -1.0f : 1.0f);
    std::vector<float> angles{start};
    // The range covers corner angles from -3.75π to 4.25π, enough for a full turn either way from
    // any of the origins. From Top, clockwise at 0.5, the corners at 45° and -45° lie at progress
    // 0.25 and 0.75, which makes three triangles.
    for (int k = -8; k <= 8; ++k) {
        const float corner = kPi * 0.25f + float(k) * kPi * 0.5f;
        const float along = (corner - start) / sweep;
        // A corner that coincides with either end is left out, as it would only add a triangle
        // without area.
        if (along > 1e-4f && along < 1 - 1e-4f) angles.push_back(corner);
    }
    angles.push_back(start + sweep);
    // Corners were collected by rising angle, which is backwards for a clockwise sweep; sorting by
    // progress puts the start first and the end last.
    std::sort(angles.begin(), angles.end(),
              [&](float a, float b) { return (a - start) / sweep < (b - start) / sweep; });
    const std::uint32_t centre = mesh.Add(VertexAt(rect, {0.5f, 0.5f}));
    std::uint32_t previous = 0;
    for (std::size_t i = 0; i < angles.size(); ++i) {
        const Vec2 edge = SquareEdge(angles[i]);
        // Maps the square's -1 to 1 onto the fractions 0 to 1, so the fan stretches with a
        // rectangle that is not square.
        const std::uint32_t index = mesh.Add(VertexAt(rect, (edge + Vec2(1, 1)) * 0.5f));
        if (i > 0) mesh.AddTriangle(centre, previous, index);
        previous = index;
    }
}

}  // namespace zorvik
