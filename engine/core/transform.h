#pragma once
// Position, rotation and scale of a game object, relative to its parent, and the parent/child tree.

#include <string_view>
#include <vector>

#include "engine/core/object.h"
#include "engine/math/math.h"

namespace zorvik {

class GameObject;

class Transform final : public Object {
public:
    GameObject& gameObject;

    Transform(GameObject& owner, std::shared_ptr<LifeState> life);
    ~Transform() override = default;

    Vec3 LocalPosition() const { return _localPosition; }
    Quat LocalRotation() const { return _localRotation; }
    Vec3 LocalScale() const { return _localScale; }
    Vec3 LocalEulerAngles() const { return ToEuler(_localRotation); }
    void SetLocalPosition(const Vec3& position);
    void SetLocalRotation(const Quat& rotation);
    void SetLocalScale(const Vec3& scale);
    void SetLocalEulerAngles(const Vec3& degrees) { SetLocalRotation(Euler(degrees)); }
    void SetLocalPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Position() const;
    Quat Rotation() const;
    Vec3 EulerAngles() const { return ToEuler(Rotation()); }
    // The world scale as well as a matrix without shear can give it.
    Vec3 LossyScale() const;
    void SetPosition(const Vec3& position);
    void SetRotation(const Quat& rotation);
    void SetEulerAngles(const Vec3& degrees) { SetRotation(Euler(degrees)); }
    void SetPositionAndRotation(const Vec3& position, const Quat& rotation);

    Vec3 Forward() const { return Rotation() * Vec3{0, 0, 1}; }
    Vec3 Up() const { return Rotation() * Vec3{0, 1, 0}; }
    Vec3 Right() const { return Rotation() * Vec3{1, 0, 0}; }
    // Turns the object so that its forward axis points at `target` (world).
    void LookAt(const Vec3& target, const Vec3& up = {0, 1, 0});
    void Translate(const Vec3& offset) { SetLocalPosition(_localPosition + offset); }

    const Mat4& LocalToWorldMatrix() const;
    Mat4 WorldToLocalMatrix() const;
    Vec3 TransformPoint(const Vec3& local) const;
    Vec3 InverseTransformPoint(const Vec3& world) const;
    // Rotation only.
    Vec3 TransformDirection(const Vec3& local) const { return Rotation() * local; }
    Vec3 InverseTransformDirection(const Vec3& world) const;
    // Rotation and scale, no translation.
    Vec3 TransformVector(const Vec3& local) const;
    Vec3 InverseTransformVector(const Vec3& world) const;

    Transform* Parent() const { return _parent; }
    Transform& Root();
    // Moves this object under `parent` (null: to the scene root). With worldPositionStays the world
    // pose is kept and the local values change; without, the local values are kept.
    // Refuses (and logs) a parent that is this object or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    bool IsChildOf(const Transform& ancestor) const;  // true for itself too

    int ChildCount() const { return int(_children.size()); }
    Transform* GetChild(int index) const;
    const std::vector<Transform*>& Children() const { return _children; }
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    // A descendant by name, or by a path of names separated by '/'.
    Transform* Find(std::string_view path) const;

    // Bumped whenever this transform or an ancestor moves; lets observers cache derived values.
    unsigned long long Version() const { return _version; }
    // Bumped whenever any transform moves to another parent; lets walks of the hierarchy tell that
    // nothing was rearranged since they last ran.
    static unsigned long long ParentChanges() { return _parentChanges; }
    // The transform moved by parent change number `change` (counting from 1), while it is among
    // the last kRecentParentChanges; null before that. Only for comparing: it may be gone.
    static constexpr unsigned long long kRecentParentChanges = 32;
    static const Transform* ParentChanged(unsigned long long change) {
        if (change == 0 || change > _parentChanges ||
            _parentChanges - change >= kRecentParentChanges)
            return nullptr;
        return _recentParentChanges[change % kRecentParentChanges];
    }

private:
    friend class Scene;
    void MarkDirty();
    std::vector<Transform*>& SiblingList();

    Vec3 _localPosition{0, 0, 0};
    Quat _localRotation{1, 0, 0, 0};
    Vec3 _localScale{1, 1, 1};
    Transform* _parent = nullptr;
    std::vector<Transform*> _children;
    mutable Mat4 _world{1.0f};
    mutable bool _worldDirty = true;
    unsigned long long _version = 0;
    static inline unsigned long long _parentChanges = 0;
    static inline const Transform* _recentParentChanges[kRecentParentChanges] = {};
};

}  // namespace zorvik
