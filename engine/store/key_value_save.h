#pragma once
// The key-value save: values of component fields kept with their type in the store file's own save
// table (next to the preferences, committed with them). A value read back as another type than it
// was saved with counts as absent.
//
// A type takes part through a pair of EncodeSaveValue / DecodeSaveValue overloads.

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/math/math.h"
#include "engine/store/stored_value.h"

namespace zorvik {

StoredValue EncodeSaveValue(int value);
StoredValue EncodeSaveValue(float value);
StoredValue EncodeSaveValue(double value);
StoredValue EncodeSaveValue(bool value);
StoredValue EncodeSaveValue(const std::string& value);
StoredValue EncodeSaveValue(const Vec2& value);
StoredValue EncodeSaveValue(const Vec3& value);
StoredValue EncodeSaveValue(const std::vector<int>& value);
StoredValue EncodeSaveValue(const std::vector<float>& value);
StoredValue EncodeSaveValue(const std::vector<std::string>& value);

// Each gives false, leaving `out` alone, when the stored value is of another kind or unreadable.
bool DecodeSaveValue(const StoredValue& stored, int& out);
bool DecodeSaveValue(const StoredValue& stored, float& out);
bool DecodeSaveValue(const StoredValue& stored, double& out);
bool DecodeSaveValue(const StoredValue& stored, bool& out);
bool DecodeSaveValue(const StoredValue& stored, std::string& out);
bool DecodeSaveValue(const StoredValue& stored, Vec2& out);
bool DecodeSaveValue(const StoredValue& stored, Vec3& out);
bool DecodeSaveValue(const StoredValue& stored, std::vector<int>& out);
bool DecodeSaveValue(const StoredValue& stored, std::vector<float>& out);
bool DecodeSaveValue(const StoredValue& stored, std::vector<std::string>& out);

template <class T>
concept SaveValue = requires(const T& value, T& out, const StoredValue& stored) {
    { EncodeSaveValue(value) } -> std::same_as<StoredValue>;
    { DecodeSaveValue(stored, out) } -> std::same_as<bool>;
};

class KeyValueSave {
public:
    template <SaveValue T>
    static void Save(std::string_view key, const T& value) {
        Write(key, EncodeSaveValue(value));
    }
    // The value saved under `key`, when there is one of type T.
    template <SaveValue T>
    static std::optional<T> Load(std::string_view key) {
        auto stored = Read(key);
        T value{};
        if (!stored || !DecodeSaveValue(*stored, value)) return std::nullopt;
        return value;
    }
    template <SaveValue T>
    static T Load(std::string_view key, T defaultValue) {
        auto value = Load<T>(key);
        return value ? std::move(*value) : std::move(defaultValue);
    }
    // True when `key` holds a value of any type.
    static bool Exists(std::string_view key);
    static void Delete(std::string_view key);
    static void DeleteAll();
    static std::vector<std::string> Keys();

private:
    static void Write(std::string_view key, const StoredValue& value);
    static std::optional<StoredValue> Read(std::string_view key);
};

}  // namespace zorvik
