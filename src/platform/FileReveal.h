#pragma once
// Shows a file selected in the desktop's file manager.
//
// First asks the freedesktop.org file-manager service on the session bus
// (org.freedesktop.FileManager1.ShowItems with the file's URI); when no such service is reachable,
// opens the folder that holds the file with the desktop's default handler. The path travels only as
// a URI argument, never inside command or script text.
//
// Thread contract: any thread may call; the bus call blocks the caller until the file manager
// answers (at most callTimeoutMs). The folder fallback is run on the application's main thread.

#include <QString>

namespace FileReveal {

enum class Result {
    NotFound,           // nothing exists at the path; nothing was started
    ShownByFileManager, // the file-manager service accepted the request
    OpenedFolder,       // no file-manager service; the folder was handed to the default handler
    Failed              // neither way was available
};

// The bus names used for the request.
inline constexpr const char* serviceName = "org.freedesktop.FileManager1";
inline constexpr const char* objectPath = "/org/freedesktop/FileManager1";
inline constexpr const char* interfaceName = "org.freedesktop.FileManager1";
// How long the caller waits for the file manager's answer, in milliseconds.
inline constexpr int callTimeoutMs = 10000;

// Shows the entry at `absolutePath` (an absolute path with forward slashes).
Result showInFileManager(const QString& absolutePath);

} // namespace FileReveal
