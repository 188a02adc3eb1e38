/*
 * Serves reads from tables held in memory and gathers writes for a later transaction. A write
 * changes _values at once and is also noted in _pending, which Commit() passes to the StoreFile
 * and empties only after success. Opening settles which mode the run is in: with a usable file
 * commits reach it, otherwise the file stays closed and Commit() just drops what was gathered.
 * _problem holds the current reason for not saving and also keeps the same failure from being
 * logged again and again.
 */
#include "engine/store/store_database.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace zorvik {

namespace {

std::string Stamp(DateTime now) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d%02d%02d-%02d%02d%02d", now.Year(), now.Month(),
                  now.Day(), now.Hour(), now.Minute(), now.Second());
    return text;
}

// Renames the file (and its journal files) out of the way; nothing is ever deleted.
std::optional<std::string> MoveAside(const std::string& path, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const std::string base = path + ".corrupt-" + Stamp(Clock::Now());
    std::string target = base;
    // A name counts as taken if a log of that name exists too, so an older log is not overwritten
    // or paired with this file. A second move within the same second gets "-2".
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    // The main file goes first: if that fails, the side files have not been touched and still
    // match it.
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    // SQLite finds the log by the file's name, so one left behind would sit beside the fresh store
    // made at the old path.
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
    }
    return target;
}

// The enum's value is the position in _values and _pending, and StoreFile uses the same positions
// for its table names, so the orders must agree.
std::size_t Index(StoreTable table) {
    return std::size_t(table);
}

}  // namespace

std::unique_ptr<StoreDatabase> StoreDatabase::Open(const std::string& path) {
    // The constructor is private, so make_unique cannot reach it.
    std::unique_ptr<StoreDatabase> store(new StoreDatabase());
    store->OpenFile(path);
    return store;
}

void StoreDatabase::OpenFile(const std::string& path) {
    _path = path;
    StoreFile::Opened opened = _file.Open(path);
    if (opened.verdict == StoreFile::Verdict::Refused && path != StoreFile::kMemory) {
        std::string error;
        if (auto moved = MoveAside(path, error)) {
            Log::Warning("store: ", path, " ", opened.why, "; moved it to ", *moved,
                         " and started with a fresh store");
            _movedAside = moved;
            // The second try may fail as well; its verdict then leads to KeepInMemory() below.
            opened = _file.Open(path);
        } else {
            opened.why += "; it could not be moved aside (" + error + ")";
            opened.problem = StoreProblem::ReadOnly;
        }
    }
    if (opened.verdict == StoreFile::Verdict::Ready) {
        _values = std::move(*opened.values);
        return;
    }
    KeepInMemory(opened);
}

void StoreDatabase::KeepInMemory(const StoreFile::Opened& opened) {
    // A closed file is what makes IsInMemory() true and lets Commit() discard its changes.
    _file.Close();
    // None would mean that values reach the disk, so a refusal without a reason of its own is
    // reported as a disk error.
    _problem = opened.problem == StoreProblem::None ? StoreProblem::DiskError : opened.problem;
    // The values may have been read already, when only the setup for writing failed. A refused
    // file is not read again, since its content is damaged or foreign.
    std::optional<StoreFile::Tables> values = opened.values;
    if (!values && opened.verdict == StoreFile::Verdict::Unavailable)
        values = StoreFile::ReadCopy(_path, _problem);
    const bool read = values.has_value();
    if (values) _values = std::move(*values);
    std::error_code ec;
    const bool there = std::filesystem::exists(_path, ec);
    Log::Error("store: ", _path, " ", opened.why, ": ", DescribeStoreProblem(_problem),
               there ? ". The file is left as it is; this run" : ". This run",
               " keeps its values in memory",
               read ? " (read from the file)" : " and starts from none",
               ", and they are not saved");
}

std::optional<StoredValue> StoreDatabase::Get(StoreTable table, std::string_view key) const {
    const StoreFile::Table& values = _values[Index(table)];
    const auto found = values.find(key);
    if (found == values.end()) return std::nullopt;
    return found->second;
}

bool StoreDatabase::Has(StoreTable table, std::string_view key) const {
    return _values[Index(table)].find(key) != _values[Index(table)].end();
}

void StoreDatabase::Set(StoreTable table, std::string_view key, const StoredValue& value) {
    _values[Index(table)].insert_or_assign(std::string(key), value);
    Record(table, key, value);
}

void StoreDatabase::Delete(StoreTable table, std::string_view key) {
    StoreFile::Table& values = _values[Index(table)];
    if (const auto found = values.find(key); found != values.end()) values.erase(found);
    // Recorded even if the key was absent; deleting a missing row changes nothing.
    Record(table, key, std::nullopt);
}

void StoreDatabase::DeleteAll(StoreTable table) {
    _values[Index(table)].clear();
    StoreFile::TableChanges& changes = _pending[Index(table)];
    // Earlier changes are pointless once the table is emptied. Later ones gather again and are
    // written after the clearing: Set a, DeleteAll, Set b leaves `cleared` and only b.
    changes.keys.clear();
    changes.cleared = true;
    _hasPending = true;
}

std::vector<std::string> StoreDatabase::Keys(StoreTable table) const {
    std::vector<std::string> keys;
    for (const auto& entry : _values[Index(table)]) keys.push_back(entry.first);
    return keys;
}

// Keeps one entry per key, so the last change wins: a key set to 1, 2 and 3 in one frame is
// written once, as 3. An empty value stands for a deletion.
void StoreDatabase::Record(StoreTable table, std::string_view key,
                           std::optional<StoredValue> value) {
    auto& keys = _pending[Index(table)].keys;
    if (const auto found = keys.find(key); found != keys.end())
        found->second = std::move(value);
    else
        keys.emplace(std::string(key), std::move(value));
    _hasPending = true;
}

void StoreDatabase::ClearPending() {
    _pending = {};
    _hasPending = false;
}

void StoreDatabase::Commit() {
    if (!_hasPending) return;
    // Without a file the values live in memory only, as the log said at open.
    if (!_file.IsOpen()) return ClearPending();
    // After a failure the next 60 calls only count down and the 61st tries again, so a lasting
    // fault does not cost a disk access in each frame.
    if (_retryIn > 0) {
        --_retryIn;
        return;
    }
    const SqliteConnection::Status status = _file.Write(_pending);
    if (status.Ok()) {
        // Reached only after a complete transaction. A failed one is rolled back whole, so the
        // pending changes can be replayed from the start.
        ClearPending();
        if (_problem != StoreProblem::None)
            Log::Info("store: ", _path, " is saved again; every value is on disk");
        _problem = StoreProblem::None;
        return;
    }
    ReportCommit(status);
    _retryIn = kRetryFrames;
}

void StoreDatabase::ReportCommit(const SqliteConnection::Status& status) {
    const StoreProblem problem = StoreProblemOf(status);
    // Only a change of problem is logged, not every retry.
    if (problem == _problem) return;
    _problem = problem;
    Log::Error("store: saving ", _path, " failed: ", DescribeStoreProblem(problem), " (",
               status.message, "). The values stay in memory and saving is tried again");
}

StoreDatabase::~StoreDatabase() {
    // Drops the remaining wait, so that exit makes one last real try.
    _retryIn = 0;
    Commit();
    // Writes still pending here mean that this last try failed.
    if (_hasPending && _file.IsOpen())
        Log::Error("store: ", _path,
                   " could not be saved at exit: ", DescribeStoreProblem(_problem),
                   "; the values of this run since the last "
                   "save are lost, everything saved before is kept");
}

}  // namespace zorvik
