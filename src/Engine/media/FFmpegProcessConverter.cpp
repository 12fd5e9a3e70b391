// The shared machinery of the converter: finding the tools, the version texts, the progress
// parser and the monitored run. The operations live in FFmpegProcessConverter*.cpp.
#include "Engine/media/FFmpegProcessConverter.h"

#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/media/FFmpegToolFolder.h"
#include "core/IOPaths.h"
#include "core/Logger.h"
#include "platform/process/ChildProcessDeath.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QProcess>
#include <QStringList>

#include <algorithm>
#include <cmath>

std::atomic<int> FFmpegProcessConverter::probeTimeoutMs{30000};
std::atomic<int> FFmpegProcessConverter::stallTimeoutMs{300000};

namespace FFmpegConverter_detail {

// Longest single wait of a monitored run before events and cancellation are looked at again.
constexpr int pollIntervalMs = 50;
// How long a killed tool is given to go away.
constexpr int killWaitMs = 5000;
// A progress "line" longer than this without a line break is not ffmpeg's: drop it.
constexpr int maxPendingLine = 4096;

QString toolIn(const std::string& folder, const QString& name)
{
    if (folder.empty())
        return QString();
    const QString path = IO::withTrailingSlash(QString::fromStdString(folder)) + name;
    return QFileInfo(path).isFile() ? QFileInfo(path).absoluteFilePath() : QString();
}

} // namespace FFmpegConverter_detail

QString FFmpegProcessConverter::programPath()
{
    // The same tool the conversions run; when none is found, the path that was looked at first, so
    // that the error text names a place.
    const QString found = toolPath(false);
    if (!found.isEmpty())
        return found;
    const std::string& folder = ffmpegToolFolder();
    const std::string& fallback = folder.empty() ? ffmpegSystemToolFolder() : folder;
    return IO::withTrailingSlash(QString::fromStdString(fallback)) + QStringLiteral("ffmpeg");
}

QString FFmpegProcessConverter::versionText()
{
    const QString program = programPath();
    QProcess process;
    process.setProcessChannelMode(QProcess::SeparateChannels);
    ChildProcessDeath::endWithProgram(process);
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

QString FFmpegProcessConverter::toolPath(bool probe)
{
    using namespace FFmpegConverter_detail;
    const QString name = probe ? QStringLiteral("ffprobe") : QStringLiteral("ffmpeg");
    const QString own = toolIn(ffmpegToolFolder(), name);
    return own.isEmpty() ? toolIn(ffmpegSystemToolFolder(), name) : own;
}

QString FFmpegProcessConverter::versionReport()
{
    const QString program = toolPath(false);
    if (program.isEmpty())
        return QStringLiteral("ERROR: could not find ffmpeg exe");
    QString report = QLatin1Char('"') + program + QStringLiteral("\"\n");
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    ChildProcessDeath::endWithProgram(process);
    // Without work to do, ffmpeg prints its banner and build configuration to standard error.
    process.start(program, QStringList{QStringLiteral("-nostdin")}, QIODevice::ReadWrite);
    const bool finished = process.waitForFinished(probeTimeoutMs.load());
    if (finished) {
        const QString banner = QString::fromUtf8(process.readAllStandardError());
        if (!banner.isEmpty())
            report += banner + QLatin1Char('\n');
    }
    if (!finished || process.exitStatus() != QProcess::NormalExit || process.error() == QProcess::FailedToStart) {
        report += QStringLiteral("ERROR: ffmpeg failed to start: ") + process.errorString() + QLatin1Char('\n');
        if (process.state() != QProcess::NotRunning) {
            process.kill();
            process.waitForFinished(FFmpegConverter_detail::killWaitMs);
        }
    }
    return report;
}

FFmpegProcessConverter::FFmpegProcessConverter(WaveViewLoadListener* listener_, double duration_)
    : process(new QProcess(this)), listener(listener_), duration(duration_)
{
    connect(process, &QProcess::readyReadStandardOutput, this, &FFmpegProcessConverter::onStandardOutput);
    // A conversion of a long recording runs for minutes: a crashed or killed program must not
    // leave it writing beside the user's files.
    ChildProcessDeath::endWithProgram(*process);
}

FFmpegProcessConverter::~FFmpegProcessConverter()
{
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(FFmpegConverter_detail::killWaitMs);
    }
}

