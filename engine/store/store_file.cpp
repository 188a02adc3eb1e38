#include "engine/store/store_file.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <system_error>

namespace zorvik {

namespace {

// Marks a file as this game's store, so that any other SQLite file in its place is refused.
constexpr std::int64_t kApplicationId = 0x5A52564B;
constexpr std::int64_t kSchemaVersion = 1;
// Another connection's lock may be a moment's work (a backup tool copying the file); at open the
// game waits that long, while a frame's commit retries later instead of stalling the frame.
constexpr int kOpenBusyMilliseconds = 1000;
constexpr int kWriteBusyMilliseconds = 20;

constexpr std::array<const char*, kStoreTableCount> kTableNames = {"prefs", "save_values",
                                                                   "service_values"};

constexpr const char* kCreateSchema = R"sql(
BEGIN;
CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;
CREATE TABLE save_values (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)
    WITHOUT ROWID;
CREATE TABLE service_values (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)
    WITHOUT ROWID;
)sql";

using Status = SqliteConnection::Status;
using Verdict = StoreFile::Verdict;

std::optional<std::int64_t> AsInt(const std::optional<SqliteConnection::Value>& value) {
    if (!value) return std::nullopt;
    if (const auto* number = std::get_if<std::int64_t>(&*value)) return *number;
    return std::nullopt;
}

bool Exists(const std::string& path) {
    std::error_code ec;
    return path != StoreFile::kMemory && std::filesystem::exists(path, ec);
}

// A failed call while opening: damage to a file that was there, or a fault that passes.
StoreFile::Opened Failure(const Status& status, const std::string& what, bool existed) {
    StoreFile::Opened opened;
    opened.verdict = status.IsCorruption() && existed ? Verdict::Refused : Verdict::Unavailable;
    if (opened.verdict == Verdict::Unavailable) opened.problem = StoreProblemOf(status);
    // Reading a store makes its log beside it: no room or no place for that is no fault of
    // reading.
    const bool unwritable =
        opened.problem == StoreProblem::DiskFull || opened.problem == StoreProblem::ReadOnly;
    opened.why = (unwritable ? "cannot be written" : what) + " (" + status.message + ")";
    return opened;
}

StoreFile::Opened Refusal(std::string why) {
    StoreFile::Opened opened;
    opened.verdict = Verdict::Refused;
    opened.why = std::move(why);
    return opened;
}

bool ReadTable(SqliteConnection& connection, const char* name, StoreFile::Table& out,
               Status& status) {
    SqliteConnection::Statement rows;
    status = connection.Prepare(std::string("SELECT key, kind, value FROM ") + name, rows);
    if (!status.Ok()) return false;
    while (rows.Step()) {
        StoredValue value{rows.Text(1), std::int64_t(0)};
        const auto column = rows.Column(2);
        if (const auto* number = std::get_if<std::int64_t>(&column))
            value.value = *number;
        else if (const auto* real = std::get_if<double>(&column))
            value.value = *real;
        else if (const auto* text = std::get_if<std::string>(&column))
            value.value = *text;
        else
            continue;
        out.insert_or_assign(rows.Text(0), std::move(value));
    }
    status = rows.Last();
    return status.Ok();
}

// Only reads, so that a refused file is kept exactly as found. `empty` tells a fresh file.
StoreFile::Opened Inspect(SqliteConnection& connection, bool existed, bool& empty) {
    Status status;
    const auto check = connection.QueryValue("PRAGMA integrity_check(1)", &status);
    if (!status.Ok()) return Failure(status, "cannot be read", existed);
    const auto* verdict = check ? std::get_if<std::string>(&*check) : nullptr;
    if (!verdict || *verdict != "ok")
        return Refusal("failed its integrity check" + (verdict ? " (" + *verdict + ")" : ""));

    const auto tables = AsInt(connection.QueryValue("SELECT count(*) FROM sqlite_schema", &status));
    if (!status.Ok()) return Failure(status, "cannot be read", existed);
    const auto appId = AsInt(connection.QueryValue("PRAGMA application_id", &status));
    if (!status.Ok()) return Failure(status, "cannot be read", existed);
    const auto version = AsInt(connection.QueryValue("PRAGMA user_version", &status));
    if (!status.Ok()) return Failure(status, "cannot be read", existed);
    if (!tables || !appId || !version) return Refusal("is not a readable database");

    StoreFile::Opened opened;
    opened.values.emplace();
    empty = *tables == 0 && *appId == 0 && *version == 0;
    if (empty) return opened;
    if (*appId != kApplicationId) return Refusal("is not a store of this game");
    if (*version > kSchemaVersion) {
        // A later game will read it again: it is neither foreign nor damaged.
        opened.verdict = Verdict::Unavailable;
        opened.problem = StoreProblem::NewerVersion;
        opened.why = "has store version " + std::to_string(*version) +
                     ", this game reads version " + std::to_string(kSchemaVersion);
        opened.values.reset();
        return opened;
    }
    if (*version != kSchemaVersion)
        return Refusal("has store version " + std::to_string(*version) + ", which no game wrote");
    for (std::size_t t = 0; t < kStoreTableCount; ++t) {
        if (connection.ColumnNames(kTableNames[t]) !=
            std::vector<std::string>{"key", "kind", "value"})
            return Refusal(std::string("has no usable table ") + kTableNames[t]);
        if (!ReadTable(connection, kTableNames[t], (*opened.values)[t], status))
            return Failure(status, "cannot be read", existed);
    }
    return opened;
}

// SQLite would read a file it may not write all the same, and make its log and index beside it
// with the file's own permissions: read-only ones, that would keep every later run from saving
// once the file itself may be written again. Such a file is only ever read as a copy.
bool MayNotBeWritten(const std::string& path) {
    if (::access(path.c_str(), W_OK) == 0) return false;
    return errno == EACCES || errno == EPERM || errno == EROFS;
}

bool FolderMayNotBeWritten(const std::string& path) {
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    return MayNotBeWritten(folder.empty() ? "." : folder.string());
}

// A log or index that an earlier run left read-only beside a file that may be written: it takes
// the file's permissions, as SQLite gives a fresh one.
void MatchSideFiles(const std::string& path) {
    struct stat file {};
    if (::stat(path.c_str(), &file) != 0) return;
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (::access(side.c_str(), F_OK) == 0 && ::access(side.c_str(), W_OK) != 0)
            ::chmod(side.c_str(), file.st_mode & 07777);
    }
}

