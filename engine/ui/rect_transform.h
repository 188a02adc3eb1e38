#pragma once
// The rectangle of a UI element inside its parent's rectangle, in canvas units with y up.
//
// The element's Transform stays the one truth for where it is: its local position is the pivot,
// measured from the parent rectangle's pivot. The rectangle adds
//   anchors      two points in the parent rectangle, 0..1 across and up it; apart, they stretch
//                the element with the parent;
//   pivot        the point of the element (0..1 across and up it) that sits at its position and
//                that it scales and turns about;
//   anchored position   where the pivot sits from its anchor point: for anchors at one point, from
//                that point; for stretched anchors, from the point of the anchor box at the pivot's
//                fraction (so anchors at the bottom left measure from the parent's bottom left);
//   size delta   the element's size minus the size of its anchor box.
// Setting any of them keeps the anchored position, and children follow when the rectangle moves
// or resizes. Moving the Transform (a local-move tween) moves the anchored position with it.

#include <array>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/math/math.h"

namespace zorvik {

class Canvas;
class CanvasGroup;
class Graphic;
class LayoutController;
class LayoutProvider;
class Mask;

// An axis-aligned rectangle: the corner with the smallest x and y, and the size.
struct Rect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    Vec2 Size() const { return {width, height}; }
    // Inclusive on every edge, so a point on the border of a button still hits it.
    bool Contains(const Vec2& p) const {
        return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height;
    }
    static Rect MinMax(const Vec2& min, const Vec2& max) {
        return {min.x, min.y, max.x - min.x, max.y - min.y};
    }
    friend bool operator==(const Rect&, const Rect&) = default;
};

class RectTransform : public Component {
public:
    enum class Axis { Horizontal = 0, Vertical = 1 };
    enum class Edge { Left, Right, Top, Bottom };

    // The UI components of this object, in the order they were added. The UI walks these every
    // frame instead of searching the object's components; each part adds itself when it is made
    // and leaves when it goes.
    struct Parts {
        std::vector<Graphic*> graphics;
        std::vector<CanvasGroup*> groups;
        std::vector<Mask*> masks;
        std::vector<LayoutProvider*> providers;
        std::vector<LayoutController*> controllers;
    };

    RectTransform();
    ~RectTransform() override;

    // The rectangle of `transform`'s object, or null when it has none.
    static RectTransform* Of(const Transform& transform);
    // The object's rectangle, added if missing.
    static RectTransform& Ensure(GameObject& object);

    Vec2 AnchorMin() const { return _anchorMin; }
    Vec2 AnchorMax() const { return _anchorMax; }
    Vec2 Pivot() const { return _pivot; }
    Vec2 SizeDelta() const { return _sizeDelta; }
    Vec2 AnchoredPosition() const;
    // The corners of the rectangle from its anchor box's corners: bottom left and top right.
    Vec2 OffsetMin() const;
    Vec2 OffsetMax() const;

    void SetAnchorMin(const Vec2& anchor);
    void SetAnchorMax(const Vec2& anchor);
    void SetAnchors(const Vec2& min, const Vec2& max);
    void SetPivot(const Vec2& pivot);
    void SetSizeDelta(const Vec2& sizeDelta);
    void SetAnchoredPosition(const Vec2& position);
    void SetOffsetMin(const Vec2& offset);
    void SetOffsetMax(const Vec2& offset);
    // Anchors, pivot, anchored position and size delta in one go, children moved once.
    void Set(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& pivot,
             const Vec2& anchoredPosition, const Vec2& sizeDelta);

