#pragma once
// FFmpegProcessConverter: runs the outside "ffmpeg" program as a child process.
//
// The program is taken from ffmpegToolFolder() when that is not empty ("<folder>/ffmpeg"), else
// from the PATH. Arguments are always passed as a list, never through a shell.
//
// Threads: any thread; each call starts and waits for its own process.

#include <QString>

class FFmpegProcessConverter
{
public:
    /// How long versionText waits for the tool to start and to finish, in milliseconds.
    static constexpr int versionTimeoutMs = 5000;

    /// The program path or name that is started: "<ffmpegToolFolder>/ffmpeg" or "ffmpeg".
    static QString programPath();

    /// Runs the tool with the single argument "-version" and returns the first line of its
    /// standard output (without the line end). When the tool is missing, does not start, does
    /// not finish within versionTimeoutMs, or prints nothing, returns an error text that begins
    /// with "ffmpeg " and names the program.
    static QString versionText();
};