StoreFile::Opened Unusable(StoreProblem problem, std::string why) {
    StoreFile::Opened opened;
    opened.verdict = Verdict::Unavailable;
    opened.problem = problem;
    opened.why = std::move(why);
    return opened;
}

// What keeps the file from being opened for writing, found before SQLite makes anything beside
// it.
std::optional<StoreFile::Opened> Unopenable(const std::string& path, bool existed) {
    std::error_code ec;
    if (!existed)
        return FolderMayNotBeWritten(path)
                   ? std::optional(Unusable(StoreProblem::ReadOnly, "cannot be made"))
                   : std::nullopt;
    if (std::filesystem::is_directory(path, ec))
        return Unusable(StoreProblem::NoPermission, "is a folder, not a file");
    if (!MayNotBeWritten(path)) return std::nullopt;
    if (::access(path.c_str(), R_OK) != 0)
        return Unusable(StoreProblem::NoPermission, "cannot be opened");
    return Unusable(StoreProblem::ReadOnly, "cannot be written");
}

bool HasUnsavedLog(const std::string& path) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path + "-wal", ec);
    return !ec && size > 0;
}

}  // namespace

StoreFile::Opened StoreFile::Open(const std::string& path) {
    Close();
    const bool existed = Exists(path);
    if (path != kMemory)
        if (auto unusable = Unopenable(path, existed)) return *unusable;
    if (existed) MatchSideFiles(path);
    Status status = _connection.Open(path);
    if (!status.Ok()) {
        _connection.Close();
        return Failure(status, "cannot be opened", existed);
    }
    _connection.SetBusyTimeout(kOpenBusyMilliseconds);
    bool empty = false;
    Opened opened = Inspect(_connection, existed, empty);
    auto unavailable = [&](const Status& failed, const std::string& what) {
        Close();
        opened.verdict = Verdict::Unavailable;
        opened.problem = StoreProblemOf(failed);
        opened.why = what + (failed.message.empty() ? "" : " (" + failed.message + ")");
        return opened;
    };
    if (opened.verdict != Verdict::Ready) {
        Close();
        return opened;
    }
    if (path != kMemory) {
        if (_connection.IsReadOnly()) {
            Close();
            opened.verdict = Verdict::Unavailable;
            opened.problem = StoreProblem::ReadOnly;
            opened.why = "cannot be written";
            return opened;
        }
        _connection.QueryValue("PRAGMA journal_mode = WAL", &status);
        if (!status.Ok()) return unavailable(status, "cannot be opened for writing");
        _connection.Execute("PRAGMA synchronous = NORMAL");
    }
    if (empty && !CreateSchema(status)) return unavailable(status, "cannot be set up");
    if (!PrepareStatements(status)) return unavailable(status, "cannot be prepared for writing");
    _connection.SetBusyTimeout(kWriteBusyMilliseconds);
    return opened;
}

