/*
 * Wraps SQLite's C calls so that handles are released by their owners and results come back as
 * Status or Value. A connection is opened first; Prepare() then hands out a Statement, which is
 * bound, stepped and read column by column, while Execute() and QueryValue() cover statements
 * without parameters. Each Statement borrows the connection's raw handle to fetch error texts, so
 * it is meant to be used only while that connection is open. Errors are returned rather than
 * thrown, and a Statement keeps its latest one in Last().
 */
#include "engine/store/sqlite_connection.h"

#include <sqlite3.h>

#include <cctype>
#include <utility>

namespace zorvik {

namespace {

// Has to run right after the failing call, because the next call on the same connection replaces
// SQLite's message and system error. Without a handle only the general text for the code is
// available.
SqliteConnection::Status StatusOf(sqlite3* db, int code) {
    SqliteConnection::Status status;
    status.code = code;
    if (code != SQLITE_OK && code != SQLITE_ROW && code != SQLITE_DONE) {
        status.message = db ? sqlite3_errmsg(db) : sqlite3_errstr(code);
        status.systemErrno = db ? sqlite3_system_errno(db) : 0;
    }
    return status;
}

// A path as a file: URI, with the characters that mean something in a URI escaped.
std::string UriPath(const std::string& path) {
    static const char* kHex = "0123456789ABCDEF";
    std::string out;
    // The byte is taken as unsigned because a negative char is not allowed in isalnum and would
    // index kHex below its start.
    for (const unsigned char c : path) {
        if (std::isalnum(c) || c == '/' || c == '.' || c == '-' || c == '_' || c == '~') {
            out += char(c);
        } else {
            // The high four bits give the first hex digit and the low four the second: '?' is
            // 0x3F, so 3 and 15 become "%3F".
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

}  // namespace

// Row and done are what a healthy step returns, so they count as success next to plain OK.
bool SqliteConnection::Status::Ok() const {
    return code == SQLITE_OK || code == SQLITE_ROW || code == SQLITE_DONE;
}

bool SqliteConnection::Status::IsCorruption() const {
    // An extended code carries its primary code in the low byte: 779 (a corrupt index) & 0xff is
    // 11, SQLITE_CORRUPT.
    const int primary = code & 0xff;
    return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB;
}

bool SqliteConnection::Status::IsBusy() const {
    const int primary = code & 0xff;
    return primary == SQLITE_BUSY || primary == SQLITE_LOCKED;
}

// The source is left with null handles, so its destructor finalizes nothing and the statement has
// one owner.
SqliteConnection::Statement::Statement(Statement&& other) noexcept
    : _db(std::exchange(other._db, nullptr)),
      _statement(std::exchange(other._statement, nullptr)),
      _last(std::move(other._last)) {}

SqliteConnection::Statement& SqliteConnection::Statement::operator=(Statement&& other) noexcept {
    // Without this check a self-assignment would finalize the very statement it is about to keep.
    if (this != &other) {
        sqlite3_finalize(_statement);
        _db = std::exchange(other._db, nullptr);
        _statement = std::exchange(other._statement, nullptr);
        _last = std::move(other._last);
    }
    return *this;
}

SqliteConnection::Statement::~Statement() {
    sqlite3_finalize(_statement);
}

void SqliteConnection::Statement::Bind(int index, std::string_view text) {
    // SQLITE_TRANSIENT makes SQLite copy the text, so the view may end before the statement runs.
    // The length is passed, so no terminator is needed.
    sqlite3_bind_text(_statement, index, text.data(), int(text.size()), SQLITE_TRANSIENT);
}

void SqliteConnection::Statement::Bind(int index, std::int64_t value) {
    sqlite3_bind_int64(_statement, index, value);
}

void SqliteConnection::Statement::Bind(int index, double value) {
    sqlite3_bind_double(_statement, index, value);
}

bool SqliteConnection::Statement::Step() {
    const int code = sqlite3_step(_statement);
    _last = StatusOf(_db, code);
    return code == SQLITE_ROW;
}

// Rows are stepped over unread. Reset() does not touch _last, so after a false result Last() still
// tells the caller why.
bool SqliteConnection::Statement::Run() {
    while (Step()) {
    }
    const bool ok = _last.Ok();
    Reset();
    return ok;
}

// sqlite3_reset alone keeps the bound values; clearing them makes a parameter left unbound in the
// next run NULL instead of a leftover.
void SqliteConnection::Statement::Reset() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
}

// The stored type picks the alternative without converting. NULL and blobs both come back as
// monostate.
SqliteConnection::Value SqliteConnection::Statement::Column(int index) const {
    switch (sqlite3_column_type(_statement, index)) {
        case SQLITE_INTEGER:
            return std::int64_t(sqlite3_column_int64(_statement, index));
        case SQLITE_FLOAT:
            return sqlite3_column_double(_statement, index);
        case SQLITE_TEXT:
            return Text(index);
        default:
            return std::monostate{};
    }
}

std::string SqliteConnection::Statement::Text(int index) const {
    // The text is fetched before its byte count, so that the count belongs to the UTF-8 form.
    // Using the count keeps zero bytes inside the text; NULL gives an empty string.
    const auto* text = sqlite3_column_text(_statement, index);
    if (!text) return {};
    return std::string(reinterpret_cast<const char*>(text),
                       std::size_t(sqlite3_column_bytes(_statement, index)));
}

std::int64_t SqliteConnection::Statement::Int(int index) const {
    return sqlite3_column_int64(_statement, index);
}

SqliteConnection::~SqliteConnection() {
    Close();
}

SqliteConnection::Status SqliteConnection::Open(const std::string& path, Mode mode) {
    Close();
    // SQLite takes no mutex for this connection, so two threads must not use it at the same time.
    int flags = SQLITE_OPEN_NOMUTEX;
    std::string name = path;
    if (mode == Mode::ReadWrite) {
        flags |= SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE;
    } else if (mode == Mode::ReadOnly) {
        flags |= SQLITE_OPEN_READONLY;
    } else {
        flags |= SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
        // Here the name is parsed as a URI, so an unescaped '?' in the path would begin the
        // options too early.
        name = "file:" + UriPath(path) + "?mode=ro&immutable=1";
    }
    const int code = sqlite3_open_v2(name.c_str(), &_db, flags, nullptr);
    // The status is taken before Close(), since the handle that holds the message is released
    // there.
    Status status = StatusOf(_db, code);
    if (code != SQLITE_OK) {
        Close();
        return status;
    }
    // Extended codes tell a damaged file apart from other I/O trouble.
    sqlite3_extended_result_codes(_db, 1);
    // Waits up to one second for a lock until the caller sets another time.
    sqlite3_busy_timeout(_db, 1000);
    return status;
}

void SqliteConnection::SetBusyTimeout(int milliseconds) {
    if (_db) sqlite3_busy_timeout(_db, milliseconds);
}

void SqliteConnection::KeepLogOnClose() {
    if (_db) sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);
}

void SqliteConnection::Close() {
    // With close_v2, statements still alive delay the real release until the last one is
    // finalized, so either may go first. The null handle makes a second Close() harmless.
    if (_db) sqlite3_close_v2(_db);
    _db = nullptr;
}

SqliteConnection::Status SqliteConnection::Prepare(std::string_view sql, Statement& out) {
    sqlite3_stmt* statement = nullptr;
    const int code = sqlite3_prepare_v2(_db, sql.data(), int(sql.size()), &statement, nullptr);
    Status status = StatusOf(_db, code);
    // The move assignment finalizes whatever `out` held before. After a failure `out` is invalid.
    out = Statement(_db, code == SQLITE_OK ? statement : nullptr);
    if (code != SQLITE_OK) sqlite3_finalize(statement);
    return status;
}

SqliteConnection::Status SqliteConnection::Execute(std::string_view sql) {
    // sqlite3_exec needs zero-terminated text, which a view does not promise.
    const std::string text(sql);
    char* error = nullptr;
    // Runs the statements in turn and stops at the first error; a BEGIN that already succeeded
    // stays open, so the caller has to roll back.
    const int code = sqlite3_exec(_db, text.c_str(), nullptr, nullptr, &error);
    Status status;
    status.code = code;
    if (error) status.message = error;
    if (code != SQLITE_OK) status.systemErrno = sqlite3_system_errno(_db);
    sqlite3_free(error);
    return status;
}

// An empty optional means the query failed; a query that worked but gave no row, or a NULL,
// returns a monostate value.
std::optional<SqliteConnection::Value> SqliteConnection::QueryValue(std::string_view sql,
                                                                    Status* status) {
    Statement statement;
    Status prepared = Prepare(sql, statement);
    if (!prepared.Ok()) {
        if (status) *status = prepared;
        return std::nullopt;
    }
    std::optional<Value> result;
    if (statement.Step()) result = statement.Column(0);
    if (status) *status = statement.Last();
    if (!statement.Last().Ok()) return std::nullopt;
    return result ? result : Value{};
}

// Asks SQLite instead of keeping a flag, because some errors make it roll back by itself.
bool SqliteConnection::InTransaction() const {
    return _db && sqlite3_get_autocommit(_db) == 0;
}

bool SqliteConnection::IsReadOnly() const {
    return _db && sqlite3_db_readonly(_db, "main") == 1;
}

std::vector<std::string> SqliteConnection::ColumnNames(std::string_view table) {
    std::vector<std::string> names;
    Statement statement;
    if (!Prepare("SELECT name FROM pragma_table_info(?1) ORDER BY cid", statement).Ok())
        return names;
    statement.Bind(1, table);
    while (statement.Step()) names.push_back(statement.Text(0));
    return names;
}

}  // namespace zorvik
