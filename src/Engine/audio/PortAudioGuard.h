#pragma once
// PortAudioGuard: keeps PortAudio initialised for as long as it lives, and the one process-wide
// guard the device layer holds.
//
// Construction routes PortAudio's own diagnostics into the log at level Audio and calls
// Pa_Initialize; destruction calls Pa_Terminate. Failures are logged at level Error ("Pa_Initialize
// returned %s", "Pa_Terminate returned %s") and otherwise ignored: PortAudio then lists no devices.
// PortAudio counts initialisations itself, so others may initialise it as well; through the guard
// the device layer holds exactly one of them.
//
// Threads: ensurePortAudio runs on the main thread while no PortAudio stream is open (the engine
// closes its players and recorder before a rescan).

class PortAudioGuard
{
public:
    PortAudioGuard();
    ~PortAudioGuard();
    PortAudioGuard(const PortAudioGuard&) = delete;
    PortAudioGuard& operator=(const PortAudioGuard&) = delete;
};

/// Makes sure the process-wide guard exists. With `restart` an existing guard is destroyed first
/// (terminating PortAudio unless someone else holds an initialisation) and a new one is made, so
/// that PortAudio sees devices added or removed since. The guard is destroyed at process exit.
void ensurePortAudio(bool restart);
/// Whether the process-wide guard exists (PortAudio initialised by the device layer).
bool hasPortAudioGuard();
