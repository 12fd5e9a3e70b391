#pragma once
// The executable's folder as the application object records it for the MP3 encoder (UTF-8, forward
// slashes), set at start-up.
//
// The MP3 encoder loader does not load from it: it loads the system's LAME library by its soname
// only, never from the program's or the current folder (LameLibrary.h).
//
// Threads: written once on the main thread before any encoder is loaded; read afterwards.

#include <string>

/// The process-wide folder text; empty until the application sets it.
std::string& mp3LibraryFolder();
