#pragma once
// The folder from which the ffmpeg converter starts its outside programs ("ffmpeg").
//
// The application object sets it to the executable's folder (UTF-8, forward slashes) at start-up;
// when it is empty the programs are looked up on the PATH.
//
// Threads: written once on the main thread before any conversion runs; read afterwards.

#include <string>

/// The process-wide folder text; empty until the application sets it.
std::string& ffmpegToolFolder();
