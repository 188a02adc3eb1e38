#include "engine/store/store_database.h"

#include <cstdio>
#include <filesystem>
#include <system_error>

#include "engine/core/clock.h"
#include "engine/core/log.h"

namespace zorvik {

namespace {

// Marks a file as this game's store, so that any other SQLite file in its place is refused.
constexpr std::int64_t kApplicationId = 0x5A52564B;
constexpr std::int64_t kSchemaVersion = 1;
constexpr const char* kMemory = ":memory:";

constexpr const char* kCreateSchema = R"sql(
BEGIN;
CREATE TABLE prefs (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL) WITHOUT ROWID;
CREATE TABLE save_values (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)
    WITHOUT ROWID;
CREATE TABLE service_values (key TEXT PRIMARY KEY NOT NULL, kind TEXT NOT NULL, value NOT NULL)
    WITHOUT ROWID;
)sql";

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
    for (int n = 2; fs::exists(target, ec) || fs::exists(target + "-wal", ec); ++n)
        target = base + "-" + std::to_string(n);
    fs::rename(path, target, ec);
    if (ec) {
        error = ec.message();
        return std::nullopt;
    }
    for (const char* suffix : {"-wal", "-shm"}) {
        const std::string side = path + suffix;
        if (fs::exists(side, ec)) fs::rename(side, target + suffix, ec);
    }
    return target;
}

std::optional<std::int64_t> AsInt(const std::optional<SqliteConnection::Value>& value) {
    if (!value) return std::nullopt;
    if (const auto* number = std::get_if<std::int64_t>(&*value)) return *number;
    return std::nullopt;
}

}  // namespace

std::unique_ptr<StoreDatabase> StoreDatabase::Open(const std::string& path) {
    std::unique_ptr<StoreDatabase> store(new StoreDatabase());
    std::string why;
    OpenResult result = store->TryOpen(path, why);
    if (result == OpenResult::Ok) return store;
    if (result == OpenResult::Unusable && path != kMemory) {
        std::string error;
        if (auto moved = MoveAside(path, error)) {
            Log::Warning("store: ", path, " ", why, "; moved it to ", *moved,
                         " and started with a fresh store");
            store->_movedAside = moved;
            std::string again;
            if (store->TryOpen(path, again) == OpenResult::Ok) return store;
            why = "a fresh store could not be made either (" + again + ")";
        } else {
            why += "; it could not be moved aside (" + error + ")";
        }
    }
    Log::Error("store: ", path, " ", why, "; this run keeps its values in memory only");
    store->TryOpen(kMemory, why);
    return store;
}

StoreDatabase::~StoreDatabase() {
    Commit();
}

StoreDatabase::OpenResult StoreDatabase::TryOpen(const std::string& path, std::string& why) {
    _prefs = {};
    _save = {};
    _services = {};
    _connection.Close();
    _path = path;
    const bool existed = path != kMemory && std::filesystem::exists(path);
    auto fail = [&](const SqliteConnection::Status& status, std::string text) {
        _connection.Close();
        why = std::move(text);
        if (!status.message.empty()) why += " (" + status.message + ")";
        if (status.IsBusy()) return OpenResult::Busy;
        return existed ? OpenResult::Unusable : OpenResult::Failed;
    };

    SqliteConnection::Status status = _connection.Open(path);
    if (!status.Ok()) return fail(status, "cannot be opened");
    // Only reads until the file is known to be ours: a refused file is kept exactly as found.
    const auto check = _connection.QueryValue("PRAGMA integrity_check(1)", &status);
    if (!status.Ok()) return fail(status, "is not a readable database");
    const auto* verdict = check ? std::get_if<std::string>(&*check) : nullptr;
    if (!verdict || *verdict != "ok")
        return fail({}, "failed its integrity check" + (verdict ? " (" + *verdict + ")" : ""));
    bool empty = false;
    const OpenResult schema = CheckSchema(why, empty);
    if (schema != OpenResult::Ok) {
        _connection.Close();
        return existed ? schema : OpenResult::Failed;
    }

    if (path != kMemory) {
        _connection.QueryValue("PRAGMA journal_mode = WAL", &status);
        if (!status.Ok()) return fail(status, "cannot be opened for writing");
        if (_connection.IsReadOnly()) return fail(status, "cannot be written");
        _connection.Execute("PRAGMA synchronous = NORMAL");
    }
    if (empty && !CreateSchema(why)) {
        _connection.Close();
        return OpenResult::Failed;
    }
    if (!PrepareStatements(why)) {
        _connection.Close();
        return OpenResult::Failed;
    }
    return OpenResult::Ok;
}

bool StoreDatabase::CreateSchema(std::string& why) {
    const auto status = _connection.Execute(
        std::string(kCreateSchema) + "PRAGMA application_id = " + std::to_string(kApplicationId) +
        "; PRAGMA user_version = " + std::to_string(kSchemaVersion) + "; COMMIT;");
    if (status.Ok()) return true;
    why = "could not be set up (" + status.message + ")";
    if (_connection.InTransaction()) _connection.Execute("ROLLBACK");
    return false;
}

