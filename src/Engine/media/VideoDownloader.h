#pragma once
// VideoDownloader: the yt-dlp side of the web-link import. Where the executable is, whether it is
// the installation the program last remembered (settings group "VideoDownloader"), whether its daily
// update check is due, the version query, the self-update, the choice of the JavaScript runtime
// option, and the machine-wide switch that allows web links ("EnableWebLinks", an integer in the
// system-scope settings made by SettingsCreator).
//
// yt-dlp is the release in the outside-tool download folder when there is one; otherwise the
// system's packaged /usr/bin/yt-dlp, which counts as known and is never updated here (its package
// is). Every yt-dlp run goes through SandboxedProcessRunner; the bounded runs (version check,
// runtime probe, information fetch) are stopped after the limits in ToolRunLimits.
//
// Threads: any. The cached yt-dlp version, the latest-release record and the switch are shared
// per process and guarded; runs happen on the caller's thread.

#include "Engine/network/OutsideTool.h"

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <QVersionNumber>

class SandboxedProcessRunner;

namespace VideoDownloader {

enum InstallState {
    Ready = 0,           ///< installed, the remembered installation, no update due
    InstallRequired = 1, ///< the executable is missing, or is not the remembered installation
    UpdateRequired = 2   ///< installed and remembered, and an update is available
};

/// The yt-dlp to run: the tool-folder release when present, else the system's copy when present,
/// else the (missing) tool-folder path.
QString executablePath();
/// Where the downloaded release lives (and is installed to): tool folder + "/yt-dlp".
QString toolFolderExecutablePath();
/// The system's packaged yt-dlp ("/usr/bin/yt-dlp"; tests may move it with setSystemExecutablePath).
QString systemExecutablePath();
void setSystemExecutablePath(const QString& path);
/// True when executablePath() is the system's copy.
bool isSystemInstallation();

InstallState installState();
bool isKnownInstallation();
bool isUpdateCheckDue();
bool isUpdateAvailable();
/// yt-dlp --version, trimmed; "ERROR: could not find yt-dlp exe" when missing; empty on failure.
QString version();
/// yt-dlp -U; on failure false with `error` set. The system's copy is never updated here.
bool selfUpdate(QString& error);
void rememberInstallation(qint64 size, const QDateTime& modified);
/// Remembers an existing tool-folder yt-dlp that is the latest release; true when it was.
bool adoptExistingInstallation();
QString latestReleaseVersion();
/// A copy of the process-wide latest-release record (looked up on the first need in the run).
ReleaseInfo latestRelease();

/// "--js-runtimes" and the runtime's argument when a runtime is installed and yt-dlp is new enough
/// for the option; empty otherwise (with a warning).
QStringList jsRuntimeArguments();
/// The runtimes yt-dlp reports in its verbose header; empty when none or on failure.
QString probeJsRuntimes();
/// The lowest yt-dlp version that gets "--js-runtimes".
QVersionNumber jsRuntimesMinimumVersion();

/// Starts `runner` with the program and arguments and waits up to `limitMs`. When it does not end
/// in time (or never started) logs "<label> did not finish within N seconds and was stopped.",
/// kills it, waits a little more and returns false.
bool boundedRun(SandboxedProcessRunner& runner, const QString& program, const QStringList& arguments,
                const QString& label, int limitMs);

/// Stores the switch when the system-wide store is writable and prints "Opening weblinks was
/// enabled"/"disabled" on standard output; otherwise prints "Enabling/disabling weblinks requires
/// admin rights." and changes nothing.
void setWebLinksEnabled(bool enabled);
/// The stored switch (default on), read from the store on the first call of the run and cached.
bool webLinksEnabled();

/// Forgets the per-run state (cached version, release record, switch). For tests.
void resetRunState();

} // namespace VideoDownloader
