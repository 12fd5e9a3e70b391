#include "core/ProcessTable.h"

#include "core/Logger.h"
#include "platform/SharedMemoryAttachments.h"

#include <QDateTime>
#include <QDebug>
#include <QtGlobal>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <iterator>
#include <thread>

namespace ProcessTableDetail {

constexpr int segmentBytes = ProcessTable::entryCount * static_cast<int>(sizeof(ProcessTable::Entry));
static_assert(sizeof(ProcessTable::Entry) == 16, "entries are two 64-bit fields");

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Holds the segment lock for one scope.
class SegmentLock
{
public:
    explicit SegmentLock(QSharedMemory& m) : memory(m), locked(m.lock()) {}
    ~SegmentLock()
    {
        if (locked)
            memory.unlock();
    }
    bool isLocked() const { return locked; }

private:
    QSharedMemory& memory;
    bool locked;
};

} // namespace ProcessTableDetail

using namespace ProcessTableDetail;

QString ProcessTable::defaultKey()
{
    const QString fromEnvironment = qEnvironmentVariable("LUMAREL_PROCESS_TABLE_KEY");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStringLiteral("Global\\F8816B2F-C092-4b2c-ACF1-162EA79359AF-processtable");
}

ProcessTable::ProcessTable(qint64 id, bool idFromClock, bool registerEntry, const QString& key)
    : memory(key), ownId(id)
{
    if (!open())
        return;
    if (!registerEntry)
        return;
    if (idFromClock) {
        ownId = nowMs();
        // Two copies started in the same millisecond must not share an id.
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    {
        SegmentLock lock(memory);
        if (!lock.isLocked())
            return;
        auto* entries = static_cast<Entry*>(memory.data());
        for (int i = 0; i < entryCount; ++i) {
            if (entries[i].id == 0) {
                entries[i].id = ownId;
                index = i;
                break;
            }
        }
    }
    ping();
}

bool ProcessTable::open()
{
    auto createZeroed = [this] {
        if (!memory.create(segmentBytes, QSharedMemory::ReadWrite))
            return false;
        SegmentLock lock(memory);
        std::memset(memory.data(), 0, segmentBytes);
        return true;
    };
    if (createZeroed())
        return true;
    if (memory.attach(QSharedMemory::ReadWrite)) {
        forgetEntriesOfGoneCopies();
        return true;
    }
    {
        // A segment no process holds any more: attaching and detaching a second handle removes it.
        QSharedMemory stale(memory.key());
        if (stale.attach(QSharedMemory::ReadOnly))
            stale.detach();
    }
    if (createZeroed() || memory.attach(QSharedMemory::ReadWrite))
        return true;
    logf(LogLevel::Error, "ProcessTable: could not open shared memory: %s",
         memory.errorString().toUtf8().constData());
    return false;
}

void ProcessTable::forgetEntriesOfGoneCopies()
{
    // Every running copy keeps the segment attached, so a segment attached by this handle alone
    // holds only entries of copies that are gone: killed or crashed while they were the last. The
    // kernel keeps such a segment until it is removed (a System V segment outlives its processes),
    // and its entries would count as running copies for good. Checked under the lock, so a copy
    // that attaches and registers meanwhile is counted.
    SegmentLock lock(memory);
    if (!lock.isLocked() || SharedMemoryAttachments::count(memory.nativeKey()) != 1)
        return;
    auto* entries = static_cast<Entry*>(memory.data());
    if (std::any_of(entries, entries + entryCount, [](const Entry& e) { return e.id != 0; }))
        logf(LogLevel::Message, "ProcessTable: entries of copies that are gone removed from a table no copy holds.");
    std::memset(memory.data(), 0, segmentBytes);
}

ProcessTable::~ProcessTable()
{
    if (index >= 0 && index < entryCount && memory.isAttached()) {
        SegmentLock lock(memory);
        if (lock.isLocked()) {
            auto* entries = static_cast<Entry*>(memory.data());
            entries[index].id = 0;
            entries[index].lastPing = 0;
        }
    }
    if (memory.isAttached())
        memory.detach();
}

void ProcessTable::ping()
{
    if (index < 0 || index >= entryCount || !memory.isAttached())
        return;
    SegmentLock lock(memory);
    if (lock.isLocked())
        static_cast<Entry*>(memory.data())[index].lastPing = nowMs();
}

bool ProcessTable::snapshot(std::vector<Entry>& out)
{
    out.clear();
    if (!memory.isAttached() || memory.data() == nullptr)
        return false;
    SegmentLock lock(memory);
    if (!lock.isLocked())
        return false;
    const auto* entries = static_cast<const Entry*>(memory.constData());
    out.assign(entries, entries + entryCount);
    return true;
}

int ProcessTable::countEntries()
{
    std::vector<Entry> table;
    if (!snapshot(table))
        return 0;
    return static_cast<int>(std::count_if(table.begin(), table.end(), [](const Entry& e) { return e.id != 0; }));
}

bool ProcessTable::removeAlive(std::vector<qint64>& ids)
{
    std::vector<Entry> table;
    if (!snapshot(table))
        return true;
    const qint64 now = nowMs();
    std::vector<qint64> alive;
    for (const Entry& e : table) {
        if (e.id != 0 && (e.id == ownId || now - e.lastPing <= aliveMs - 1))
            alive.push_back(e.id);
    }
    std::sort(alive.begin(), alive.end());
    std::vector<qint64> remaining;
    std::set_difference(ids.begin(), ids.end(), alive.begin(), alive.end(), std::back_inserter(remaining));
    ids.swap(remaining);
    return !ids.empty();
}

int ProcessTable::activeIds(std::vector<qint64>& ids, int timeoutMs)
{
    ids.clear();
    std::vector<Entry> table;
    if (!snapshot(table))
        return 0;
    const qint64 limit = timeoutMs > 0 ? timeoutMs : aliveMs;
    const qint64 now = nowMs();
    for (const Entry& e : table) {
        if (e.id != 0 && now - e.lastPing < limit)
            ids.push_back(e.id);
    }
    return static_cast<int>(ids.size());
}

int ProcessTable::addEntry(qint64 value)
{
    if (!memory.isAttached())
        return -1;
    SegmentLock lock(memory);
    if (!lock.isLocked())
        return -1;
    auto* entries = static_cast<Entry*>(memory.data());
    for (int i = 0; i < entryCount; ++i) {
        if (entries[i].id == 0) {
            entries[i].id = value;
            return i;
        }
    }
    return -1;
}

const ProcessTable::Entry* ProcessTable::ownEntry() const
{
    if (index < 0 || index >= entryCount || !memory.isAttached() || memory.constData() == nullptr)
        return nullptr;
    return static_cast<const Entry*>(memory.constData()) + index;
}

void ProcessTable::dump()
{
    std::vector<Entry> table;
    if (!snapshot(table))
        return;
    for (int i = 0; i < entryCount; ++i) {
        if (table[i].id == 0)
            continue;
        qDebug().noquote() << QStringLiteral("Row") + QString::number(i) + QStringLiteral(": ") +
                                  QString::number(table[i].id) + QStringLiteral(" - ") +
                                  QDateTime::fromMSecsSinceEpoch(table[i].lastPing).toString(Qt::ISODateWithMs);
    }
}
