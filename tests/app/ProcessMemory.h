#pragma once
// The memory a process of the real program used, as the kernel counts it.
#include <QFile>
#include <QString>

namespace ProcessMemory {

/// The largest resident size process `pid` reached (VmHWM), in bytes; -1 when it cannot be read.
inline qint64 peakResidentBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    return -1;
}

/// Starts the peak of this test process over at its present use (Linux 4.0 and later); false
/// where the kernel refuses, and the earlier peak then stays (which only makes a bound less strict).
inline bool resetOwnPeak()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    return clear.open(QIODevice::WriteOnly) && clear.write("5") == 1;
}

} // namespace ProcessMemory
