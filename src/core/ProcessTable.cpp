#include "core/ProcessTable.h"

#include "core/Logger.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QRegularExpression>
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

// Holds the table's lock for one scope.
class SegmentLock
{
public:
    explicit SegmentLock(SharedFileRegion& m) : memory(m), locked(m.lock()) {}
    ~SegmentLock()
    {
        if (locked)
            memory.unlock();
    }
    bool isLocked() const { return locked; }

private:
    SharedFileRegion& memory;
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

QString ProcessTable::filePath(const QString& key)
{
    // The key's plain characters keep the name readable; the hash keeps keys that differ only in
    // the others apart.
    const QString readable = QString(key).remove(QRegularExpression(QStringLiteral("[^A-Za-z0-9_-]"))).left(80);
    const QString hash = QString::fromLatin1(
        QCryptographicHash::hash(key.toUtf8(), QCryptographicHash::Sha1).toHex().left(16));
    return QDir::tempPath() + QStringLiteral("/lumarel-table-") + readable + QLatin1Char('-') + hash;
}

ProcessTable::ProcessTable(qint64 id, bool idFromClock, bool registerEntry, const QString& key)
    : ownId(id)
{
    if (!open(key))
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

bool ProcessTable::open(const QString& key)
{
    if (!memory.open(filePath(key), segmentBytes)) {
        logf(LogLevel::Error, "ProcessTable: could not open shared memory: %s",
             memory.errorString().toUtf8().constData());
        return false;
    }
    // Every running copy holds the table, so one that nobody else held had only entries of copies
    // that are gone (killed or crashed while they were the last); those would count as running
    // copies for good. The region emptied it.
    if (memory.clearedLeftovers())
        logf(LogLevel::Message, "ProcessTable: entries of copies that are gone removed from a table no copy holds.");
    return true;
}

ProcessTable::~ProcessTable()
{
    if (index >= 0 && index < entryCount && memory.isOpen()) {
        SegmentLock lock(memory);
        if (lock.isLocked()) {
            auto* entries = static_cast<Entry*>(memory.data());
            entries[index].id = 0;
            entries[index].lastPing = 0;
        }
    }
    memory.close();
}

void ProcessTable::ping()
{
    if (index < 0 || index >= entryCount || !memory.isOpen())
        return;
    SegmentLock lock(memory);
    if (lock.isLocked())
        static_cast<Entry*>(memory.data())[index].lastPing = nowMs();
}

bool ProcessTable::snapshot(std::vector<Entry>& out)
{
    out.clear();
    if (!memory.isOpen() || memory.data() == nullptr)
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
    if (!memory.isOpen())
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
    if (index < 0 || index >= entryCount || !memory.isOpen() || memory.constData() == nullptr)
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
