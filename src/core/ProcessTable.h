#pragma once
// ProcessTable: the running copies of the program, in a small table in shared memory that every
// copy can read. Each copy registers one entry (its instance id from the metadata database) and
// refreshes a time stamp in it every 5 s; an entry whose stamp is 5.5 s old or older belongs to a
// copy that is gone (crashed), although it still counts until the table disappears with the last
// process that holds it. A table that no copy holds any more when a copy opens it (its last holders
// were killed) is emptied first.
//
// Layout (native byte order, 800 bytes): 50 entries of { int64 id; int64 lastPing (ms since the
// Unix epoch) }, id 0 marking a free entry. Every access happens under the table's lock, held
// only for one copy of the table or one entry's update. The table is a file in the temporary
// folder named after the key (filePath), mapped by every copy (SharedFileRegion); copies with
// another temporary folder have another table.
//
// Thread contract: main thread only.
#include "platform/SharedFileRegion.h"

#include <QString>

#include <cstdint>
#include <vector>

class ProcessTable
{
public:
    struct Entry {
        int64_t id;
        int64_t lastPing;
    };

    static constexpr int entryCount = 50;
    static constexpr int aliveMs = 5500;
    static constexpr int pingIntervalMs = 5000;

    // The key every copy of the program uses: LUMAREL_PROCESS_TABLE_KEY when it is set and not
    // empty (the test launcher gives each test process its own, so that parallel test runs and real
    // copies never share a table), else the built-in key.
    static QString defaultKey();
    // The file that holds the table of `key`, in the temporary folder (QDir::tempPath()).
    static QString filePath(const QString& key);

    // Opens (or creates) the segment; with registerEntry takes the first free entry for id (or for
    // the current time in ms when idFromClock). Built with (0, false, false) it only reads.
    // key: tests use a key of their own so that parallel test processes cannot meet.
    ProcessTable(qint64 id, bool idFromClock, bool registerEntry, const QString& key = defaultKey());
    ~ProcessTable();

    ProcessTable(const ProcessTable&) = delete;
    ProcessTable& operator=(const ProcessTable&) = delete;

    void ping();
    int countEntries();
    // ids: ascending. Removes every id alive in the table (the own id always counts as alive);
    // answers whether ids remain. Without segment data the list stays and the answer is true.
    bool removeAlive(std::vector<qint64>& ids);
    int activeIds(std::vector<qint64>& ids, int timeoutMs);
    int addEntry(qint64 value);
    const Entry* ownEntry() const;
    void dump();

    qint64 getOwnId() const { return ownId; }
    int getIndex() const { return index; }

private:
    bool open(const QString& key);
    // Copies the table out under the lock; false when the table has no data.
    bool snapshot(std::vector<Entry>& out);

    SharedFileRegion memory;
    qint64 ownId = 0;
    int index = -1;
};
