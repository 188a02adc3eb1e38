#pragma once
// A template (what a designer calls a prefab): a builder function that makes an object tree and
// returns its root component. Copies of a template share one builder, so replacing it at run time
// (a test swapping in a lighter block, a designer's variant) reaches every holder.
// The Awakes of the built tree run when the build is complete, in execution order.

#include <functional>
#include <memory>

#include "engine/core/scene.h"

namespace zorvik {

template <class T>
class Template {
public:
    using Builder = std::function<T&(Scene& scene, Transform* parent)>;

    Template() = default;
    Template(Builder builder) : _builder(std::make_shared<Builder>(std::move(builder))) {}

    explicit operator bool() const { return _builder && *_builder; }

    void Replace(Builder builder) {
        if (_builder) {
            *_builder = std::move(builder);
        } else {
            _builder = std::make_shared<Builder>(std::move(builder));
        }
    }

    // Builds a copy under `parent` (null: at the scene root) of the parent's or the current scene.
    T& Instantiate(Transform* parent = nullptr) const {
        Scene& scene = parent ? parent->gameObject.scene : *Scene::Current();
        return Instantiate(scene, parent);
    }

    T& Instantiate(Scene& scene, Transform* parent = nullptr) const {
        Scene::HookBatch batch(scene);
        return (*_builder)(scene, parent);
    }

    // Builds a copy placed at a world position and rotation.
    T& Instantiate(const Vec3& position, const Quat& rotation, Transform* parent = nullptr) const {
        Scene& scene = parent ? parent->gameObject.scene : *Scene::Current();
        Scene::HookBatch batch(scene);
        T& root = (*_builder)(scene, parent);
        root.transform.SetPositionAndRotation(position, rotation);
        return root;
    }

private:
    std::shared_ptr<Builder> _builder;
};

}  // namespace zorvik