    // Fills the parent, inset by the given margins (left, bottom) and (right, top).
    void Stretch(const Vec2& insetMin = {0, 0}, const Vec2& insetMax = {0, 0});
    // Sits at one anchor point with a fixed size.
    void Place(const Vec2& anchor, const Vec2& size, const Vec2& position = {0, 0});
    // Makes the size along `axis` exactly `size`, keeping the anchors.
    void SetSizeWithCurrentAnchors(Axis axis, float size);
    // Anchors the element to one parent edge, `inset` from it, with `size` along that axis.
    void SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size);

    // The rectangle in local units, relative to the pivot (the Transform's origin).
    Rect GetRect() const;
    Vec2 Size() const { return GetRect().Size(); }
    float Width() const { return GetRect().width; }
    float Height() const { return GetRect().height; }
    // Corners in local units or in UI world units (screen pixels for a screen canvas):
    // bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> GetLocalCorners() const;
    std::array<Vec3, 4> GetWorldCorners() const;
    // The smallest screen-aligned rectangle around the world corners.
    Rect WorldBounds() const;

    RectTransform* ParentRect() const;
    // The canvas at the top of this element's tree, or null when it is on no canvas.
    Canvas* RootCanvas() const;

    // Moves this element under `parent` like Transform::SetParent, then lets its own children
    // follow if its rectangle changed size with the new parent.
    bool SetParent(Transform* parent, bool worldPositionStays = true);

    // Bumped whenever the rectangle or its anchors change; layout and caches compare it.
    unsigned long long Version() const { return _version; }

    const Parts& UiParts() const { return _parts; }
    template <class Part>
    void AddPart(Part* part) {
        List(part).push_back(part);
    }
    template <class Part>
    void RemovePart(Part* part) {
        std::erase(List(part), part);
    }

    // Catches what no setter saw (an element moved to another parent through its Transform):
    // children follow this rectangle's current size. Cheap when nothing changed.
    void SyncTree();
    // Bumped whenever a rectangle is made or removed or any transform changes parent: the only
    // changes the setters do not pass on to the children themselves, so while it holds still,
    // SyncTree would find nothing to do.
    static unsigned long long StructureVersion();
    // Bumped whenever a rectangle is made or removed (the rest of StructureVersion is
    // Transform::ParentChanges).
    static unsigned long long MadeOrRemoved() { return _madeOrRemoved; }

private:
    std::vector<Graphic*>& List(Graphic*) { return _parts.graphics; }
    std::vector<CanvasGroup*>& List(CanvasGroup*) { return _parts.groups; }
    std::vector<Mask*>& List(Mask*) { return _parts.masks; }
    std::vector<LayoutProvider*>& List(LayoutProvider*) { return _parts.providers; }
    std::vector<LayoutController*>& List(LayoutController*) { return _parts.controllers; }

    void SyncWith(const Rect& parentRect);
    Rect ComputeRect(const Rect& parentRect) const;
    Vec2 AnchorReference(const Rect& parentRect) const;
    Rect ParentRectValue() const;
    void WriteAnchoredPosition(const Vec2& position, const Rect& parentRect);
    template <class Mutate>
    void Change(Mutate&& mutate);
    // Children keep their anchored positions while this rectangle goes from `before` to `after`.
    void FollowParent(const Rect& before, const Rect& after);
    void ChildrenFollow(const Rect& before, const Rect& after);

    Vec2 _anchorMin{0.5f, 0.5f};
    Vec2 _anchorMax{0.5f, 0.5f};
    Vec2 _pivot{0.5f, 0.5f};
    Vec2 _sizeDelta{100, 100};
    // What SyncTree compares: the parent and the rectangle this element last placed itself in.
    const Transform* _syncedParent = nullptr;
    Rect _syncedParentRect{};
    bool _synced = false;
    unsigned long long _version = 0;
    Parts _parts;
    // GetRect reads its parents' rectangles up to the canvas; it is kept until some rectangle's
    // size (not its place) or the tree changes, so that moving things costs no such walks.
    mutable Rect _rect{};
    mutable unsigned long long _rectSizes = 0, _rectStructure = 0;
    static inline unsigned long long _madeOrRemoved = 0;
    static inline unsigned long long _sizeChanges = 1;
};

}  // namespace zorvik
