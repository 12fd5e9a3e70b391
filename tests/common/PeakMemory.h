#pragma once
// The memory this test process reaches, as the kernel counts it, for tests that bound what a
// reader may take: the peak is started over at the present use before the reader runs, and read
// after it.
#include <QFile>

namespace PeakMemory {

/// The process's peak resident memory (VmHWM), in KiB; -1 when unknown.
inline qint64 peakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n')) {
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

/// Starts the peak over at the present use (Linux 4.0 and later). Where that is refused, the peak
/// of earlier work in this process stays, which only makes the measure less strict.
inline void reset()
{
    QFile clear(QStringLiteral("/proc/self/clear_refs"));
    if (clear.open(QIODevice::WriteOnly))
        clear.write("5");
}

/// How much the peak grew while `work` ran, in KiB.
template <typename Work>
qint64 growthKiB(Work&& work)
{
    reset();
    const qint64 before = peakKiB();
    work();
    return peakKiB() - before;
}

} // namespace PeakMemory
