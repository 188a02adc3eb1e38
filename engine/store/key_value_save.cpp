/*
 * Converts typed values to and from the store's tagged form, and gives the save class its access
 * to the save table. A value is written as a kind name plus an integer, real or text column, with
 * vectors and lists as JSON arrays in text. Decoding checks the kind first, then the column type,
 * then the contents, and assigns the output only once all of it has passed. The kind names are
 * part of the saved data: renaming one makes values already saved under it read as absent.
 */
#include "engine/store/key_value_save.h"

#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/store/store.h"

namespace zorvik {

namespace {

// Compound values are JSON text in the value column; the kind names what the text holds.
StoredValue Json(const char* kind, const nlohmann::json& json) {
    return {kind, json.dump()};
}

// Gives nothing for another kind, a column that is not text or malformed JSON, so callers have a
// single failure to test.
std::optional<nlohmann::json> ParsedJson(const StoredValue& stored, const char* kind) {
    const auto* text = std::get_if<std::string>(&stored.value);
    if (stored.kind != kind || !text) return std::nullopt;
    auto json = nlohmann::json::parse(*text, nullptr, false);
    if (json.is_discarded()) return std::nullopt;
    return json;
}

template <class T>
bool FromJsonArray(const StoredValue& stored, const char* kind, std::vector<T>& out) {
    auto json = ParsedJson(stored, kind);
    if (!json || !json->is_array()) return false;
    // Elements gather in a local list first, so a bad one halfway through leaves the caller's list
    // as it was.
    std::vector<T> values;
    for (const auto& element : *json) {
        if constexpr (std::is_same_v<T, std::string>) {
            if (!element.is_string()) return false;
        } else if constexpr (std::is_integral_v<T>) {
            if (!element.is_number_integer()) return false;
        } else {
            if (!element.is_number()) return false;
            // A number the type cannot hold did not come from this game; converting it would be
            // undefined.
            const double number = element.get<double>();
            // The comparison is written as a negated "within range" so that NaN, for which every
            // comparison is false, is rejected too. For float the limit is about 3.4e38, so 1e39
            // fails.
            if (!(std::abs(number) <= double(std::numeric_limits<T>::max()))) return false;
        }
        values.push_back(element.get<T>());
    }
    out = std::move(values);
    return true;
}

// Works for any type with an indexable float per component. The count must match exactly: [1.0,
// 2.0] decodes as a vec2 but not as a vec3, and out is written only after that check.
template <class Vector>
bool FromJsonFloats(const StoredValue& stored, const char* kind, Vector& out, int count) {
    std::vector<float> values;
    if (!FromJsonArray(stored, kind, values) || int(values.size()) != count) return false;
    for (int i = 0; i < count; ++i) out[i] = values[std::size_t(i)];
    return true;
}

// T has to be a type the column itself can hold, which is why the int, float and bool decoders
// read a wider type here and narrow it themselves.
template <class T>
bool FromColumn(const StoredValue& stored, const char* kind, T& out) {
    const auto* value = std::get_if<T>(&stored.value);
    if (stored.kind != kind || !value) return false;
    out = *value;
    return true;
}

}  // namespace

StoredValue EncodeSaveValue(int value) {
    // There is one integer column type, so int and bool are both widened to 64 bits and only the
    // kind tells them apart; float and double share the real column in the same way.
    return {"int", std::int64_t(value)};
}
StoredValue EncodeSaveValue(float value) {
    return {"float", double(value)};
}
StoredValue EncodeSaveValue(double value) {
    return {"double", value};
}
StoredValue EncodeSaveValue(bool value) {
    return {"bool", std::int64_t(value ? 1 : 0)};
}
StoredValue EncodeSaveValue(const std::string& value) {
    return {"text", value};
}
StoredValue EncodeSaveValue(const Vec2& value) {
    // The braces become a JSON array because the members are numbers, giving text such as
    // [1.5,2.0]; the order must match the indices FromJsonFloats fills.
    return Json("vec2", {value.x, value.y});
}
StoredValue EncodeSaveValue(const Vec3& value) {
    return Json("vec3", {value.x, value.y, value.z});
}
StoredValue EncodeSaveValue(const std::vector<int>& value) {
    return Json("int_list", value);
}
StoredValue EncodeSaveValue(const std::vector<float>& value) {
    return Json("float_list", value);
}
StoredValue EncodeSaveValue(const std::vector<std::string>& value) {
    return Json("text_list", value);
}

bool DecodeSaveValue(const StoredValue& stored, int& out) {
    std::int64_t value = 0;
    // Narrowing and widening again shows whether the number fits an int: 4294967301 narrows to 5,
    // which differs, so it is refused instead of loading as 5.
    if (!FromColumn(stored, "int", value) || value != std::int64_t(int(value))) return false;
    out = int(value);
    return true;
}

bool DecodeSaveValue(const StoredValue& stored, float& out) {
    double value = 0;
    // The range check has to come before the cast, since converting a double beyond float's range
    // is undefined. Infinity exceeds the limit as well and counts as unreadable.
    if (!FromColumn(stored, "float", value) ||
        std::abs(value) > double(std::numeric_limits<float>::max()))
        return false;
    out = float(value);
    return true;
}

bool DecodeSaveValue(const StoredValue& stored, double& out) {
    return FromColumn(stored, "double", out);
}

bool DecodeSaveValue(const StoredValue& stored, bool& out) {
    std::int64_t value = 0;
    if (!FromColumn(stored, "bool", value)) return false;
    // Only 1 reads as true; any other number in a bool row still decodes, as false.
    out = value == 1;
    return true;
}

bool DecodeSaveValue(const StoredValue& stored, std::string& out) {
    return FromColumn(stored, "text", out);
}

bool DecodeSaveValue(const StoredValue& stored, Vec2& out) {
    return FromJsonFloats(stored, "vec2", out, 2);
}

bool DecodeSaveValue(const StoredValue& stored, Vec3& out) {
    return FromJsonFloats(stored, "vec3", out, 3);
}

bool DecodeSaveValue(const StoredValue& stored, std::vector<int>& out) {
    return FromJsonArray(stored, "int_list", out);
}

bool DecodeSaveValue(const StoredValue& stored, std::vector<float>& out) {
    return FromJsonArray(stored, "float_list", out);
}

bool DecodeSaveValue(const StoredValue& stored, std::vector<std::string>& out) {
    return FromJsonArray(stored, "text_list", out);
}

bool KeyValueSave::Exists(std::string_view key) {
    return Store::Database().Has(StoreTable::Save, key);
}

void KeyValueSave::Delete(std::string_view key) {
    Store::Database().Delete(StoreTable::Save, key);
}

void KeyValueSave::DeleteAll() {
    Store::Database().DeleteAll(StoreTable::Save);
}

std::vector<std::string> KeyValueSave::Keys() {
    return Store::Database().Keys(StoreTable::Save);
}

// Save() and Load() are templates in the header; this and Read() carry their already encoded
// values, which keeps the store itself out of that header.
void KeyValueSave::Write(std::string_view key, const StoredValue& value) {
    Store::Database().Set(StoreTable::Save, key, value);
}

std::optional<StoredValue> KeyValueSave::Read(std::string_view key) {
    return Store::Database().Get(StoreTable::Save, key);
}

}  // namespace zorvik
