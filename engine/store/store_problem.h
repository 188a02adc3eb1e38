#pragma once
// Why the store's values cannot reach its file right now. Each is a fault that passes (space is
// freed, the other program closes the file, the permission is given back): the file is left as it
// is and the run keeps its values in memory.

#include <string_view>

#include "engine/store/sqlite_connection.h"

namespace zorvik {

enum class StoreProblem {
    None,
    DiskFull,
    ReadOnly,
    InUse,
    NoPermission,
    NewerVersion,
    DiskError,
};

// For the log and the player: "the disk is full".
std::string_view DescribeStoreProblem(StoreProblem problem);
// What a failed SQLite call says about the file: every failure that is not damage to the file.
StoreProblem StoreProblemOf(const SqliteConnection::Status& status);

}  // namespace zorvik
