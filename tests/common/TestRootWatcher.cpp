// Removes a test process's private folder once that process (the owner) and every copy it forked
// have ended, however they ended: the test main starts it with the read end of a pipe as descriptor
// 3, whose write end only the owner and its forked copies hold.
//
// A program of its own, started by exec: a watcher forked from the test process would share its
// memory copy-on-write for the whole run, and every page the test then writes would be copied
// (with a processor-wide flush each time), a quarter of a short test's processor time.
//
// Usage: lumarel_test_root_watcher <root> <owner pid>
#include "TestRoot.h"

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <unistd.h>

namespace {
constexpr int pipeReadEnd = 3;
}

int main(int argc, char** argv)
{
    if (argc != 3)
        return 2;
    const std::string root = argv[1];
    const pid_t owner = static_cast<pid_t>(std::strtol(argv[2], nullptr, 10));
    // Forks once more, so that the owner waits for this process at once and keeps no child.
    const pid_t watcher = ::fork();
    if (watcher != 0)
        return watcher > 0 ? 0 : 1;
    ::setsid(); // out of the test's process group: a signal to the group leaves the watcher alone
    for (int s : {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGPIPE})
        ::signal(s, SIG_IGN);
    // Hold nothing of the owner's open (ctest waits for the end of its output pipes).
    const int devNull = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    for (int fd = 0; fd <= 2; ++fd) {
        if (devNull >= 0)
            ::dup2(devNull, fd);
    }
    ::close_range(pipeReadEnd + 1, ~0U, 0);
    if (::chdir("/") != 0) {
        // Staying in the owner's folder only keeps it busy a little longer.
    }
    char byte = 0;
    for (;;) {
        if (::read(pipeReadEnd, &byte, 1) < 0 && errno == EINTR)
            continue;
        break;
    }
    TestRoot::remove(root, owner);
    return 0;
}
