/*
 * Stores ints, floats and strings in the preferences table, each tagged with its kind. The setters
 * widen a value to the column's type, and the finders undo that, giving nothing when the key is
 * missing, has another kind or holds a number out of range. The getters are the finders plus a
 * default, so a caller who must tell "absent" from "equal to the default" should use a finder.
 */
#include "engine/store/player_prefs.h"

#include <cmath>
#include <limits>

#include "engine/store/store.h"

namespace zorvik {

namespace {

// These names are stored with each value and compared on reading, so changing one hides every
// preference already written under the old name.
constexpr const char* kInt = "int";
constexpr const char* kFloat = "float";
constexpr const char* kText = "text";

// The pointer returned points into stored, so the caller must keep that object alive while using
// it; the finders hold it in a local for this reason. Null covers a missing row, another kind and
// an unexpected column type alike.
template <class T>
const T* Typed(const std::optional<StoredValue>& stored, const char* kind) {
    if (!stored || stored->kind != kind) return nullptr;
    return std::get_if<T>(&stored->value);
}

std::optional<StoredValue> Read(std::string_view key) {
    return Store::Database().Get(StoreTable::Prefs, key);
}

}  // namespace

void PlayerPrefs::SetInt(std::string_view key, int value) {
    Store::Database().Set(StoreTable::Prefs, key, {kInt, std::int64_t(value)});
}

int PlayerPrefs::GetInt(std::string_view key, int defaultValue) {
    // A key last written by SetFloat or SetString gives the default here, with no conversion: a
    // stored 3.0 is not read as 3.
    return FindInt(key).value_or(defaultValue);
}

void PlayerPrefs::SetFloat(std::string_view key, float value) {
    Store::Database().Set(StoreTable::Prefs, key, {kFloat, double(value)});
}

float PlayerPrefs::GetFloat(std::string_view key, float defaultValue) {
    return FindFloat(key).value_or(defaultValue);
}

void PlayerPrefs::SetString(std::string_view key, std::string_view value) {
    Store::Database().Set(StoreTable::Prefs, key, {kText, std::string(value)});
}

std::string PlayerPrefs::GetString(std::string_view key, std::string_view defaultValue) {
    auto found = FindString(key);
    return found ? std::move(*found) : std::string(defaultValue);
}

std::optional<int> PlayerPrefs::FindInt(std::string_view key) {
    const auto stored = Read(key);
    const auto* value = Typed<std::int64_t>(stored, kInt);
    // Only this game writes the file; a number no int can hold did not come from it.
    if (!value || *value < std::numeric_limits<int>::min() ||
        *value > std::numeric_limits<int>::max())
        return std::nullopt;
    return int(*value);
}

std::optional<float> PlayerPrefs::FindFloat(std::string_view key) {
    const auto stored = Read(key);
    // The range is tested on the double, before narrowing: 1e39 is beyond float's limit of about
    // 3.4e38 and counts as absent.
    const auto* value = Typed<double>(stored, kFloat);
    // Only floats are written; a double no float holds did not come from this game, and
    // converting it would be undefined.
    if (!value || std::abs(*value) > double(std::numeric_limits<float>::max())) return std::nullopt;
    return float(*value);
}

std::optional<std::string> PlayerPrefs::FindString(std::string_view key) {
    const auto stored = Read(key);
    const auto* value = Typed<std::string>(stored, kText);
    if (!value) return std::nullopt;
    // Returns a copy, because value points into the local stored, which ends with this call.
    return *value;
}

// Looks at the key alone, not the kind, so it can be true while GetInt() still returns its
// default, for instance for a key that holds text.
bool PlayerPrefs::HasKey(std::string_view key) {
    return Store::Database().Has(StoreTable::Prefs, key);
}

void PlayerPrefs::DeleteKey(std::string_view key) {
    Store::Database().Delete(StoreTable::Prefs, key);
}

void PlayerPrefs::DeleteAll() {
    Store::Database().DeleteAll(StoreTable::Prefs);
}

std::vector<std::string> PlayerPrefs::Keys() {
    return Store::Database().Keys(StoreTable::Prefs);
}

void PlayerPrefs::Save() {
    // The commit belongs to the store as a whole, so pending changes to the key-value save go out
    // along with the preferences.
    Store::CommitFrame();
}

}  // namespace zorvik
