#pragma once
// One value of the store as it sits in a table: a kind name and the SQLite value that carries it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <variant>

namespace zorvik {

// Prefs: the player preferences. Save: fields of saved components. Services: what the platform
// services keep between runs (the notification schedule).
enum class StoreTable { Prefs, Save, Services };
inline constexpr std::size_t kStoreTableCount = 3;

struct StoredValue {
    // "int", "float" and "text" in the preference table; the save table adds kinds of its own.
    std::string kind;
    std::variant<std::int64_t, double, std::string> value;

    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

}  // namespace zorvik
