#include "Engine/media/VideoDownloader.h"

#include "Engine/audio/SettingsCreator.h"
#include "Engine/media/JsRuntime.h"
#include "Engine/media/SandboxedProcessRunner.h"
#include "Engine/media/ToolRunLimits.h"
#include "core/Logger.h"

#include <QFileInfo>
#include <QMutex>
#include <QRegularExpression>
#include <QSettings>

#include <atomic>
#include <cstdio>
#include <memory>

namespace VideoDownloaderDetail {
const char* const enableKey = "EnableWebLinks";
const char* const group = "VideoDownloader";
const char* const lastCheckKey = "LastUpdateCheck";
const char* const sizeKey = "LastKnownFileSize";
const char* const timeKey = "LastKnownModifiedTime";
const char* const missingText = "ERROR: could not find yt-dlp exe";
// A link of a scheme no extractor knows: yt-dlp prints its verbose header, then fails on it.
const char* const probeLink = "lumarel-probe://no.site.invalid/";

std::atomic<int> cachedSwitch{-1}; // -1: not read yet in this run

QMutex versionMutex;
QVersionNumber cachedVersion;

// Held across the lookup, so that two threads never look the release up twice.
QMutex releaseMutex;
bool releaseLookedUp = false;
ReleaseInfo release;

QMutex systemPathMutex;
QString systemPathOverride;

void settingsGroup(QSettings& settings)
{
    settings.beginGroup(QLatin1String(group));
}

QVersionNumber toVersionNumber(const QString& text)
{
    const std::optional<QList<int>> segments = parseToolVersion(text);
    return segments ? QVersionNumber(*segments) : QVersionNumber();
}

// With the release mutex held: the first lookup of the run fills the record.
bool lookUpReleaseLocked(const QString& installedVersion)
{
    releaseLookedUp = true;
    return lookupRelease(OutsideTool::ytDlp(), release, installedVersion);
}

} // namespace VideoDownloaderDetail

