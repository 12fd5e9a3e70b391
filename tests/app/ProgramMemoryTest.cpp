// The idle program's anonymous memory. Started on the test display without a document, once it has
// shown its first frame and gone quiet, the process holds at most 100 MB of anonymous memory
// (RssAnon: the heap, thread stacks, the GPU window's buffers; the libraries' code is file-backed
// and not counted). The icon strips kept whole, the synthesizer's SoundFont loaded at start and the
// heap left free by the start-up took it to 165 MB; today it is near 72 MB, so the bound leaves
// room for another machine's drivers and fonts and still catches any of those coming back.
#include "ProgramRun.h"
#include "X11Windows.h"
#include "common/MissingService.h"

#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <unistd.h>

namespace ProgramMemoryTest_detail {

/// A value in kB of /proc/<pid>/status ("RssAnon"...); -1 when the process is gone.
long statusKb(qint64 pid, const QByteArray& key)
{
    QFile file(QStringLiteral("/proc/%1/status").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : file.readAll().split('\n'))
        if (line.startsWith(key + ':'))
            return line.mid(key.size() + 1).trimmed().split(' ').value(0).toLong();
    return -1;
}

/// User and system CPU time of the whole process in clock ticks; -1 when it is gone.
long cpuTicks(qint64 pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The fields after the command's closing parenthesis; utime and stime are the 12th and 13th.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    return fields.size() > 12 ? fields[11].toLong() + fields[12].toLong() : -1;
}

/// Waits until the process used under 10 % of a core over two seconds (at most `ms`): settled
/// after its start, with the level meter listening to the microphone as it always does (about
/// 5 % of a core on the test machine, most of it the sound server connection's thread).
bool waitUntilQuiet(qint64 pid, int ms)
{
    const long hz = ::sysconf(_SC_CLK_TCK);
    long before = cpuTicks(pid);
    return ProgramRun::waitUntil([&] {
        QThread::msleep(2000);
        const long now = cpuTicks(pid);
        const bool quiet = now >= 0 && (now - before) * 100 < 20 * hz;
        before = now;
        return quiet;
    }, ms);
}

} // namespace ProgramMemoryTest_detail

using namespace ProgramMemoryTest_detail;

TEST(ProgramMemory, IdleProgramHoldsLittleAnonymousMemory)
{
    X11Windows x;
    SKIP_OR_FAIL_WITHOUT_DISPLAY(x);
    ProgramRun run(QStringLiteral("memory"));
    QProcess& program = run.start({}, true);
    const qint64 pid = program.processId();
    ASSERT_TRUE(run.waitForLog(QStringLiteral("first frame presented"), 120000)) << run.diagnostics();
    ASSERT_TRUE(waitUntilQuiet(pid, 120000)) << "the idle program kept working";

    // The smallest figure over 12 s: the free heap goes back to the system within 10 s.
    long smallest = -1;
    ProgramRun::waitUntil([&] {
        const long kb = statusKb(pid, "RssAnon");
        if (kb >= 0)
            smallest = smallest < 0 ? kb : std::min(smallest, kb);
        return false;
    }, 12000);
    ASSERT_GT(smallest, 0) << "the program ended\n" << run.diagnostics();
    EXPECT_LT(smallest, 100 * 1024) << "RssAnon " << smallest / 1024 << " MB";
}
