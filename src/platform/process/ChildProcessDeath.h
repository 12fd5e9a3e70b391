#pragma once
// ChildProcessDeath: a child that the program starts through QProcess ends with the program. The
// kernel sends it SIGKILL when the program goes, however it goes (a crash, SIGKILL, an abort), so
// no outside tool (ffmpeg converting the user's media, curl, a sandbox) keeps running as an orphan
// with the program's files and connections. A child whose program is already gone when the
// request takes effect ends at once instead of starting.
//
// The kernel ties the signal to the thread that starts the child, not to the process: start the
// child on a thread that outlives it (the main thread, or one that waits for the child).
//
// Linux only; elsewhere nothing changes.
//
// Threads: any thread, on a QProcess before its start. The request replaces any child-process
// modifier set on that process before.
#include <functional>

class QProcess;

namespace ChildProcessDeath {

/// Makes the next children `process` starts end with the calling program. `alsoInChild`, when
/// given, runs in the child afterwards, before the program is executed: it may make only calls that
/// are safe between fork and exec (setrlimit, signal).
void endWithProgram(QProcess& process, std::function<void()> alsoInChild = {});

} // namespace ChildProcessDeath
