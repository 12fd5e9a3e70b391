#pragma once
// JackMessageLog: the JACK client library's own error and information lines go to the program's
// log at the Audio level instead of standard error. PortAudio, RtAudio and RtMidi each try the
// JACK server while they list their devices; without a running server the library would print
// "Cannot connect to server socket" and "jack server is not running" on every start, although
// nothing is wrong (the program records and plays through the other back ends).
//
// The library is not linked by the program itself but by the audio and MIDI libraries, so its
// hooks are looked up in the running process; without a JACK library nothing is installed.
//
// Threads: any thread; installing is done once per process. The library calls the handlers on
// whichever thread reports, and the logger locks for itself.

/// Installs the handlers once (later calls do nothing). Answers whether the library was found.
bool routeJackMessagesToLog();