StoreDatabase::OpenResult StoreDatabase::CheckSchema(std::string& why, bool& empty) {
    SqliteConnection::Status status;
    const auto tables =
        AsInt(_connection.QueryValue("SELECT count(*) FROM sqlite_schema", &status));
    const auto appId = AsInt(_connection.QueryValue("PRAGMA application_id"));
    const auto version = AsInt(_connection.QueryValue("PRAGMA user_version"));
    if (!tables || !appId || !version) {
        why = "is not a readable database (" + status.message + ")";
        return OpenResult::Unusable;
    }
    empty = *tables == 0 && *appId == 0 && *version == 0;
    if (empty) return OpenResult::Ok;
    if (*appId != kApplicationId) {
        why = "is not a store of this game";
        return OpenResult::Unusable;
    }
    if (*version != kSchemaVersion) {
        why = "has store version " + std::to_string(*version) + ", this game reads version " +
              std::to_string(kSchemaVersion);
        return OpenResult::Unusable;
    }
    for (const char* table : {"prefs", "save_values", "service_values"}) {
        if (_connection.ColumnNames(table) != std::vector<std::string>{"key", "kind", "value"}) {
            why = std::string("has no usable table ") + table;
            return OpenResult::Unusable;
        }
    }
    return OpenResult::Ok;
}

bool StoreDatabase::PrepareStatements(std::string& why) {
    for (const auto& [table, statements] :
         {std::pair{"prefs", &_prefs}, std::pair{"save_values", &_save},
          std::pair{"service_values", &_services}}) {
        const std::string name(table);
        const SqliteConnection::Status results[] = {
            _connection.Prepare("SELECT kind, value FROM " + name + " WHERE key = ?1",
                                statements->get),
            _connection.Prepare("INSERT INTO " + name +
                                    " (key, kind, value) VALUES (?1, ?2, ?3) ON CONFLICT (key) DO "
                                    "UPDATE SET kind = excluded.kind, value = excluded.value",
                                statements->set),
            _connection.Prepare("DELETE FROM " + name + " WHERE key = ?1", statements->remove),
            _connection.Prepare("DELETE FROM " + name, statements->clear),
            _connection.Prepare("SELECT key FROM " + name + " ORDER BY key", statements->keys),
        };
        for (const auto& status : results) {
            if (status.Ok()) continue;
            why = "could not be read (" + status.message + ")";
            return false;
        }
    }
    return true;
}

StoreDatabase::TableStatements& StoreDatabase::Statements(StoreTable table) {
    switch (table) {
        case StoreTable::Prefs:
            return _prefs;
        case StoreTable::Save:
            return _save;
        case StoreTable::Services:
            break;
    }
    return _services;
}

std::optional<StoredValue> StoreDatabase::Get(StoreTable table, std::string_view key) {
    auto& get = Statements(table).get;
    get.Bind(1, key);
    std::optional<StoredValue> result;
    if (get.Step()) {
        StoredValue value{get.Text(0), std::int64_t(0)};
        const auto column = get.Column(1);
        if (const auto* number = std::get_if<std::int64_t>(&column))
            value.value = *number;
        else if (const auto* real = std::get_if<double>(&column))
            value.value = *real;
        else if (const auto* text = std::get_if<std::string>(&column))
            value.value = *text;
        if (!std::holds_alternative<std::monostate>(column)) result = std::move(value);
    } else if (!get.Last().Ok()) {
        ReportFailure("reading", get.Last());
    }
    get.Reset();
    return result;
}

bool StoreDatabase::Has(StoreTable table, std::string_view key) {
    return Get(table, key).has_value();
}

void StoreDatabase::Set(StoreTable table, std::string_view key, const StoredValue& value) {
    if (!BeginIfNeeded()) return;
    auto& set = Statements(table).set;
    set.Bind(1, key);
    set.Bind(2, value.kind);
    std::visit([&set](const auto& v) { set.Bind(3, v); }, value.value);
    if (!set.Run()) ReportFailure("writing", set.Last());
}

void StoreDatabase::Delete(StoreTable table, std::string_view key) {
    if (!BeginIfNeeded()) return;
    auto& remove = Statements(table).remove;
    remove.Bind(1, key);
    if (!remove.Run()) ReportFailure("deleting", remove.Last());
}

void StoreDatabase::DeleteAll(StoreTable table) {
    if (!BeginIfNeeded()) return;
    auto& clear = Statements(table).clear;
    if (!clear.Run()) ReportFailure("deleting", clear.Last());
}

std::vector<std::string> StoreDatabase::Keys(StoreTable table) {
    auto& keys = Statements(table).keys;
    std::vector<std::string> result;
    while (keys.Step()) result.push_back(keys.Text(0));
    if (!keys.Last().Ok()) ReportFailure("reading", keys.Last());
    keys.Reset();
    return result;
}

void StoreDatabase::Commit() {
    if (!_connection.InTransaction()) return;
    const auto status = _connection.Execute("COMMIT");
    // A commit that failed while the transaction stays open is tried again next frame.
    if (!status.Ok()) ReportFailure("saving", status);
}

bool StoreDatabase::BeginIfNeeded() {
    if (!_connection.IsOpen()) return false;
    if (_connection.InTransaction()) return true;
    const auto status = _connection.Execute("BEGIN");
    if (!status.Ok()) ReportFailure("writing", status);
    return status.Ok();
}

void StoreDatabase::ReportFailure(std::string_view what, const SqliteConnection::Status& status) {
    if (_failureReported) return;
    _failureReported = true;
    Log::Error("store: ", what, " ", _path, " failed (", status.message,
               "); values set from now on may not be kept");
}

}  // namespace zorvik
