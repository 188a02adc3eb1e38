#pragma once
// One value of the store as it sits in a table: a kind name and the SQLite value that carries it.

#include <cstdint>
#include <string>
#include <variant>

namespace zorvik {

struct StoredValue {
    // "int", "float" and "text" in the preference table; the save table adds kinds of its own.
    std::string kind;
    std::variant<std::int64_t, double, std::string> value;

    friend bool operator==(const StoredValue&, const StoredValue&) = default;
};

}  // namespace zorvik
