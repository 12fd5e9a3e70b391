#pragma once
// What the command line asked of this run (all false/0 unless an option set it).
//
// Thread contract: written by main before the event loop, read on the main thread afterwards.
#include <cstdint>

struct StartupOptions {
    bool safeMode = false;          // "-s"/"--safemode" (safe mode itself is decided from the raw arguments)
    bool recordImmediately = false; // "-r"/"--record": the main window starts recording at its first show
    bool debugMode = false;         // "--debugMode"
    int32_t loopSeconds = 0;        // "-l"/"--loop <seconds>"; 0 when not a number or out of range
};

StartupOptions& startupOptions();
