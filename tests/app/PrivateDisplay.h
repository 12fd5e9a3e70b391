#pragma once
// A virtual X display for one test process and its children. Tests that drive windows with real
// input, grab their pixels or move the pointer would otherwise share the test script's display
// with every test running beside them: windows overlap (a grab then shows another test's
// window), the pointer and the keyboard focus move under them. The first call starts an Xvfb of
// its own (it picks a free display number) and points DISPLAY at it; the children the test starts
// (the program, a test run again on the display) inherit it. The Xvfb ends with the process that
// started it, however that ends (the parent-death signal).
//
// Without a display from the test script, or without Xvfb, DISPLAY stays as it is. A test that
// must end its display itself starts one more for itself alone (OwnServer).
//
// Thread contract: call from the main thread, before the test starts other threads that read
// the environment.
#include <QByteArray>
#include <QStandardPaths>
#include <QString>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PrivateDisplay {

inline constexpr const char* startedVariable = "LUMAREL_PRIVATE_DISPLAY";

/// An Xvfb of its own, started as a child of this process (it ends with the process that started
/// it, however that ends: the parent-death signal). Its display number in `number` ("" when it did
/// not start: the pid is then 0).
inline pid_t startServer(QByteArray& number)
{
    number.clear();
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC) != 0)
        return 0;
    const pid_t parent = ::getpid();
    const pid_t pid = ::fork();
    if (pid == 0) {
        // Only async-signal-safe calls until exec.
        ::prctl(PR_SET_PDEATHSIG, SIGTERM);
        if (::getppid() != parent)
            ::_exit(1);
        const int displayFd = 3;
        if (fds[1] == displayFd)
            ::fcntl(displayFd, F_SETFD, 0);
        else
            ::dup2(fds[1], displayFd);
        const int devNull = ::open("/dev/null", O_RDWR);
        if (devNull >= 0) {
            ::dup2(devNull, 0);
            ::dup2(devNull, 1);
            ::dup2(devNull, 2);
        }
        // No key autorepeat (-r, -ardelay): on a loaded machine a key's press and release can lie
        // further apart than the repeat delay, and the server would type the key again.
        ::execlp("Xvfb", "Xvfb", "-displayfd", "3", "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset",
                 "-r", "-ardelay", "60000", static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(fds[1]);
    if (pid < 0) {
        ::close(fds[0]);
        return 0;
    }
    // Xvfb writes its display number once it accepts connections.
    for (;;) {
        pollfd p{fds[0], POLLIN, 0};
        const int ready = ::poll(&p, 1, 20000);
        if (ready < 0 && errno == EINTR)
            continue;
        if (ready <= 0)
            break;
        char c = 0;
        const ssize_t n = ::read(fds[0], &c, 1);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0 || c == '\n')
            break;
        number.append(c);
    }
    ::close(fds[0]);
    if (number.isEmpty()) {
        ::kill(pid, SIGTERM);
        ::waitpid(pid, nullptr, 0);
        return 0;
    }
    return pid;
}

/// False when Xvfb is there but no display of the process's own came up (three starts, 20 s each):
/// the test would then share the test script's display with every test beside it, where another
/// program's window over its own shows in its grabs, so it must not go on as if it had its own.
/// True with a display of its own, and without Xvfb or without a display from the test script
/// (then DISPLAY stays as it is).
inline bool ensure()
{
    static constexpr const char* failed = "failed";
    if (const char* started = std::getenv(startedVariable))
        return std::strcmp(started, failed) != 0;
    if (std::getenv("DISPLAY") == nullptr)
        return true;
    ::setenv(startedVariable, "1", 1); // once per process tree, whatever happens below
    if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty())
        return true; // no Xvfb: the shared display stays
    QByteArray number;
    for (int attempt = 0; attempt < 3 && number.isEmpty(); ++attempt)
        startServer(number);
    if (number.isEmpty()) {
        ::setenv(startedVariable, failed, 1);
        return false;
    }
    ::setenv("DISPLAY", (":" + number).constData(), 1);
    return true;
}

/// A display for one test alone, which the test may end itself (as a desktop session that
/// crashes ends its X server): for its lifetime DISPLAY names it, in this process and in the
/// programs it starts; afterwards DISPLAY is what it was. Without a display from the test script,
/// or without Xvfb, started() is false and DISPLAY stays.
class OwnServer
{
public:
    OwnServer()
    {
        if (std::getenv("DISPLAY") == nullptr)
            return;
        ensure(); // the process's private display first, so that it is what DISPLAY returns to
        QByteArray number;
        m_pid = startServer(number);
        if (m_pid == 0)
            return;
        m_previous = std::getenv("DISPLAY");
        ::setenv("DISPLAY", (":" + number).constData(), 1);
    }
    ~OwnServer()
    {
        if (m_pid == 0)
            return;
        end(SIGTERM);
        ::setenv("DISPLAY", m_previous.constData(), 1);
    }
    OwnServer(const OwnServer&) = delete;
    OwnServer& operator=(const OwnServer&) = delete;

    bool started() const { return m_pid != 0; }
    /// Ends the server with `signalNumber` and waits for its end.
    void end(int signalNumber)
    {
        if (m_pid == 0 || m_ended)
            return;
        ::kill(m_pid, signalNumber);
        while (::waitpid(m_pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        m_ended = true;
    }

private:
    pid_t m_pid = 0;
    bool m_ended = false;
    QByteArray m_previous;
};

} // namespace PrivateDisplay
