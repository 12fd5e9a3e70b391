#include "platform/process/ChildProcessDeath.h"

#include <QProcess>

#if defined(Q_OS_LINUX)
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

namespace ChildProcessDeath {

void endWithProgram(QProcess& process)
{
#if defined(Q_OS_LINUX)
    // Taken here, in the program: inside the modifier getpid() is already the child's.
    const pid_t program = ::getpid();
    process.setChildProcessModifier([program] {
        // Runs in the child between fork and exec: async-signal-safe calls only.
        ::prctl(PR_SET_PDEATHSIG, SIGKILL);
        if (::getppid() != program) // the program ended before the request took effect
            ::_exit(1);
    });
#else
    (void)process;
#endif
}

} // namespace ChildProcessDeath
