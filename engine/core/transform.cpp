/*
 * Keeps each object's pose relative to its parent and derives the world pose on demand. Setters
 * that take world values convert them into the parent's space and hand them to the local setters,
 * which mark the subtree dirty; the next read of a matrix rebuilds it from the parent's. World
 * rotation and scale are not cached but multiplied up the parent chain on each call. The tree is
 * held twice, as a parent pointer and as the parent's child list (the scene's root list for a
 * root), and SetParent keeps both in step.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace zorvik {

Transform::Transform(GameObject& owner, std::shared_ptr<LifeState> life)
    : Object(std::move(life)), gameObject(owner) {}

// Stopping early relies on a rule that LocalToWorldMatrix keeps: a clean node has only clean
// ancestors, so nothing below a dirty node can be clean.
void Transform::MarkDirty() {
    ++_version;
    if (_worldDirty) return;  // a dirty node's descendants are dirty already
    _worldDirty = true;
    for (Transform* child : _children) child->MarkDirty();
}

void Transform::SetLocalPosition(const Vec3& position) {
    if (position == _localPosition) return;  // the same place is no change to draw
    _localPosition = position;
    _worldDirty = false;  // force the walk: MarkDirty stops at dirty nodes
    MarkDirty();
}

void Transform::SetLocalRotation(const Quat& rotation) {
    // A rotation read back and set again may normalise a bit differently: it is the same.
    if (rotation == _localRotation) return;
    const Quat normalized = glm::normalize(rotation);
    if (normalized == _localRotation) return;
    _localRotation = normalized;
    _worldDirty = false;
    MarkDirty();
}

void Transform::SetLocalScale(const Vec3& scale) {
    if (scale == _localScale) return;
    _localScale = scale;
    _worldDirty = false;
    MarkDirty();
}

void Transform::SetLocalPositionAndRotation(const Vec3& position, const Quat& rotation) {
    const Quat normalized = glm::normalize(rotation);
    // A camera rig applies its pose every frame: the same pose is no change to draw.
    if (position == _localPosition && (rotation == _localRotation || normalized == _localRotation))
        return;
    _localPosition = position;
    _localRotation = normalized;
    _worldDirty = false;
    MarkDirty();
}

// Recurses up to the nearest clean ancestor and cleans each node on the way back. The reference is
// to the cached matrix, so its content changes when a later call rebuilds it.
const Mat4& Transform::LocalToWorldMatrix() const {
    if (_worldDirty) {
        const Mat4 local = Trs(_localPosition, _localRotation, _localScale);
        _world = _parent ? _parent->LocalToWorldMatrix() * local : local;
        _worldDirty = false;
    }
    return _world;
}

Mat4 Transform::WorldToLocalMatrix() const {
    const Mat4& world = LocalToWorldMatrix();
    // The determinant is the product of the three scales, so a tiny uniform scale counts as zero
    // too: 0.00001 gives 1e-15.
    if (std::fabs(glm::determinant(world)) < 1e-12f) {
        // A zero scale somewhere: undo position and rotation, leave scale alone.
        return glm::mat4_cast(glm::inverse(Rotation())) *
               Trs(-Position(), Quat(1, 0, 0, 0), Vec3(1));
    }
    return glm::inverse(world);
}

Vec3 Transform::Position() const {
    return Vec3(LocalToWorldMatrix()[3]);
}

// Built from the local rotations rather than taken out of the matrix, so scale cannot distort it.
Quat Transform::Rotation() const {
    return _parent ? glm::normalize(_parent->Rotation() * _localRotation) : _localRotation;
}

Vec3 Transform::LossyScale() const {
    return _parent ? _parent->LossyScale() * _localScale : _localScale;
}

// Under an unrotated, unscaled parent at (10, 0, 0), world (12, 0, 0) is stored as local (2, 0,
// 0).
void Transform::SetPosition(const Vec3& position) {
    SetLocalPosition(_parent ? _parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(const Quat& rotation) {
    SetLocalRotation(_parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

// Both values go in with one call, so the subtree is walked once instead of twice.
void Transform::SetPositionAndRotation(const Vec3& position, const Quat& rotation) {
    SetLocalPositionAndRotation(_parent ? _parent->InverseTransformPoint(position) : position,
                                _parent ? glm::inverse(_parent->Rotation()) * rotation : rotation);
}

void Transform::LookAt(const Vec3& target, const Vec3& up) {
    const Vec3 direction = target - Position();
    // A target at the object's own position gives no direction to face, so the rotation stays.
    if (glm::length(direction) < 1e-6f) return;
    SetRotation(LookRotation(direction, up));
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 1.0f));
}

Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 1.0f));
}

Vec3 Transform::InverseTransformDirection(const Vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

// The zero in w drops the matrix's translation; points pass 1 to keep it.
Vec3 Transform::TransformVector(const Vec3& local) const {
    return Vec3(LocalToWorldMatrix() * Vec4(local, 0.0f));
}

Vec3 Transform::InverseTransformVector(const Vec3& world) const {
    return Vec3(WorldToLocalMatrix() * Vec4(world, 0.0f));
}

Transform& Transform::Root() {
    Transform* at = this;
    while (at->_parent) at = at->_parent;
    return *at;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* at = this; at; at = at->_parent)
        if (at == &ancestor) return true;
    return false;
}

// Picks the list by the current _parent, so the answer changes as soon as that pointer does.
std::vector<Transform*>& Transform::SiblingList() {
    return _parent ? _parent->_children : gameObject.scene._roots;
}

// Naming the present parent again succeeds without marking anything dirty or telling the scene.
// Both refusals come before the first change, so a failed call leaves the tree as it was.
bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    if (parent == _parent) return true;
    if (parent && parent->IsChildOf(*this)) {
        Log::Error("cannot parent '", gameObject.name, "' under its own descendant '",
                   parent->gameObject.name, "'");
        return false;
    }
    if (parent && &parent->gameObject.scene != &gameObject.scene) {
        Log::Error("cannot parent '", gameObject.name, "' under an object of another scene");
        return false;
    }
    // Read the world pose while the old parent is still linked, since all three walk the parent
    // chain.
    const Vec3 position = Position();
    const Quat rotation = Rotation();
    const Vec3 scale = LossyScale();

    // Leave the old list before _parent changes and join the new one after it, because SiblingList
    // follows that pointer. The object becomes the last sibling.
    auto& oldList = SiblingList();
    oldList.erase(std::find(oldList.begin(), oldList.end(), this));
    _parent = parent;
    SiblingList().push_back(this);

    if (worldPositionStays) {
        if (parent) {
            const Vec3 parentScale = parent->LossyScale();
            // World scale 2 under a parent of scale 4 becomes local 0.5. On an axis where the
            // parent's scale is almost zero the world value is kept, which avoids dividing by it.
            auto divide = [](float a, float b) { return std::fabs(b) < 1e-12f ? a : a / b; };
            _localPosition = parent->InverseTransformPoint(position);
            _localRotation = glm::normalize(glm::inverse(parent->Rotation()) * rotation);
            _localScale = {divide(scale.x, parentScale.x), divide(scale.y, parentScale.y),
                           divide(scale.z, parentScale.z)};
        } else {
            _localPosition = position;
            _localRotation = rotation;
            _localScale = scale;
        }
    }
    // The world matrix is rebuilt even when the local values stay, as it now hangs on another
    // parent.
    _worldDirty = false;
    MarkDirty();
    ++_parentChanges;
    // The slots are used in a ring: change 33 lands in slot 1 over change 1, which ParentChanged
    // by then answers with null.
    _recentParentChanges[_parentChanges % kRecentParentChanges] = this;
    gameObject.scene.OnParentChanged(gameObject);
    return true;
}

Transform* Transform::GetChild(int index) const {
    if (index < 0 || index >= int(_children.size())) return nullptr;
    return _children[std::size_t(index)];
}

int Transform::SiblingIndex() const {
    const auto& list = const_cast<Transform*>(this)->SiblingList();
    return int(std::find(list.begin(), list.end(), this) - list.begin());
}

// The index counts in the list without this object: in A, B, C, moving A to 2 gives B, C, A.
// Values out of range are clamped to the ends.
void Transform::SetSiblingIndex(int index) {
    auto& list = SiblingList();
    list.erase(std::find(list.begin(), list.end(), this));
    index = std::clamp(index, 0, int(list.size()));
    list.insert(list.begin() + index, this);
    ++_version;
}

void Transform::SetAsLastSibling() {
    SetSiblingIndex(int(SiblingList().size()));
}

// Each step looks at direct children only. With several children of the same name, a path that
// fails below the first goes on to the next.
Transform* Transform::Find(std::string_view path) const {
    const std::size_t slash = path.find('/');
    const std::string_view head = path.substr(0, slash);
    for (Transform* child : _children) {
        if (child->gameObject.name != head) continue;
        if (slash == std::string_view::npos) return child;
        if (Transform* found = child->Find(path.substr(slash + 1))) return found;
    }
    return nullptr;
}

}  // namespace zorvik