std::optional<StoreFile::Tables> StoreFile::ReadCopy(const std::string& path,
                                                     StoreProblem problem) {
    // A locked file may be half way through a change; a newer one holds what this game cannot
    // read.
    if (problem == StoreProblem::InUse || problem == StoreProblem::NewerVersion || !Exists(path))
        return std::nullopt;
    auto read = [&](SqliteConnection& connection) -> std::optional<Tables> {
        connection.KeepLogOnClose();
        bool empty = false;
        Opened opened = Inspect(connection, true, empty);
        if (opened.verdict != Verdict::Ready) return std::nullopt;
        return std::move(opened.values);
    };
    // With no log holding newer values, the file alone has them all: read as it stands, it makes
    // nothing beside it (a full disk has no room, a read-only folder no place for it).
    if (!HasUnsavedLog(path)) {
        SqliteConnection immutable;
        if (!immutable.Open(path, SqliteConnection::Mode::ReadImmutable).Ok()) return std::nullopt;
        return read(immutable);
    }
    // With the lock held for itself, SQLite keeps the log's index in memory rather than in a file
    // next to the store.
    SqliteConnection exclusive;
    if (exclusive.Open(path).Ok() && exclusive.Execute("PRAGMA locking_mode = EXCLUSIVE").Ok())
        if (auto values = read(exclusive)) return values;
    exclusive.Close();
    // A file that may not be written cannot take that lock; it is read with the log's index a
    // killed run left, as long as that index is there to be used (a fresh one would be made
    // read-only).
    const std::string index = path + "-shm";
    if (::access(index.c_str(), W_OK) != 0) return std::nullopt;
    SqliteConnection reader;
    if (!reader.Open(path, SqliteConnection::Mode::ReadOnly).Ok()) return std::nullopt;
    return read(reader);
}

bool StoreFile::CreateSchema(Status& status) {
    status = _connection.Execute(
        std::string(kCreateSchema) + "PRAGMA application_id = " + std::to_string(kApplicationId) +
        "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;");
    if (status.Ok()) return true;
    if (_connection.InTransaction()) _connection.Execute("ROLLBACK");
    return false;
}

bool StoreFile::PrepareStatements(Status& status) {
    for (std::size_t t = 0; t < kStoreTableCount; ++t) {
        const std::string name = kTableNames[t];
        TableStatements& statements = _statements[t];
        status = _connection.Prepare("INSERT INTO " + name +
                                         " (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT "
                                         "(key) DO UPDATE SET kind = excluded.kind, value = "
                                         "excluded.value",
                                     statements.set);
        if (status.Ok())
            status =
                _connection.Prepare("DELETE FROM " + name + " WHERE key = ?1", statements.remove);
        if (status.Ok()) status = _connection.Prepare("DELETE FROM " + name, statements.clear);
        if (!status.Ok()) return false;
    }
    return true;
}

bool StoreFile::WriteTable(TableStatements& statements, const TableChanges& changes,
                           Status& status) {
    if (changes.cleared && !statements.clear.Run()) {
        status = statements.clear.Last();
        return false;
    }
    for (const auto& [key, value] : changes.keys) {
        SqliteConnection::Statement& statement = value ? statements.set : statements.remove;
        statement.Bind(1, key);
        if (value) {
            statement.Bind(2, value->kind);
            std::visit([&statement](const auto& v) { statement.Bind(3, v); }, value->value);
        }
        if (!statement.Run()) {
            status = statement.Last();
            return false;
        }
    }
    return true;
}

SqliteConnection::Status StoreFile::Write(const Changes& changes) {
    if (!IsOpen()) return {};
    Status status = _connection.Execute("BEGIN");
    for (std::size_t t = 0; t < kStoreTableCount && status.Ok(); ++t)
        WriteTable(_statements[t], changes[t], status);
    if (status.Ok()) status = _connection.Execute("COMMIT");
    // SQLite may have rolled back on its own already (a full disk); either way nothing is kept.
    if (!status.Ok() && _connection.InTransaction()) _connection.Execute("ROLLBACK");
    return status;
}

void StoreFile::Close() {
    _statements = {};
    _connection.Close();
}

}  // namespace zorvik
