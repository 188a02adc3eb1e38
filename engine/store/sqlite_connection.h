#pragma once
// A thin owner of one SQLite connection and its prepared statements. Every value reaches SQL as a
// bound parameter; statement texts are fixed strings of the store's own code.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace zorvik {

class SqliteConnection {
public:
    using Value = std::variant<std::monostate, std::int64_t, double, std::string>;

    // The outcome of one call: SQLite's primary result code and its message.
    struct Status {
        int code = 0;  // extended result code
        std::string message;
        int systemErrno = 0;  // the operating system's error behind an I/O failure, or 0
        bool Ok() const;
        // The file is not a database or its content is damaged.
        bool IsCorruption() const;
        // Another connection holds a lock on the file.
        bool IsBusy() const;
    };

    // One prepared statement; reset after each use so that it can be run again.
    class Statement {
    public:
        Statement() = default;
        Statement(const Statement&) = delete;
        Statement& operator=(const Statement&) = delete;
        Statement(Statement&& other) noexcept;
        Statement& operator=(Statement&& other) noexcept;
        ~Statement();

        bool IsValid() const { return _statement != nullptr; }
        // Parameters are numbered from 1, as SQLite does.
        void Bind(int index, std::string_view text);
        void Bind(int index, std::int64_t value);
        void Bind(int index, double value);
        // Advances to the next row; false when there is none or on an error (see Last()).
        bool Step();
        // Runs to the end and tells whether it succeeded.
        bool Run();
        void Reset();
        // Columns of the current row, numbered from 0.
        Value Column(int index) const;
        std::string Text(int index) const;
        std::int64_t Int(int index) const;
        const Status& Last() const { return _last; }

    private:
        friend class SqliteConnection;
        Statement(sqlite3* db, sqlite3_stmt* statement) : _db(db), _statement(statement) {}

        sqlite3* _db = nullptr;
        sqlite3_stmt* _statement = nullptr;
        Status _last;
    };

    SqliteConnection() = default;
    SqliteConnection(const SqliteConnection&) = delete;
    SqliteConnection& operator=(const SqliteConnection&) = delete;
    ~SqliteConnection();

    enum class Mode {
        ReadWrite,  // creating the file when missing; falls back to reading when it is read-only
        // Reads a file without locking it and without its write-ahead log: only for a file that
        // nothing else can be writing and whose log is empty.
        ReadImmutable,
        // Reads a file and its log, never making the file.
        ReadOnly,
    };
    // Opens the database at `path`; ":memory:" gives a private one.
    Status Open(const std::string& path, Mode mode = Mode::ReadWrite);
    void Close();
    bool IsOpen() const { return _db != nullptr; }
    // How long a statement waits for another connection's lock before it gives up as busy.
    void SetBusyTimeout(int milliseconds);
    // Closing leaves the write-ahead log as it is instead of copying it into the file: for a
    // connection that only reads a file it must not change.
    void KeepLogOnClose();

    Status Prepare(std::string_view sql, Statement& out);
    // Runs statements that take no parameters.
    Status Execute(std::string_view sql);
    // The first column of the first row of a statement without parameters.
    std::optional<Value> QueryValue(std::string_view sql, Status* status = nullptr);
    bool InTransaction() const;
    // The file could only be opened for reading.
    bool IsReadOnly() const;
    // The columns of a table in their order; empty when there is no such table.
    std::vector<std::string> ColumnNames(std::string_view table);

private:
    sqlite3* _db = nullptr;
};

}  // namespace zorvik
