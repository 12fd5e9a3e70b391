#include "Engine/media/FFmpegProcessConverter.h"

#include "core/IOPaths.h"
#include "Engine/media/FFmpegToolFolder.h"

#include <QProcess>
#include <QStringList>

QString FFmpegProcessConverter::programPath()
{
    const std::string& folder = ffmpegToolFolder();
    if (folder.empty())
        return QStringLiteral("ffmpeg");
    return IO::withTrailingSlash(QString::fromStdString(folder)) + QStringLiteral("ffmpeg");
}

QString FFmpegProcessConverter::versionText()
{
    const QString program = programPath();
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start(program, QStringList{QStringLiteral("-version")}, QIODevice::ReadOnly);
    if (!process.waitForStarted(versionTimeoutMs))
        return QStringLiteral("ffmpeg could not be started ('%1'): %2").arg(program, process.errorString());
    if (!process.waitForFinished(versionTimeoutMs)) {
        process.kill();
        process.waitForFinished(versionTimeoutMs);
        return QStringLiteral("ffmpeg did not answer within %1 s ('%2')").arg(versionTimeoutMs / 1000).arg(program);
    }
    const QString output = QString::fromUtf8(process.readAllStandardOutput());
    const QString firstLine = output.section(QLatin1Char('\n'), 0, 0).trimmed();
    if (firstLine.isEmpty())
        return QStringLiteral("ffmpeg printed no version ('%1')").arg(program);
    return firstLine;
}
