#pragma once
// The game's store file: the preference, key-value save and service tables in one SQLite database
// (WAL journal). Every value is read into memory when the store opens, so reading never fails and
// never waits for the disk; the writes of a frame are gathered and Commit(), which the frame loop
// calls at the end of every frame, puts them on disk in one transaction. A process killed between
// frames therefore loses nothing it set.
//
// Only a file that is not a store of this game, or is damaged, is renamed to
// "<name>.corrupt-YYYYMMDD-HHMMSS" (nothing is ever deleted) and replaced by a fresh store. A
// sound store that cannot be used now (a full disk, a read-only file or folder, a lock held by
// another program, no permission) is left exactly as it is: the run keeps its values in memory,
// read from the file where that still works, says so in the log and through Problem(), and the
// next start that can open the file finds every value. A commit that fails during the run (the
// disk filled up) keeps the frame's values in memory and is tried again until it succeeds.

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/store/store_file.h"
#include "engine/store/store_problem.h"
#include "engine/store/stored_value.h"

namespace zorvik {

class StoreDatabase {
public:
    // Frames between two tries of a commit that failed.
    static constexpr int kRetryFrames = 60;

    // Opens or creates the store at `path` (":memory:" for a private one). Never fails.
    static std::unique_ptr<StoreDatabase> Open(const std::string& path);
    // Commits what is pending and closes the file.
    ~StoreDatabase();
    StoreDatabase(const StoreDatabase&) = delete;
    StoreDatabase& operator=(const StoreDatabase&) = delete;

    std::optional<StoredValue> Get(StoreTable table, std::string_view key) const;
    bool Has(StoreTable table, std::string_view key) const;
    void Set(StoreTable table, std::string_view key, const StoredValue& value);
    void Delete(StoreTable table, std::string_view key);
    void DeleteAll(StoreTable table);
    // Every key of the table in text order (the developer console lists them).
    std::vector<std::string> Keys(StoreTable table) const;

    // Makes every write so far permanent. Cheap when nothing was written.
    void Commit();
    bool HasPendingWrites() const { return _hasPending; }

    // The file asked for, or ":memory:".
    const std::string& Path() const { return _path; }
    // True when no value of this run reaches a file: a private store, or a file that could not
    // be used when the store opened.
    bool IsInMemory() const { return !_file.IsOpen() || _path == StoreFile::kMemory; }
    // Where an unusable file found at open time was moved, when that happened.
    const std::optional<std::string>& MovedAside() const { return _movedAside; }
    // Why values do not reach the disk at the moment; None while they do.
    StoreProblem Problem() const { return _problem; }

private:
    StoreDatabase() = default;
    void OpenFile(const std::string& path);
    // The file could not be used: keep what it holds (when it can be read) in memory.
    void KeepInMemory(const StoreFile::Opened& opened);
    void Record(StoreTable table, std::string_view key, std::optional<StoredValue> value);
    void ClearPending();
    void ReportCommit(const SqliteConnection::Status& status);

    StoreFile _file;
    StoreFile::Tables _values;
    StoreFile::Changes _pending;
    bool _hasPending = false;
    int _retryIn = 0;
    std::string _path;
    std::optional<std::string> _movedAside;
    StoreProblem _problem = StoreProblem::None;
};

}  // namespace zorvik
