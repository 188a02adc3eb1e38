/*
 * Sorts a failed SQLite call into one of a few causes by looking at the system errno and then at
 * the SQLite code, and gives each cause a phrase. NewerVersion never comes out of this sorting.
 */
#include "engine/store/store_problem.h"

#include <sqlite3.h>

#include <cerrno>

namespace zorvik {

std::string_view DescribeStoreProblem(StoreProblem problem) {
    switch (problem) {
        case StoreProblem::None:
            return "the store works";
        case StoreProblem::DiskFull:
            return "the disk is full";
        case StoreProblem::ReadOnly:
            return "the save file or its folder is read-only";
        case StoreProblem::InUse:
            return "another program holds the save file";
        case StoreProblem::NoPermission:
            return "the save file cannot be opened";
        case StoreProblem::NewerVersion:
            return "the save file was written by a newer version of the game";
        case StoreProblem::DiskError:
            break;
    }
    return "the disk reports an error";
}

StoreProblem StoreProblemOf(const SqliteConnection::Status& status) {
    // The errno goes first because it is more exact: a general SQLITE_IOERR with ENOSPC becomes
    // DiskFull, not DiskError.
    switch (status.systemErrno) {
        case ENOSPC:
        case EFBIG:
        case EDQUOT:
            return StoreProblem::DiskFull;
        case EROFS:
            return StoreProblem::ReadOnly;
        case EACCES:
        case EPERM:
            return StoreProblem::NoPermission;
        default:
            break;
    }
    // The low byte of an extended result code is its primary code, so SQLITE_BUSY_SNAPSHOT (517)
    // is matched as SQLITE_BUSY (5).
    switch (status.code & 0xff) {
        case SQLITE_FULL:
            return StoreProblem::DiskFull;
        case SQLITE_READONLY:
            return StoreProblem::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
            return StoreProblem::InUse;
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN:
            return StoreProblem::NoPermission;
        default:
            return StoreProblem::DiskError;
    }
}

}  // namespace zorvik
