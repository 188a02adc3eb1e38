#pragma once
// Loads every SaveData component when it is created and saves it when it is destroyed or asks to
// be saved. It must exist before any SaveData component: it wakes at order -1000, they at -500.

#include <string>
#include <string_view>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/ref.h"
#include "engine/store/key_value_save.h"

namespace zorvik {

class SaveData;

class SaveManager : public Component {
public:
    static SaveManager* Instance() { return _instance; }

    // Stores every field of the component that is not NotSaved.
    void SaveData(zorvik::SaveData& saveData);
    // Reads every field of the component that is stored; a field with nothing stored (or something
    // of another type) keeps its value, which is stored at once, so a first load writes defaults.
    static void LoadSaveData(zorvik::SaveData& saveData);

    template <SaveValue T>
    static void SaveField(std::string_view name, const T& value) {
        KeyValueSave::Save(name, value);
    }
    // Leaves `reference` alone when nothing of its type is stored under `name`.
    template <SaveValue T>
    static void LoadField(std::string_view name, T& reference) {
        if (auto value = KeyValueSave::Load<T>(name)) reference = std::move(*value);
    }

    int ExecutionOrder() const override { return -1000; }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    static inline SaveManager* _instance = nullptr;
    // The components this manager loaded: the ones still there when it goes are saved then,
    // since it no longer hears them go.
    std::vector<Ref<zorvik::SaveData>> _loaded;
};

}  // namespace zorvik
