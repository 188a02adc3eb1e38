/*
 * Keeps UI rectangles placed relative to their parents, with the Transform's local position as the
 * stored place. Size and anchor setters run through Change, which reads the anchored position,
 * alters the fields, writes the position back and, if the local rectangle differs, sends the old
 * and new one down through ChildrenFollow and FollowParent. Each element records the parent and
 * parent rectangle it last placed itself in; SyncTree uses that record to catch reparenting done
 * through the Transform. GetRect caches against shared counters, so code that resizes without
 * changing the tree must bump _sizeChanges.
 */
#include "engine/ui/rect_transform.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/game_object.h"
#include "engine/ui/canvas.h"

namespace zorvik {

namespace {

// Every rectangle by its transform: looked up constantly while walking and laying out the UI.
std::unordered_map<const Transform*, RectTransform*>& Registry() {
    static std::unordered_map<const Transform*, RectTransform*> registry;
    return registry;
}

}  // namespace

RectTransform::RectTransform() {
    Registry()[&transform] = this;
    ++_madeOrRemoved;
}

RectTransform::~RectTransform() {
    const auto it = Registry().find(&transform);
    // Ensure can add a new rectangle while the old one is still being destroyed. The entry then
    // belongs to the new one, and the old destructor must leave it alone.
    if (it != Registry().end() && it->second == this) Registry().erase(it);
    ++_madeOrRemoved;
}

unsigned long long RectTransform::StructureVersion() {
    return _madeOrRemoved + Transform::ParentChanges();
}

RectTransform* RectTransform::Of(const Transform& transform) {
    const auto& registry = Registry();
    const auto it = registry.find(&transform);
    return it == registry.end() || it->second->IsDestroying() ? nullptr : it->second;
}

RectTransform& RectTransform::Ensure(GameObject& object) {
    if (RectTransform* existing = Of(object.transform)) return *existing;
    return object.AddComponent<RectTransform>();
}

RectTransform* RectTransform::ParentRect() const {
    const Transform* parent = transform.Parent();
    return parent ? Of(*parent) : nullptr;
}

Rect RectTransform::ParentRectValue() const {
    const RectTransform* parent = ParentRect();
    // Without a parent rectangle the anchors span nothing, so the size is just the size delta.
    return parent ? parent->GetRect() : Rect{};
}

// The origin is the pivot, so the lower left corner is negative by the pivot's share of the size.
// In a 400 by 200 parent, anchors (0, 0) to (1, 1), size delta (-20, -20) and a centred pivot give
// {-190, -90, 380, 180}.
Rect RectTransform::ComputeRect(const Rect& parentRect) const {
    const Vec2 size = parentRect.Size() * (_anchorMax - _anchorMin) + _sizeDelta;
    return {-_pivot.x * size.x, -_pivot.y * size.y, size.x, size.y};
}

// For the parent rectangle {-200, -100, 400, 200}, anchors (0, 0) to (1, 0) and a centred pivot
// give (0, -100).
Vec2 RectTransform::AnchorReference(const Rect& parentRect) const {
    return parentRect.Min() + parentRect.Size() * (_anchorMin + (_anchorMax - _anchorMin) * _pivot);
}

Rect RectTransform::GetRect() const {
    const unsigned long long structure = StructureVersion();
    // _sizeChanges starts at 1 and _rectSizes at 0, so the first call computes. The counters are
    // shared, so one resize anywhere makes each rectangle recompute on its next read.
    if (_rectSizes != _sizeChanges || _rectStructure != structure) {
        _rect = ComputeRect(ParentRectValue());
        _rectSizes = _sizeChanges;
        _rectStructure = structure;
    }
    return _rect;
}

Vec2 RectTransform::AnchoredPosition() const {
    const Vec3 local = transform.LocalPosition();
    return Vec2(local) - AnchorReference(ParentRectValue());
}

Vec2 RectTransform::OffsetMin() const {
    return AnchoredPosition() - _sizeDelta * _pivot;
}

Vec2 RectTransform::OffsetMax() const {
    return AnchoredPosition() + _sizeDelta * (Vec2(1, 1) - _pivot);
}

void RectTransform::WriteAnchoredPosition(const Vec2& position, const Rect& parentRect) {
    const Vec2 local = AnchorReference(parentRect) + position;
    const Vec3 current = transform.LocalPosition();
    if (current.x != local.x || current.y != local.y)
        transform.SetLocalPosition({local.x, local.y, current.z});
}

template <class Mutate>
void RectTransform::Change(Mutate&& mutate) {
    const Rect parentRect = ParentRectValue();
    // Read before mutate runs, since the reference point depends on the anchors and pivot about to
    // change.
    Vec2 anchored = Vec2(transform.LocalPosition()) - AnchorReference(parentRect);
    const Rect before = ComputeRect(parentRect);
    mutate(anchored);
    WriteAnchoredPosition(anchored, parentRect);
    _syncedParent = transform.Parent();
    _syncedParentRect = parentRect;
    _synced = true;
    // Bumped even if the rectangle comes out equal, because the anchors or position may have
    // changed.
    ++_version;
    const Rect after = ComputeRect(parentRect);
    if (before == after) return;
    ++_sizeChanges;
    ChildrenFollow(before, after);
}

// The anchored position is measured in the old parent rectangle and written in the new one. An
// element anchored 30 from the left edge of a centred-pivot parent that grows from 400 to 600 wide
// goes from local x -170 to -270.
void RectTransform::FollowParent(const Rect& before, const Rect& after) {
    const Vec2 anchored = Vec2(transform.LocalPosition()) - AnchorReference(before);
    const Rect mineBefore = ComputeRect(before);
    WriteAnchoredPosition(anchored, after);
    _syncedParent = transform.Parent();
    _syncedParentRect = after;
    _synced = true;
    ++_version;
    const Rect mineAfter = ComputeRect(after);
    if (mineBefore == mineAfter) return;
    ++_sizeChanges;
    ChildrenFollow(mineBefore, mineAfter);
}

void RectTransform::ChildrenFollow(const Rect& before, const Rect& after) {
    for (Transform* child : transform.Children()) {
        RectTransform* rect = Of(*child);
        if (!rect) continue;
        // A child's own record wins over `before`, as it may have been placed in an older
        // rectangle.
        const bool knows = rect->_synced && rect->_syncedParent == &transform;
        rect->FollowParent(knows ? rect->_syncedParentRect : before, after);
    }
}

void RectTransform::SyncTree() {
    SyncWith(ParentRectValue());
}

void RectTransform::SyncWith(const Rect& parentRect) {
    // A first sight or a new parent only updates the record; the element stays where its Transform
    // put it. Its children may still move, since the rectangle passed down below can differ from
    // the one they recorded.
    if (!_synced || _syncedParent != transform.Parent()) {
        _syncedParent = transform.Parent();
        _syncedParentRect = parentRect;
        _synced = true;
    } else if (!(parentRect == _syncedParentRect)) {
        FollowParent(_syncedParentRect, parentRect);
    }
    const Rect mine = ComputeRect(parentRect);
    for (Transform* child : transform.Children())
        if (RectTransform* rect = Of(*child)) rect->SyncWith(mine);
}

void RectTransform::SetAnchorMin(const Vec2& anchor) {
    Change([&](Vec2&) { _anchorMin = anchor; });
}

void RectTransform::SetAnchorMax(const Vec2& anchor) {
    Change([&](Vec2&) { _anchorMax = anchor; });
}

void RectTransform::SetAnchors(const Vec2& min, const Vec2& max) {
    Change([&](Vec2&) {
        _anchorMin = min;
        _anchorMax = max;
    });
}

void RectTransform::SetPivot(const Vec2& pivot) {
    // The anchored position holds, so the element itself shifts: with point anchors and size 100,
    // going from pivot 0.5 to 0 moves its span from -50..50 to 0..100 around the same point.
    Change([&](Vec2&) { _pivot = pivot; });
}

void RectTransform::SetSizeDelta(const Vec2& sizeDelta) {
    if (sizeDelta == _sizeDelta) return;
    Change([&](Vec2&) { _sizeDelta = sizeDelta; });
}

// Only moves the element: its local rectangle is unchanged, so neither the children nor the cached
// rectangles need an update.
void RectTransform::SetAnchoredPosition(const Vec2& position) {
    const Rect parentRect = ParentRectValue();
    WriteAnchoredPosition(position, parentRect);
    _syncedParent = transform.Parent();
    _syncedParentRect = parentRect;
    _synced = true;
    ++_version;
}

void RectTransform::SetOffsetMin(const Vec2& offset) {
    Change([&](Vec2& anchored) {
        // The top right corner stays put. With size 100, pivot 0.5 and position 0, changing the
        // offset from -50 to -70 is a shift of -20: size 120, position -10, far edge still at 50.
        const Vec2 shift = offset - (anchored - _sizeDelta * _pivot);
        _sizeDelta -= shift;
        anchored += shift * (Vec2(1, 1) - _pivot);
    });
}

void RectTransform::SetOffsetMax(const Vec2& offset) {
    Change([&](Vec2& anchored) {
        const Vec2 shift = offset - (anchored + _sizeDelta * (Vec2(1, 1) - _pivot));
        _sizeDelta += shift;
        anchored += shift * _pivot;
    });
}

void RectTransform::Set(const Vec2& anchorMin, const Vec2& anchorMax, const Vec2& pivot,
                        const Vec2& anchoredPosition, const Vec2& sizeDelta) {
    Change([&](Vec2& anchored) {
        _anchorMin = anchorMin;
        _anchorMax = anchorMax;
        _pivot = pivot;
        _sizeDelta = sizeDelta;
        anchored = anchoredPosition;
    });
}

void RectTransform::Stretch(const Vec2& insetMin, const Vec2& insetMax) {
    // With stretched anchors the offsets are the insets; the pivot decides the anchored position.
    Change([&](Vec2& anchored) {
        _anchorMin = {0, 0};
        _anchorMax = {1, 1};
        _sizeDelta = -(insetMin + insetMax);
        // Insets of 10 and 30 with pivot 0.5 give a size delta of -40 and a position of 10 - 20 =
        // -10.
        anchored = insetMin + _sizeDelta * _pivot;
    });
}

void RectTransform::Place(const Vec2& anchor, const Vec2& size, const Vec2& position) {
    Change([&](Vec2& anchored) {
        _anchorMin = anchor;
        _anchorMax = anchor;
        _sizeDelta = size;
        anchored = position;
    });
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size) {
    const int i = int(axis);
    const Rect parentRect = ParentRectValue();
    Vec2 sizeDelta = _sizeDelta;
    sizeDelta[i] = size - parentRect.Size()[i] * (_anchorMax[i] - _anchorMin[i]);
    SetSizeDelta(sizeDelta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size) {
    const int i = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool far = edge == Edge::Top || edge == Edge::Right;
    Change([&](Vec2& anchored) {
        _anchorMin[i] = far ? 1.0f : 0.0f;
        _anchorMax[i] = _anchorMin[i];
        _sizeDelta[i] = size;
        // Turns the edge's inset into the pivot's distance: inset 20, size 100 and pivot 0.5 give
        // -70 from the right edge and 70 from the left.
        anchored[i] = far ? -inset - size * (1 - _pivot[i]) : inset + size * _pivot[i];
    });
}

std::array<Vec3, 4> RectTransform::GetLocalCorners() const {
    const Rect r = GetRect();
    return {Vec3(r.x, r.y, 0), Vec3(r.x, r.y + r.height, 0), Vec3(r.x + r.width, r.y + r.height, 0),
            Vec3(r.x + r.width, r.y, 0)};
}

std::array<Vec3, 4> RectTransform::GetWorldCorners() const {
    std::array<Vec3, 4> corners = GetLocalCorners();
    for (Vec3& corner : corners) corner = transform.TransformPoint(corner);
    return corners;
}

Rect RectTransform::WorldBounds() const {
    const std::array<Vec3, 4> corners = GetWorldCorners();
    Vec2 min(corners[0]), max(corners[0]);
    for (const Vec3& c : corners) {
        min = glm::min(min, Vec2(c));
        max = glm::max(max, Vec2(c));
    }
    return Rect::MinMax(min, max);
}

Canvas* RectTransform::RootCanvas() const {
    Canvas* found = nullptr;
    // Walks all the way up instead of stopping at the first canvas, so the outermost one wins.
    for (const Transform* at = &transform; at; at = at->Parent())
        if (Canvas* canvas = at->gameObject.GetComponent<Canvas>()) found = canvas;
    return found;
}

bool RectTransform::SetParent(Transform* parent, bool worldPositionStays) {
    const Rect before = GetRect();
    if (!transform.SetParent(parent, worldPositionStays)) return false;
    // Records the new placement at once, so a later SyncTree doesn't take this for an unseen move.
    _syncedParent = transform.Parent();
    _syncedParentRect = ParentRectValue();
    _synced = true;
    ++_version;
    const Rect after = GetRect();
    if (!(before == after)) ChildrenFollow(before, after);
    return true;
}

}  // namespace zorvik
