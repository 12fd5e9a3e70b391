#pragma once
// RtMidiClients: creation of RtMidi clients with their error texts routed to the program's log,
// the process-wide shared MIDI input client, and the RtMidi API every client is made with.
//
// RtMidi prints its warnings and errors on standard error and throws on errors, and it does so
// already while a client is being constructed. Every client made here is constructed while
// standard error's C++ stream is captured (what RtMidi prints is logged at the Error level
// instead), and gets an error callback that logs later texts and remembers the last error, so a
// caller can tell a failed openPort from a good one (RtMidi then no longer throws).
//
// API choice: the unspecified API lets RtMidi pick (on Linux the ALSA sequencer; without one no
// client is made). setRtMidiApi fixes one API instead (tests pick JACK, whose dummy server gives a
// real MIDI loopback).
//
// Threads: creation and the shared input on the main thread. The error callback may run on
// RtMidi's input thread (it only logs and stores under a mutex).

#include <string>

class RtMidiIn;
class RtMidiOut;

/// The API (an RtMidi::Api value) for clients made from now on; 0 (unspecified) by default.
void setRtMidiApi(int api);
int rtMidiApi();

/// A new output client (owned by the caller) or null; on failure the reason is logged and, when
/// `error` is given, stored there.
RtMidiOut* createRtMidiOut(const std::string& clientName, std::string* error = nullptr);
/// A new input client with the given queue limit (owned by the caller) or null, as above.
RtMidiIn* createRtMidiIn(const std::string& clientName, unsigned queueSizeLimit, std::string* error = nullptr);

/// The process-wide input client ("RtMidi Input Client", queue limit 100), created on first
/// call; null when RtMidi fails (logged; the next call tries again).
RtMidiIn* getRtMidiIn();

/// Clears the remembered error of clients made here; call before an operation whose failure
/// matters, then ask rtMidiErrorOccurred.
void clearRtMidiError();
/// Whether an RtMidi error (not a warning) was reported since clearRtMidiError.
bool rtMidiErrorOccurred();
