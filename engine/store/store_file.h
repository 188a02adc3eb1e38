#pragma once
// The SQLite side of the store: opening the file and telling a sound store of this game from a
// damaged or foreign file and from one that merely cannot be used now, reading every value at
// once, and writing a frame's changes in one transaction.

#include <array>
#include <map>
#include <optional>
#include <string>

#include "engine/store/sqlite_connection.h"
#include "engine/store/store_problem.h"
#include "engine/store/stored_value.h"

namespace zorvik {

class StoreFile {
public:
    using Table = std::map<std::string, StoredValue, std::less<>>;
    using Tables = std::array<Table, kStoreTableCount>;
    // What a frame changed in one table: a deleted key maps to nothing.
    struct TableChanges {
        bool cleared = false;
        std::map<std::string, std::optional<StoredValue>, std::less<>> keys;
    };
    using Changes = std::array<TableChanges, kStoreTableCount>;

    enum class Verdict {
        Ready,
        // Not a store of this game, or damaged: it may be moved aside.
        Refused,
        // A sound file, or one that could not even be read, that cannot be used now.
        Unavailable,
    };
    struct Opened {
        Verdict verdict = Verdict::Ready;
        std::string why;  // for the log, when not ready
        StoreProblem problem = StoreProblem::None;
        // Every value of the file, when it could be read (also when it cannot be written).
        std::optional<Tables> values;
    };

    static constexpr const char* kMemory = ":memory:";

    // Opens `path` (":memory:" for a private store) for reading and writing, making a fresh store
    // in an empty or missing file.
    Opened Open(const std::string& path);
    // The values of a file that could not be opened for writing, read in the ways that still work
    // on a full disk or in a read-only folder, without changing the file. Nothing when the file
    // cannot be read that way either (it is locked, or cannot be opened at all).
    static std::optional<Tables> ReadCopy(const std::string& path, StoreProblem problem);
    // Writes the changes in one transaction; on a failure none of them reaches the file.
    SqliteConnection::Status Write(const Changes& changes);
    void Close();
    bool IsOpen() const { return _connection.IsOpen(); }

private:
    struct TableStatements {
        SqliteConnection::Statement set;
        SqliteConnection::Statement remove;
        SqliteConnection::Statement clear;
    };

    bool CreateSchema(SqliteConnection::Status& status);
    bool PrepareStatements(SqliteConnection::Status& status);
    bool WriteTable(TableStatements& statements, const TableChanges& changes,
                    SqliteConnection::Status& status);

    SqliteConnection _connection;
    std::array<TableStatements, kStoreTableCount> _statements;
};

}  // namespace zorvik
