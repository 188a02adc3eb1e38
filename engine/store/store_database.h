#pragma once
// The game's store file: the preference, key-value save and service tables in one SQLite database
// (WAL journal). Writes gather in one transaction that Commit() closes, which the frame loop does
// at the end of every frame, so a process killed between frames loses nothing it set.
//
// A file that cannot be used (not a database, damaged, failing its integrity check, or holding
// tables this game does not know) is renamed to "<name>.corrupt-YYYYMMDD-HHMMSS" and a fresh store
// is made in its place, with one warning in the log. When even that is impossible (a read-only
// folder, a file locked by another running copy) the store lives in memory for this run.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/sqlite_connection.h"
#include "engine/store/stored_value.h"

namespace zorvik {

// Prefs: the player preferences. Save: fields of saved components. Services: what the platform
// services keep between runs (the notification schedule).
enum class StoreTable { Prefs, Save, Services };

class StoreDatabase {
public:
    // Opens or creates the store at `path` (":memory:" for a private one). Never fails.
    static std::unique_ptr<StoreDatabase> Open(const std::string& path);
    // Commits what is pending and closes the file.
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    std::optional<StoredValue> Get(StoreTable table, std::string_view key);
    bool Has(StoreTable table, std::string_view key);
    void Set(StoreTable table, std::string_view key, const StoredValue& value);
    void Delete(StoreTable table, std::string_view key);
    void DeleteAll(StoreTable table);
    // Every key of the table in text order (the developer console lists them).
    std::vector<std::string> Keys(StoreTable table);

    // Makes every write so far permanent. Cheap when nothing was written.
    void Commit();
    bool HasPendingWrites() const { return _connection.InTransaction(); }

    // The file in use, or ":memory:".
    const std::string& Path() const { return _path; }
    bool IsInMemory() const { return _path == ":memory:"; }
    // Where an unusable file found at open time was moved, when that happened.
    const std::optional<std::string>& MovedAside() const { return _movedAside; }

private:
    struct TableStatements {
        SqliteConnection::Statement get;
        SqliteConnection::Statement set;
        SqliteConnection::Statement remove;
        SqliteConnection::Statement clear;
        SqliteConnection::Statement keys;
    };
    enum class OpenResult { Ok, Unusable, Busy, Failed };

    StoreDatabase() = default;
    OpenResult TryOpen(const std::string& path, std::string& why);
    OpenResult CheckSchema(std::string& why, bool& empty);
    bool CreateSchema(std::string& why);
    bool PrepareStatements(std::string& why);
    TableStatements& Statements(StoreTable table);
    bool BeginIfNeeded();
    void ReportFailure(std::string_view what, const SqliteConnection::Status& status);

    SqliteConnection _connection;
    TableStatements _prefs;
    TableStatements _save;
    TableStatements _services;
    std::string _path;
    std::optional<std::string> _movedAside;
    bool _failureReported = false;
};

}  // namespace zorvik
