#pragma once
// recordingStateFlag: set once the default recording-destination creator is registered (by the
// application's initialisation and again by the engine). The recording state makes its final
// call to the session when a recording ends only while the flag is set.
//
// Threads: any thread may read it; written on the main thread during start-up.

#include <atomic>

/// False at start.
extern std::atomic<bool> recordingStateFlag;