namespace VideoDownloader {

using namespace VideoDownloaderDetail;

QString toolFolderExecutablePath()
{
    return getToolDownloadFolder() + QLatin1Char('/') + toolExecutableName(OutsideTool::ytDlp());
}

QString systemExecutablePath()
{
    QMutexLocker lock(&systemPathMutex);
    return systemPathOverride.isEmpty() ? QStringLiteral("/usr/bin/yt-dlp") : systemPathOverride;
}

void setSystemExecutablePath(const QString& path)
{
    QMutexLocker lock(&systemPathMutex);
    systemPathOverride = path;
}

QString executablePath()
{
    const QString own = toolFolderExecutablePath();
    if (QFileInfo::exists(own))
        return own;
    const QString system = systemExecutablePath();
    return QFileInfo(system).isExecutable() ? system : own;
}

bool isSystemInstallation()
{
    return executablePath() == systemExecutablePath();
}

InstallState installState()
{
    if (!QFileInfo::exists(executablePath()) || !isKnownInstallation())
        return InstallRequired;
    return isUpdateAvailable() ? UpdateRequired : Ready;
}

bool isKnownInstallation()
{
    const QFileInfo file(executablePath());
    if (!file.exists())
        return false;
    if (isSystemInstallation())
        return true;
    QSettings settings;
    settingsGroup(settings);
    const qint64 size = settings.value(QLatin1String(sizeKey), 0).toLongLong();
    const QDateTime time = settings.value(QLatin1String(timeKey)).toDateTime();
    if (size == 0 || !time.isValid())
        return false;
    return file.size() == size && file.fileTime(QFileDevice::FileModificationTime) == time;
}

bool isUpdateCheckDue()
{
    QSettings settings;
    settingsGroup(settings);
    const QDateTime last = settings.value(QLatin1String(lastCheckKey)).toDateTime();
    return !last.isValid() || last.daysTo(QDateTime::currentDateTime()) > 0;
}

bool isUpdateAvailable()
{
    if (!isKnownInstallation())
        return true;
    // The packaged yt-dlp is updated by the system's package manager.
    if (isSystemInstallation())
        return false;
    if (!isUpdateCheckDue())
        return false;
    QMutexLocker lock(&releaseMutex);
    if (releaseLookedUp)
        return true;
    releaseLookedUp = true;
    const QString installed = version();
    {
        QSettings settings;
        settingsGroup(settings);
        settings.setValue(QLatin1String(lastCheckKey), QDateTime::currentDateTime());
    }
    if (!lookUpReleaseLocked(installed))
        return true;
    return release.updateAvailable;
}

bool boundedRun(SandboxedProcessRunner& runner, const QString& program, const QStringList& arguments,
                const QString& label, int limitMs)
{
    runner.start(program, arguments);
    if (runner.waitForFinished(limitMs))
        return true;
    logError(QStringLiteral("%1 did not finish within %2 seconds and was stopped.")
                 .arg(label, QString::number(limitMs / 1000.0, 'f', 0)));
    runner.kill();
    runner.waitForFinished(toolRunLimits().stopGraceMs);
    return false;
}

QString version()
{
    const QString program = executablePath();
    if (!QFileInfo::exists(program))
        return QString::fromLatin1(missingText);
    SandboxedProcessRunner runner;
    if (!boundedRun(runner, program, {QStringLiteral("--version")}, QStringLiteral("The yt-dlp version check"),
                    toolRunLimits().versionCheckMs))
        return QString();
    const QString output = QString::fromUtf8(runner.readAllStandardOutput());
    if (runner.exitCode() != 0) {
        logError(QStringLiteral("YtDlp Version check returned error %1 (%2)")
                     .arg(static_cast<int>(runner.error()))
                     .arg(runner.errorString()));
        return QString();
    }
    return output.trimmed();
}

bool selfUpdate(QString& error)
{
    const QString program = executablePath();
    if (isSystemInstallation() && QFileInfo::exists(program)) {
        error = QStringLiteral("This yt-dlp (%1) belongs to the system; it is updated with the system's packages.")
                    .arg(program);
        return false;
    }
    SandboxedProcessRunner runner;
    runner.start(program, {QStringLiteral("-U")});
    if (!runner.waitForStarted(toolRunLimits().selfUpdateStartMs)) {
        error = runner.errorString();
        return false;
    }
    runner.waitForFinished(-1);
    if (runner.exitCode() != 0) {
        error = QString::fromUtf8(runner.readAllStandardError());
        return false;
    }
    const QFileInfo file(program);
    rememberInstallation(file.size(), file.fileTime(QFileDevice::FileModificationTime));
    return true;
}

void rememberInstallation(qint64 size, const QDateTime& modified)
{
    {
        QMutexLocker lock(&versionMutex);
        cachedVersion = QVersionNumber();
    }
    QSettings settings;
    settingsGroup(settings);
    settings.setValue(QLatin1String(lastCheckKey), QDateTime::currentDateTime());
    settings.setValue(QLatin1String(sizeKey), size);
    settings.setValue(QLatin1String(timeKey), modified);
}

QString latestReleaseVersion()
{
    return latestRelease().version;
}

ReleaseInfo latestRelease()
{
    QMutexLocker lock(&releaseMutex);
    if (!releaseLookedUp)
        lookUpReleaseLocked(QString());
    return release;
}

bool adoptExistingInstallation()
{
    const QString program = executablePath();
    if (!QFileInfo::exists(program))
        return false;
    if (isSystemInstallation())
        return true;
    const QString installed = version();
    const bool same = isSameVersion(installed, latestReleaseVersion());
    if (same) {
        const QFileInfo file(program);
        rememberInstallation(file.size(), file.fileTime(QFileDevice::FileModificationTime));
    }
    return same;
}

QVersionNumber jsRuntimesMinimumVersion()
{
    static const QVersionNumber minimum(2025, 11, 12);
    return minimum;
}

QStringList jsRuntimeArguments()
{
    const QString runtime = JsRuntime::ytdlpArgument();
    if (runtime.isEmpty()) {
        logWarning("No JavaScript runtime is installed; yt-dlp will run without one and may offer fewer formats.");
        return {};
    }
    QVersionNumber known;
    {
        QMutexLocker lock(&versionMutex);
        known = cachedVersion;
    }
    if (known.isNull()) {
        known = toVersionNumber(version());
        QMutexLocker lock(&versionMutex);
        cachedVersion = known;
    }
    if (!known.isNull() && QVersionNumber::compare(known, jsRuntimesMinimumVersion()) >= 0)
        return {QStringLiteral("--js-runtimes"), runtime};
    logWarning("The installed yt-dlp predates --js-runtimes; the JavaScript runtime will not be used.");
    return {};
}

QString probeJsRuntimes()
{
    const QString program = executablePath();
    if (!QFileInfo::exists(program))
        return QString();
    QStringList arguments{QStringLiteral("-v")};
    arguments << jsRuntimeArguments() << QStringLiteral("--simulate") << QStringLiteral("--")
              << QString::fromLatin1(probeLink);
    SandboxedProcessRunner runner;
    if (!boundedRun(runner, program, arguments, QStringLiteral("The JavaScript runtime probe"),
                    toolRunLimits().runtimeProbeMs))
        return QString();
    static const QRegularExpression pattern(QStringLiteral("JS runtimes:\\s*([^\\r\\n]+)"));
    const QRegularExpressionMatch match = pattern.match(QString::fromUtf8(runner.readAllStandardError()));
    if (!match.hasMatch())
        return QString();
    const QString runtimes = match.captured(1).trimmed();
    return runtimes.compare(QLatin1String("none"), Qt::CaseInsensitive) == 0 ? QString() : runtimes;
}

void setWebLinksEnabled(bool enabled)
{
    SettingsCreator& creator = SettingsCreator::instance();
    std::unique_ptr<QSettings> store(creator.createSystemSettings());
    if (creator.isWritable(store.get())) {
        store->setValue(QLatin1String(enableKey), enabled ? 1 : 0);
        store->sync();
        std::printf("Opening weblinks was %s\n", enabled ? "enabled" : "disabled");
    } else {
        std::printf("Enabling/disabling weblinks requires admin rights.\n");
    }
    std::fflush(stdout);
}

bool webLinksEnabled()
{
    int value = cachedSwitch.load();
    if (value < 0) {
        std::unique_ptr<QSettings> store(SettingsCreator::instance().createSystemSettings());
        value = (store && store->value(QLatin1String(enableKey), 1).toBool()) ? 1 : 0;
        cachedSwitch.store(value);
    }
    return value != 0;
}

void resetRunState()
{
    {
        QMutexLocker lock(&versionMutex);
        cachedVersion = QVersionNumber();
    }
    {
        QMutexLocker lock(&releaseMutex);
        releaseLookedUp = false;
        release = ReleaseInfo();
    }
    cachedSwitch.store(-1);
}

} // namespace VideoDownloader
