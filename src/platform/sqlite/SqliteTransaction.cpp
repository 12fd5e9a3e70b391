#include "platform/sqlite/SqliteTransaction.h"

#include "platform/sqlite/SqliteConnection.h"

#include <sqlite3.h>

SqliteTransaction::SqliteTransaction(SqliteConnection& connection, Mode mode)
    : m_connection(connection)
{
    switch (mode) {
    case Mode::Deferred:
        connection.execute("BEGIN DEFERRED;");
        break;
    case Mode::Immediate:
        connection.execute("BEGIN IMMEDIATE;");
        break;
    case Mode::Exclusive:
        connection.execute("BEGIN EXCLUSIVE;");
        break;
    }
    m_active = true;
}

SqliteTransaction::~SqliteTransaction()
{
    if (!m_active)
        return;
    try {
        // Some errors (a full disk, an I/O error) already end the transaction inside SQLite.
        if (m_connection.isOpen() && !sqlite3_get_autocommit(m_connection.handle()))
            m_connection.execute("ROLLBACK;");
    } catch (...) {
    }
}

void SqliteTransaction::commit()
{
    m_connection.execute("COMMIT;");
    m_active = false;
}

void SqliteTransaction::rollback()
{
    m_active = false;
    if (!sqlite3_get_autocommit(m_connection.handle()))
        m_connection.execute("ROLLBACK;");
}