QString FFmpegProcessConverter::toolInputPath(const QString& path)
{
    return path.isEmpty() ? path : QFileInfo(path).absoluteFilePath();
}

void FFmpegProcessConverter::onStandardOutput()
{
    takeProgressOutput(process->readAllStandardOutput());
}

void FFmpegProcessConverter::takeProgressOutput(const QByteArray& chunk)
{
    QByteArray text = pendingLine + chunk;
    const qsizetype lastBreak = text.lastIndexOf('\n');
    pendingLine = text.mid(lastBreak + 1);
    if (pendingLine.size() > FFmpegConverter_detail::maxPendingLine)
        pendingLine.clear();
    if (lastBreak < 0)
        return;
    text.truncate(lastBreak);
    for (const QByteArray& line : text.split('\n')) {
        if (!line.startsWith("out_time_ms"))
            continue;
        const QList<QByteArray> parts = line.split('=');
        if (parts.size() != 2 || duration == 0)
            continue;
        bool ok = false;
        double microseconds = parts[1].trimmed().toDouble(&ok); // C locale: "N/A" gives 0
        if (!ok)
            microseconds = 0;
        double percent = microseconds / 1000000.0 / duration * 100.0;
        // Negative start times and media longer than the duration given must not leave 0..100.
        percent = std::isnan(percent) ? 0.0 : std::clamp(percent, 0.0, 100.0);
        const int rounded = static_cast<int>(std::lround(percent));
        if (rounded > lastPercent) {
            if (listener)
                listener->onLoadProgress(percent);
            lastPercent = rounded;
        }
    }
}

FFmpegProcessConverter::RunEnd FFmpegProcessConverter::runMonitored(const QString& program,
                                                                    const QStringList& arguments,
                                                                    const std::function<void()>& onStandardError)
{
    using namespace FFmpegConverter_detail;
    QElapsedTimer quiet; // since the tool last wrote anything
    quiet.start();
    QList<QMetaObject::Connection> connections;
    connections << connect(process, &QProcess::readyReadStandardOutput, this, [&quiet] { quiet.restart(); });
    if (onStandardError) {
        connections << connect(process, &QProcess::readyReadStandardError, this, [&quiet, &onStandardError] {
            quiet.restart();
            onStandardError();
        });
    } else {
        process->setStandardErrorFile(QProcess::nullDevice());
    }
    process->setStandardInputFile(QProcess::nullDevice());
    process->start(program, arguments, QIODevice::ReadWrite);

    RunEnd end = RunEnd::Failed;
    bool stopped = false;
    while (process->state() != QProcess::NotRunning) {
        // Blocks in the process's own wait (output and exit wake it), never in a busy loop; the
        // events of this thread (the progress display among them) are handled between waits.
        process->waitForFinished(pollIntervalMs);
        QCoreApplication::processEvents();
        if (process->state() == QProcess::NotRunning)
            break;
        if (listener && listener->isLoadCanceled()) {
            end = RunEnd::Cancelled;
            stopped = true;
        } else if (quiet.elapsed() > stallTimeoutMs.load()) {
            logf(LogLevel::Error, "ffmpeg wrote nothing for %.1f seconds and was stopped.", quiet.elapsed() / 1000.0);
            stopped = true;
        }
        if (stopped) {
            process->kill();
            process->waitForFinished(killWaitMs);
            break;
        }
    }
    for (const QMetaObject::Connection& c : connections)
        disconnect(c);
    if (!stopped && process->error() != QProcess::FailedToStart && process->exitStatus() == QProcess::NormalExit
        && process->exitCode() == 0)
        end = RunEnd::Succeeded;
    return end;
}
