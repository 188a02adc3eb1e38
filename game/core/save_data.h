#pragma once
// A scene component whose public fields are kept by the key-value save. Each field is stored under
// the name of the component's scene object immediately followed by the field's name
// ("UpgradesupgradeSaveDataItems"), so objects carrying saved components need unique names.
//
// The component announces itself when it is created (OnCreated: the save manager loads it) and
// when it is destroyed or Save() is called (OnDestroyed: the manager saves it); both cases of
// saving take the same path. A subclass lists its public fields once, in Fields():
//
//   const SaveData::FieldList& PlayerSaveData::Fields() const {
//       static const FieldList fields =
//           FieldList().Add("playerPosition", &PlayerSaveData::playerPosition);
//       return fields;
//   }
//
// A subclass of a saved class starts its list from the base's: FieldList(Base::BaseFields()).
// A public field left off the list would silently never be saved; the saved-fields test reads the
// game's sources and fails on one.

#include <cassert>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/component.h"
#include "engine/core/event.h"
#include "engine/store/key_value_save.h"
#include "game/core/not_saved.h"

namespace zorvik {

class SaveData : public Component {
public:
    // One public field: its name, whether it is left out, and how to move its value.
    struct Field {
        std::string name;
        bool notSaved = false;
        std::function<void(const SaveData& owner, const std::string& key)> save;
        // False, leaving the field alone, when nothing of the field's type is stored under key.
        std::function<bool(SaveData& owner, const std::string& key)> load;
    };

    class FieldList {
    public:
        // A copy of a base class's list is how a subclass saves the inherited fields too.
        FieldList() = default;

        template <class C, SaveValue T>
        FieldList& Add(std::string name, T C::*member) {
            static_assert(std::is_base_of_v<SaveData, C>);
            Field field{std::move(name), false, nullptr, nullptr};
            field.save = [member](const SaveData& owner, const std::string& key) {
                KeyValueSave::Save(key, static_cast<const C&>(owner).*member);
            };
            field.load = [member](SaveData& owner, const std::string& key) {
                auto value = KeyValueSave::Load<T>(key);
                if (value) static_cast<C&>(owner).*member = std::move(*value);
                return value.has_value();
            };
            return Push(std::move(field));
        }
        template <class C, class T>
        FieldList& Add(std::string name, T C::*, NotSaved) {
            static_assert(std::is_base_of_v<SaveData, C>);
            return Push(Field{std::move(name), true, nullptr, nullptr});
        }

        const std::vector<Field>& Entries() const { return _fields; }

    private:
        FieldList& Push(Field field) {
            for ([[maybe_unused]] const Field& existing : _fields)
                assert(existing.name != field.name && "two saved fields with one name");
            _fields.push_back(std::move(field));
            return *this;
        }
        std::vector<Field> _fields;
    };

    static Event<SaveData&> OnCreated;
    static Event<SaveData&> OnDestroyed;

    // Every public field of the concrete class, inherited ones included.
    virtual const FieldList& Fields() const = 0;
    // Saves the fields now, the same way as when the component is destroyed.
    void Save();
    // The store key of a field of this component.
    std::string KeyOf(const Field& field) const;

    int ExecutionOrder() const override { return -500; }

protected:
    // Subclasses that override these call them first.
    void Awake() override;
    void OnDestroy() override;
};

}  // namespace zorvik
