#pragma once
// CrashCapture: the program's own crash capture. arm() installs handlers for SIGSEGV, SIGBUS,
// SIGILL, SIGFPE and SIGABRT that run on an alternate stack. A crash writes a small text report
// (signal, code, fault address, pid, time, program version, raw backtrace) to the pending-report
// path, starts the restart executable with the single argument "--crash" (posix_spawn, current
// environment) and ends the process with status 128 + the signal number.
//
// The handler is async-signal-safe: it reads only static storage prepared by arm() and calls only
// open/write/rename/close, backtrace_symbols_fd, posix_spawn and _exit; it allocates nothing. A
// second fault inside the handler ends the process at once.
//
// Thread contract: arm/disarm/report functions on the main thread during start-up; the handler on
// whichever thread crashed.
#include <QByteArray>

namespace CrashCapture {

// Longest path (bytes) kept for the restart executable and the report; longer ones are cut.
constexpr int maxPathBytes = 1023;
// First line of every report; loadPendingReport answers only files that start with it.
constexpr const char* reportMagic = "LumarelCrashReport 1\n";

// Installs the handlers. restartPath empty: no restart after a crash. False when a handler or the
// alternate stack could not be installed (the capture is then off).
bool arm(const QByteArray& restartPath, const QByteArray& reportPath, const QByteArray& programVersion);
// Restores the default handlers.
void disarm();
bool isArmed();

// The report a crash left at reportPath; empty when there is none or it is not a report of ours.
QByteArray loadPendingReport(const QByteArray& reportPath);
bool hasPendingReport(const QByteArray& reportPath);
void purgePendingReport(const QByteArray& reportPath);

} // namespace CrashCapture
