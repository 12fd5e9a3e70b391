#pragma once
// SqliteStatement: one prepared SQL statement with bound parameters, stepped as a cursor.
//
// The SQL text is a fixed text of the program; every value from outside is bound as a parameter
// (1-based index): 32-bit and 64-bit integers, doubles, UTF-8 text, blobs and NULL. Text and blob
// values are copied at binding, so the caller's buffers may go away afterwards.
// Rows are read by stepping (step() true while a row is ready) and reading columns by 0-based
// index. execute() runs the statement to its end; executeInt/executeInt64 read the first column
// of the first row ("nothing to read" when there is none). Each of the three resets the statement
// afterwards (bindings kept), so it can be run again with new bindings.
// A statement that fails is reset at once so that it holds no lock; the failure raises
// SqliteError with SQLite's message. Preparing a text that holds more than one statement raises.
//
// Threads: as its connection; the statement must not outlive it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class SqliteConnection;
struct sqlite3_stmt;

class SqliteStatement
{
public:
    /// Prepares `sql` (one statement) on the connection. Raises.
    SqliteStatement(SqliteConnection& connection, std::string_view sql);
    ~SqliteStatement();
    SqliteStatement(SqliteStatement&& other) noexcept;
    SqliteStatement& operator=(SqliteStatement&& other) noexcept;
    SqliteStatement(const SqliteStatement&) = delete;
    SqliteStatement& operator=(const SqliteStatement&) = delete;

    // ---- Binding (1-based index; raise on a bad index) ---------------------------------------
    SqliteStatement& bindInt(int index, int32_t value);
    SqliteStatement& bindInt64(int index, int64_t value);
    SqliteStatement& bindDouble(int index, double value);
    /// UTF-8 text, copied; may contain any bytes including quotes and semicolons.
    SqliteStatement& bindText(int index, std::string_view value);
    /// Bytes, copied; an empty blob is a zero-length blob, not NULL.
    SqliteStatement& bindBlob(int index, const void* data, std::size_t size);
    SqliteStatement& bindNull(int index);
    /// Sets every parameter back to NULL.
    void clearBindings();
    /// Number of parameters in the statement.
    int parameterCount() const;

    // ---- Running ---------------------------------------------------------------------------
    /// Advances to the next row: true when a row is ready, false when the statement is done.
    bool step();
    /// Runs the statement to its end (rows ignored), then resets it.
    void execute();
    /// The first column of the first row as an integer, then resets. Raises "nothing to read".
    int32_t executeInt();
    int64_t executeInt64();
    /// Back to before the first step; bindings kept.
    void reset();

    // ---- The current row (0-based column index) ---------------------------------------------
    int columnCount() const;
    bool isNull(int column) const;
    int32_t getInt(int column) const;
    int64_t getInt64(int column) const;
    double getDouble(int column) const;
    /// UTF-8 text; NULL reads as empty text.
    std::string getText(int column) const;
    /// Bytes; NULL reads as empty.
    std::vector<std::uint8_t> getBlob(int column) const;

private:
    void check(int rc) const;
    void failStep(int rc);
    int64_t firstValue();

    SqliteConnection* m_connection = nullptr;
    sqlite3_stmt* m_statement = nullptr;
};
