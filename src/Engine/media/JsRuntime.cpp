#include "Engine/media/JsRuntime.h"

#include "Engine/media/SandboxedProcessRunner.h"
#include "Engine/media/ToolRunLimits.h"
#include "core/Logger.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QMutex>
#include <QSettings>

namespace JsRuntime_detail {
const char* const group = "JsRuntime";
const char* const sizeKey = "LastKnownFileSize";
const char* const timeKey = "LastKnownModifiedTime";

QMutex releaseMutex;
bool releaseLookedUp = false;
ReleaseInfo release;
void resetRunState()
{
    QMutexLocker lock(&releaseMutex);
    releaseLookedUp = false;
    release = ReleaseInfo();
}

} // namespace JsRuntime_detail

namespace JsRuntime {

using namespace JsRuntime_detail;

QString getFolder()
{
    return getToolDownloadFolder();
}

QString executablePath()
{
    return getToolDownloadFolder() + QLatin1Char('/') + toolExecutableName(OutsideTool::deno());
}

bool isInstalled()
{
    return QFileInfo::exists(executablePath());
}

QString ytdlpArgument()
{
    if (!isInstalled())
        return QString();
    return QStringLiteral("deno:%1").arg(QDir::toNativeSeparators(executablePath()));
}

bool needsVerification()
{
    const QFileInfo file(executablePath());
    if (!file.exists())
        return true;
    QSettings settings;
    settings.beginGroup(QLatin1String(group));
    const qint64 size = settings.value(QLatin1String(sizeKey), 0).toLongLong();
    const QDateTime time = settings.value(QLatin1String(timeKey)).toDateTime();
    if (size == 0 || !time.isValid())
        return true;
    return file.size() != size || file.fileTime(QFileDevice::FileModificationTime) != time;
}

QString installedVersion()
{
    if (!isInstalled())
        return QString();
    const ToolRunLimits limits = toolRunLimits();
    SandboxedProcessRunner runner;
    runner.start(executablePath(), {QStringLiteral("--version")});
    if (!runner.waitForFinished(limits.runtimeVersionMs)) {
        logError(QStringLiteral("The JavaScript runtime did not answer within %1 seconds and was stopped.")
                     .arg(limits.runtimeVersionMs / 1000));
        runner.kill();
        runner.waitForFinished(limits.stopGraceMs);
        return QString();
    }
    if (runner.exitCode() != 0) {
        logError(QStringLiteral("The JavaScript runtime could not be run (exit code %1): %2")
                     .arg(runner.exitCode())
                     .arg(QString::fromUtf8(runner.readAllStandardError()).trimmed()));
        return QString();
    }
    return QString::fromUtf8(runner.readAllStandardOutput()).trimmed();
}

ReleaseInfo latestRelease()
{
    QMutexLocker lock(&releaseMutex);
    if (!releaseLookedUp) {
        releaseLookedUp = true;
        lookupRelease(OutsideTool::deno(), release, QString());
    }
    return release;
}

bool verifyAndRemember()
{
    if (!isInstalled())
        return false;
    const QString installed = installedVersion();
    if (installed.isEmpty())
        return false;
    const ReleaseInfo latest = latestRelease();
    if (latest.version.isEmpty() || isSameVersion(installed, latest.version)) {
        const QFileInfo file(executablePath());
        QSettings settings;
        settings.beginGroup(QLatin1String(group));
        settings.setValue(QLatin1String(sizeKey), file.size());
        settings.setValue(QLatin1String(timeKey), file.fileTime(QFileDevice::FileModificationTime));
        logMessage(QStringLiteral("JavaScript runtime ready: %1").arg(installed));
        return true;
    }
    logWarning(QStringLiteral("The installed JavaScript runtime is '%1', the current release is '%2'.")
                   .arg(installed, latest.version));
    return false;
}

void resetRunState()
{
    QMutexLocker lock(&releaseMutex);
    releaseLookedUp = false;
    release = ReleaseInfo();
}

} // namespace JsRuntime
