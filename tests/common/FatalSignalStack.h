#pragma once
// Prints the stack of a test process that dies of a fatal signal (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT) to its standard error, then lets the signal end the process as before (ctest still
// reports the crash). A crash that happens once in many runs is then found from one log.
namespace FatalSignalStack {
void install();
}
