/*
 * Raises the events through which a component's fields are loaded on waking and saved on request
 * or destruction, and builds their store keys.
 */
#include "game/core/save_data.h"

#include "engine/core/game_object.h"

namespace zorvik {

Event<SaveData&> SaveData::OnCreated;
Event<SaveData&> SaveData::OnDestroyed;

void SaveData::Save() {
    OnDestroyed.Raise(*this);
}

std::string SaveData::KeyOf(const Field& field) const {
    return gameObject.name + field.name;
}

void SaveData::Awake() {
    OnCreated.Raise(*this);
}

void SaveData::OnDestroy() {
    OnDestroyed.Raise(*this);
}

}  // namespace zorvik
