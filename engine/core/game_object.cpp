/*
 * Holds the parts of a game object that need the complete Scene: activation changes and new
 * components are recorded here, then reported to it.
 */
#include "engine/core/game_object.h"

#include "engine/core/component.h"
#include "engine/core/scene.h"

namespace zorvik {

GameObject::GameObject(Key, Scene& owner, std::string objectName)
    : name(std::move(objectName)), transform(*this, Life()), scene(owner) {}

// Last added goes first, an order the vector's own destructor does not promise.
GameObject::~GameObject() {
    while (!_components.empty()) _components.pop_back();
}

GameObject*& GameObject::PendingOwner() {
    thread_local GameObject* pending = nullptr;
    return pending;
}

void GameObject::SetActive(bool active) {
    if (_activeSelf == active) return;
    _activeSelf = active;
    scene.OnActiveChanged(*this);
}

void GameObject::Attach(std::unique_ptr<Component> component) {
    // Taken before the move, which empties `component`.
    Component& added = *component;
    _components.push_back(std::move(component));
    scene.Register(added);
}

}  // namespace zorvik
