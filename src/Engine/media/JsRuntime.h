#pragma once
// JsRuntime: the script runtime (deno) that yt-dlp needs for some sites. It lives in the outside-tool
// download folder; this finds it, builds yt-dlp's "--js-runtimes" value for it, asks it for its
// version (in the sandbox), compares that with the latest release and remembers the size and
// modification time of a runtime that passed, so an unchanged runtime is not checked again
// (settings group "JsRuntime": "LastKnownFileSize", "LastKnownModifiedTime").
//
// Threads: any. Each call opens its own settings object; the one release lookup per process is
// guarded and made by whichever call comes first.

#include "Engine/network/OutsideTool.h"

#include <QString>

namespace JsRuntime {
/// The tool-download folder (getToolDownloadFolder), unchanged; creates and checks nothing.
QString getFolder();
inline QString installFolder()
{
    return getFolder();
}
/// The download folder, "/" and the runtime's executable name.
QString executablePath();
/// Whether a file exists at executablePath().
bool isInstalled();
/// "deno:" and the executable path in native separators; empty when the runtime is not installed.
QString ytdlpArgument();
inline QString runtimeArgument()
{
    return ytdlpArgument();
}
/// True unless the runtime exists with the remembered size and modification time.
bool needsVerification();
inline bool needsInstallation()
{
    return needsVerification();
}
/// The runtime's own "--version" report, trimmed; empty when it is missing, fails or hangs.
QString installedVersion();
/// The process-wide record of the latest release, looked up on the first call only. A copy: the
/// record is shared between threads.
ReleaseInfo latestRelease();
/// True when the installed runtime answers and is the latest release (or no release was found);
/// it is then remembered.
bool verifyAndRemember();
/// Forgets the release looked up in this run. For tests.
void resetRunState();
} // namespace JsRuntime
