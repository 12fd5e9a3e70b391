#pragma once
// SqliteTransaction: a transaction that rolls back unless committed (RAII).
//
// The constructor begins the transaction, commit() commits it, and the destructor rolls back a
// transaction that was neither committed nor rolled back (errors of that rollback are swallowed:
// it runs during unwinding).
// The default mode begins IMMEDIATE: the write lock is taken at the start, where the connection's
// busy timeout applies, so a transaction never fails half-way because another process began
// writing after it had read (a deferred transaction gets SQLITE_BUSY at once in that case).
//
// Threads: as its connection; must not outlive it.

class SqliteConnection;

class SqliteTransaction
{
public:
    enum class Mode { Deferred, Immediate, Exclusive };

    /// Begins a transaction. Raises.
    explicit SqliteTransaction(SqliteConnection& connection, Mode mode = Mode::Immediate);
    /// Rolls back when still open.
    ~SqliteTransaction();
    SqliteTransaction(const SqliteTransaction&) = delete;
    SqliteTransaction& operator=(const SqliteTransaction&) = delete;

    /// Commits. Raises (the transaction then stays open and rolls back when destroyed).
    void commit();
    /// Rolls back now. Raises.
    void rollback();
    /// Whether the transaction is still open (neither committed nor rolled back).
    bool isActive() const { return m_active; }

private:
    SqliteConnection& m_connection;
    bool m_active = false;
};
