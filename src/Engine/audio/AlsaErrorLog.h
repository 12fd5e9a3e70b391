#pragma once
// AlsaErrorLog: the ALSA library's own error lines (for example "open /dev/snd/seq failed" when a
// computer has no sequencer) go to the program's log at the Warning level instead of standard
// error. Only the ALSA library's messages are affected; everything else on standard error stays.
//
// Threads: any thread; installing is done once per process, the handler formats into a local
// buffer and calls the logger, which locks for itself.

/// Installs the handler once (later calls do nothing).
void routeAlsaErrorsToLog();

