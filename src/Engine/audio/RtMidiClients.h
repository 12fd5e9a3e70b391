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
// Ports are chosen by name and opened by name (openRtMidiPortNamed): RtMidi only opens a port by
// its place in the client's current port list, and that list changes whenever another program (or
// a device plugged in or out) adds or removes a port, so a place remembered from an earlier listing
// may now hold another port.
//
// API choice: the unspecified API lets RtMidi pick (on Linux the ALSA sequencer; without one no
// client is made), unless the environment variable LUMAREL_MIDI_API names one ("jack", "alsa").
// setRtMidiApi fixes one API instead (tests pick JACK, whose dummy server gives a real MIDI
// loopback).
//
// Threads: creation and the shared input on the main thread. The error callback may run on
// RtMidi's input thread (it only logs and stores under a mutex).

#include <memory>
#include <string>
#include <vector>

class RtMidi;
class RtMidiIn;
class RtMidiOut;

/// The API (an RtMidi::Api value) for clients made from now on; by default the one LUMAREL_MIDI_API
/// names, else 0 (unspecified).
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

/// The names of the ports the client lists now, in RtMidi's order (the place of a name is its
/// port number). The list is read until two readings agree (a few times at most), so that ports
/// coming or going meanwhile neither hide nor double another; a port that vanished while the last
/// reading ran gives an empty name.
std::vector<std::string> rtMidiPortNames(RtMidi& client);

/// Opens on `client` the port named `portName` (as listed by rtMidiPortNames), under our own port
/// name `ownPortName`, at whatever place that port has now. After opening, the names up to that
/// place are read again: when they changed meanwhile the port that was opened may be another one,
/// so it is closed and the open is tried again (a few times). Returns true with the port open; false
/// with no port open and the reason logged at the Error level when no port has that name (it is
/// gone), when RtMidi fails, or when the list kept changing. `kind` ("MIDI output", "MIDI input")
/// names the port in the log.
bool openRtMidiPortNamed(RtMidi& client, const std::string& portName, const std::string& ownPortName,
                         const char* kind);

/// Closes the port open on `client` (nothing when none is); use it instead of RtMidi's closePort.
/// Under JACK the client leaves the graph for the close: libjack's notification thread walks the
/// client's own port list whenever the server recomputes latencies (another program adding,
/// removing or connecting a port), and unregistering a port frees an entry of that list under it,
/// a crash in libjack's thread. A client that is not active gets neither notifications nor process
/// calls, and the server finishes the notification in flight before it deactivates the client.
/// The input's process call is over too, so an input callback can be cancelled safely afterwards.
/// A virtual port is closed the same way.
void closeRtMidiPort(RtMidi& client);

/// Deletes an RtMidi client after closing its port with closeRtMidiPort: RtMidi's own destructor
/// closes it the unsafe way under JACK. Every owner of a client holds it in an RtMidiClientPtr.
struct RtMidiClientDelete
{
    /// Client: RtMidiIn or RtMidiOut (RtMidi's own destructor is not public).
    template <class Client>
    void operator()(Client* client) const
    {
        if (client)
            closeRtMidiPort(*client);
        delete client;
    }
};
template <class Client>
using RtMidiClientPtr = std::unique_ptr<Client, RtMidiClientDelete>;
