#pragma once
// The folder in which the MP3 encoder loader looks for the encoder library.
//
// The application object sets it to the executable's folder (UTF-8, forward slashes) at start-up;
// when it is empty the loader relies on the system's library search path.
//
// Threads: written once on the main thread before any encoder is loaded; read afterwards.

#include <string>

/// The process-wide folder text; empty until the application sets it.
std::string& mp3LibraryFolder();
