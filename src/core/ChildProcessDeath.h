#pragma once
// ChildProcessDeath: a child process that the kernel ends together with the program. Without it a
// child (curl, a converter) outlives a program that crashed or was killed, since neither a
// destructor nor an exit handler runs then.
//
// Threads: any. The kernel ties the signal to the thread that starts the process, so start such
// a process from a thread that outlives it (the QProcess calls that wait for the child do).
#include <functional>

class QProcess;

namespace ChildProcessDeath {

/// Makes the next start of `process` ask the kernel for SIGKILL when this program ends. A child
/// whose program ended before the request took effect ends at once. `alsoInChild`, when given,
/// runs in the child afterwards, before the program is executed: it may make only calls that are
/// safe between fork and exec (setrlimit, signal). Replaces any child-process modifier set
/// before; call it before QProcess::start.
void dieWithProgram(QProcess& process, std::function<void()> alsoInChild = {});

} // namespace ChildProcessDeath
