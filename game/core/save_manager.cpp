#include "game/core/save_manager.h"

#include "game/core/save_data.h"

namespace zorvik {

namespace {
// Identifies the manager's OnCreated registration, which forwards to the static loader.
const int kLoadKey = 0;
}  // namespace

void SaveManager::SaveData(zorvik::SaveData& saveData) {
    for (const auto& field : saveData.Fields().Entries())
        if (!field.notSaved) field.save(saveData, saveData.KeyOf(field));
}

void SaveManager::LoadSaveData(zorvik::SaveData& saveData) {
    for (const auto& field : saveData.Fields().Entries()) {
        if (field.notSaved) continue;
        const std::string key = saveData.KeyOf(field);
        if (!field.load(saveData, key)) field.save(saveData, key);
    }
}

void SaveManager::Awake() {
    zorvik::SaveData::OnDestroyed.Subscribe(this, &SaveManager::SaveData);
    zorvik::SaveData::OnCreated.Subscribe(this, &kLoadKey, [this](zorvik::SaveData& saveData) {
        LoadSaveData(saveData);
        std::erase_if(_loaded, [](const Ref<zorvik::SaveData>& loaded) { return !loaded; });
        _loaded.emplace_back(&saveData);
    });
    _instance = this;
}

// The manager lives as long as the scene; letting go here keeps a later scene from finding
// registrations of this one. A scene closes its objects in turn, so components it closes after
// the manager are saved now rather than lost.
void SaveManager::OnDestroy() {
    for (const Ref<zorvik::SaveData>& loaded : _loaded)
        if (zorvik::SaveData* saveData = loaded.Get()) SaveData(*saveData);
    _loaded.clear();
    zorvik::SaveData::OnDestroyed.UnsubscribeAll(this);
    zorvik::SaveData::OnCreated.UnsubscribeAll(this);
    if (_instance == this) _instance = nullptr;
}

}  // namespace zorvik
