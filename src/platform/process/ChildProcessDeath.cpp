#include "platform/process/ChildProcessDeath.h"

#include <QProcess>

#include <utility>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace ChildProcessDeath {

void endWithProgram(QProcess& process, std::function<void()> alsoInChild)
{
#if defined(Q_OS_LINUX)
    // Taken here, in the program: inside the modifier getpid() is already the child's.
    const pid_t program = ::getpid();
    process.setChildProcessModifier([program, alsoInChild = std::move(alsoInChild)] {
        // Runs in the child between fork and exec: async-signal-safe calls only.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != program) // the program ended before the request took effect
            ::_exit(1);
        if (alsoInChild)
            alsoInChild();
    });
#else
    if (alsoInChild)
        process.setChildProcessModifier(std::move(alsoInChild));
#endif
}

} // namespace ChildProcessDeath
