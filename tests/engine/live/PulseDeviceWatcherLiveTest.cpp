// The device watcher's `pactl subscribe` on the test sound server ends with the program that
// started it, also when that program is killed: an orphan would hold its connection to the server
// for good, and a server takes only so many (64) before it turns every client away.
#include "platform/audio/PulseDeviceWatcher.h"
#include "common/MissingService.h"

#include <QDir>
#include <QFile>
#include <QThread>

#include <gtest/gtest.h>

#include <csignal>
#include <sys/wait.h>
#include <unistd.h>

namespace SoundServerTest {
bool serverAnswers(); // SoundServerTest.cpp
}

namespace PulseDeviceWatcherLiveTest {

// The state letter and the parent of process `pid` from /proc; 0 when it is gone.
struct ProcessState
{
    char state = 0;
    long parent = 0;
    QByteArray name;
};

ProcessState processState(long pid)
{
    QFile file(QStringLiteral("/proc/%1/stat").arg(pid));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray stat = file.readAll();
    // "pid (name) S ppid ...": the name may hold spaces, so the fields are read after its ')'.
    const qsizetype open = stat.indexOf('('), close = stat.lastIndexOf(')');
    const QList<QByteArray> fields = stat.mid(close + 2).split(' ');
    if (open < 0 || close < 0 || fields.size() < 2)
        return {};
    return {fields[0].isEmpty() ? char(0) : fields[0][0], fields[1].toLong(), stat.mid(open + 1, close - open - 1)};
}

// The pactl started by process `parent`, once it has been executed; 0 when none turns up.
long pactlOf(long parent)
{
    for (int i = 0; i < 200; ++i) {
        for (const QString& entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
            bool number = false;
            const long pid = entry.toLong(&number);
            if (!number)
                continue;
            const ProcessState state = processState(pid);
            if (state.parent == parent && state.name == "pactl")
                return pid;
        }
        QThread::msleep(50);
    }
    return 0;
}

bool ended(long pid)
{
    const ProcessState state = processState(pid);
    return state.state == 0 || state.state == 'Z'; // gone, or a zombie waiting to be reaped
}

TEST(PulseDeviceWatcherLive, PactlEndsWithAKilledProgram)
{
    if (!SoundServerTest::serverAnswers())
        SKIP_OR_FAIL_WITHOUT(MissingService::soundServer) << "no sound server (PULSE_SERVER unset or pactl fails)";
    int fds[2];
    ASSERT_EQ(::pipe(fds), 0);
    const pid_t program = ::fork();
    ASSERT_GE(program, 0);
    if (program == 0) {
        // The program: a watcher, then it waits to be killed, as a program stuck or crashed.
        ::close(fds[0]);
        PulseDeviceWatcher watcher;
        const char ready = 'r';
        (void)!::write(fds[1], &ready, 1);
        for (;;)
            ::pause();
    }
    ::close(fds[1]);
    char ready = 0;
    const bool started = ::read(fds[0], &ready, 1) == 1;
    ::close(fds[0]);
    const long pactl = started ? pactlOf(program) : 0;
    ::kill(program, SIGKILL);
    ::waitpid(program, nullptr, 0);
    ASSERT_TRUE(started);
    ASSERT_NE(pactl, 0) << "the watcher started no pactl";

    for (int i = 0; i < 200 && !ended(pactl); ++i)
        QThread::msleep(50);
    const bool gone = ended(pactl);
    if (!gone)
        ::kill(static_cast<pid_t>(pactl), SIGKILL); // not to leave it to the following tests
    EXPECT_TRUE(gone) << "pactl " << pactl << " outlived the killed program";
}

} // namespace PulseDeviceWatcherLiveTest
