#include "platform/sqlite/SqliteStatement.h"

#include "platform/sqlite/SqliteConnection.h"
#include "platform/sqlite/SqliteError.h"

#include <sqlite3.h>

#include <cctype>
#include <limits>
#include <utility>

namespace SqliteStatementHelpers {

// Whether the rest of a prepared text holds nothing but blanks and semicolons.
bool onlySeparators(const char* tail, const char* end)
{
    for (const char* p = tail; p < end; ++p) {
        if (!std::isspace(static_cast<unsigned char>(*p)) && *p != ';')
            return false;
    }
    return true;
}

} // namespace SqliteStatementHelpers

SqliteStatement::SqliteStatement(SqliteConnection& connection, std::string_view sql)
    : m_connection(&connection)
{
    sqlite3* db = connection.handle();
    if (sql.size() > size_t(std::numeric_limits<int>::max()))
        throw SqliteError("statement too long", SQLITE_TOOBIG);
    const char* tail = nullptr;
    const int rc = sqlite3_prepare_v2(db, sql.data(), int(sql.size()), &m_statement, &tail);
    if (rc != SQLITE_OK) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        throw SqliteError::fromHandle(db, rc);
    }
    if (!m_statement)
        throw SqliteError("empty statement", SQLITE_MISUSE);
    // A second statement would otherwise be dropped without a word.
    if (tail && !SqliteStatementHelpers::onlySeparators(tail, sql.data() + sql.size())) {
        sqlite3_finalize(m_statement);
        m_statement = nullptr;
        throw SqliteError("more than one statement in a prepared text", SQLITE_MISUSE);
    }
}

SqliteStatement::~SqliteStatement()
{
    sqlite3_finalize(m_statement);
}

SqliteStatement::SqliteStatement(SqliteStatement&& other) noexcept
    : m_connection(std::exchange(other.m_connection, nullptr)),
      m_statement(std::exchange(other.m_statement, nullptr))
{
}

SqliteStatement& SqliteStatement::operator=(SqliteStatement&& other) noexcept
{
    if (this != &other) {
        sqlite3_finalize(m_statement);
        m_connection = std::exchange(other.m_connection, nullptr);
        m_statement = std::exchange(other.m_statement, nullptr);
    }
    return *this;
}

void SqliteStatement::check(int rc) const
{
    if (rc != SQLITE_OK)
        throw SqliteError::fromHandle(sqlite3_db_handle(m_statement), rc);
}

SqliteStatement& SqliteStatement::bindInt(int index, int32_t value)
{
    check(sqlite3_bind_int(m_statement, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bindInt64(int index, int64_t value)
{
    check(sqlite3_bind_int64(m_statement, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bindDouble(int index, double value)
{
    check(sqlite3_bind_double(m_statement, index, value));
    return *this;
}

SqliteStatement& SqliteStatement::bindText(int index, std::string_view value)
{
    // A non-null pointer even for an empty view: a null pointer would bind NULL.
    const char* data = value.data() ? value.data() : "";
    check(sqlite3_bind_text64(m_statement, index, data, value.size(), SQLITE_TRANSIENT, SQLITE_UTF8));
    return *this;
}

SqliteStatement& SqliteStatement::bindBlob(int index, const void* data, std::size_t size)
{
    if (size == 0)
        check(sqlite3_bind_zeroblob(m_statement, index, 0));
    else
        check(sqlite3_bind_blob64(m_statement, index, data, size, SQLITE_TRANSIENT));
    return *this;
}

SqliteStatement& SqliteStatement::bindNull(int index)
{
    check(sqlite3_bind_null(m_statement, index));
    return *this;
}

void SqliteStatement::clearBindings()
{
    sqlite3_clear_bindings(m_statement);
}

int SqliteStatement::parameterCount() const
{
    return sqlite3_bind_parameter_count(m_statement);
}

void SqliteStatement::failStep(int rc)
{
    SqliteError error = SqliteError::fromHandle(sqlite3_db_handle(m_statement), rc);
    sqlite3_reset(m_statement); // release any lock the failed step holds
    throw error;
}

bool SqliteStatement::step()
{
    const int rc = sqlite3_step(m_statement);
    if (rc == SQLITE_ROW)
        return true;
    if (rc == SQLITE_DONE)
        return false;
    failStep(rc);
    return false;
}

void SqliteStatement::execute()
{
    while (step()) {
    }
    sqlite3_reset(m_statement);
}

int64_t SqliteStatement::firstValue()
{
    if (!step())
        throw SqliteError("nothing to read", SQLITE_DONE);
    const int64_t value = sqlite3_column_int64(m_statement, 0);
    sqlite3_reset(m_statement);
    return value;
}

int32_t SqliteStatement::executeInt()
{
    return static_cast<int32_t>(firstValue());
}

int64_t SqliteStatement::executeInt64()
{
    return firstValue();
}

void SqliteStatement::reset()
{
    sqlite3_reset(m_statement);
}

int SqliteStatement::columnCount() const
{
    return sqlite3_column_count(m_statement);
}

bool SqliteStatement::isNull(int column) const
{
    return sqlite3_column_type(m_statement, column) == SQLITE_NULL;
}

int32_t SqliteStatement::getInt(int column) const
{
    return sqlite3_column_int(m_statement, column);
}

int64_t SqliteStatement::getInt64(int column) const
{
    return sqlite3_column_int64(m_statement, column);
}

double SqliteStatement::getDouble(int column) const
{
    return sqlite3_column_double(m_statement, column);
}

std::string SqliteStatement::getText(int column) const
{
    const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(m_statement, column));
    if (!text)
        return {};
    return std::string(text, size_t(sqlite3_column_bytes(m_statement, column)));
}

std::vector<std::uint8_t> SqliteStatement::getBlob(int column) const
{
    const auto* data = static_cast<const std::uint8_t*>(sqlite3_column_blob(m_statement, column));
    const int size = sqlite3_column_bytes(m_statement, column);
    if (!data || size <= 0)
        return {};
    return std::vector<std::uint8_t>(data, data + size);
}
