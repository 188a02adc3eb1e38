#include "engine/core/component.h"

#include <cassert>

#include "engine/core/scene.h"

namespace zorvik {

// Components are made only by GameObject::AddComponent, which names the owner being built.
Component::Component() : gameObject(*GameObject::PendingOwner()), transform(gameObject.transform) {
    assert(&gameObject && "components are made with GameObject::AddComponent");
}

Component::~Component() = default;

void Component::SetEnabled(bool enabled) {
    if (_enabled == enabled) return;
    _enabled = enabled;
    gameObject.scene.RefreshEnabled(*this);
}

bool Component::IsActiveAndEnabled() const { return _enableNotified; }

}  // namespace zorvik
