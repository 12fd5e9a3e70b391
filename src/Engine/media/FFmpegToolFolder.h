#pragma once
// The folders from which the ffmpeg converter starts its outside programs ("ffmpeg", "ffprobe").
//
// ffmpegToolFolder: the program's own tools folder. The application object sets it to the
// executable's folder (UTF-8, forward slashes) at start-up; tools found there are used first.
// ffmpegSystemToolFolder: where the system's packaged tools live ("/usr/bin"); the converter falls
// back to it when the tools folder lacks a tool.
//
// Threads: written once on the main thread before any conversion runs (tests point them at
// temporary folders); read afterwards from any thread.

#include <string>

/// The process-wide tools folder text; empty until the application sets it.
std::string& ffmpegToolFolder();
/// The process-wide system tools folder text; "/usr/bin" unless changed.
std::string& ffmpegSystemToolFolder();
