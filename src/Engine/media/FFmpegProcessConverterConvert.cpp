// Audio conversion with ffmpeg: a monitored run whose output replaces the target only on success.
#include "Engine/media/FFmpegProcessConverter.h"

#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/media/FFmpegStagedOutput.h"
#include "core/FrameNumberFormatter.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>

#include <cmath>

bool FFmpegProcessConverter::convertAudioFile(const QString& input, const QString& output,
                                              WaveViewLoadListener* listener, const QStringList& extraArguments,
                                              double duration)
{
    const QString program = toolPath(false);
    if (program.isEmpty())
        return false;
    FFmpegStagedOutput staged(output);
    if (!staged.isValid())
        return false;

    const double progressDuration = (std::isfinite(duration) && duration > 0) ? duration : 1.0;
    QStringList arguments{QStringLiteral("-nostdin"), QStringLiteral("-i"), toolInputPath(input)};
    arguments << extraArguments;
    arguments << QStringList{"-hide_banner", "-progress", "-", "-nostats", "-map_metadata", "-1",
                             "-fflags", "+bitexact"};
    arguments << staged.path();

    const FrameNumberFormatter formatter(false, true, progressDuration);
    logMessage(QStringLiteral("Decoding file '%1' of length %2.")
                   .arg(input, QString::fromStdString(formatter.formatStd(0, false, progressDuration))));

    QElapsedTimer timer;
    timer.start();
    if (listener)
        listener->onLoadStarted(QCoreApplication::translate("QObject", "Converting audio file"), true);

    FFmpegProcessConverter converter(listener, progressDuration);
    // The end of ffmpeg's error output names the reason of a failure; only the tail is kept.
    QByteArray errorTail;
    const RunEnd end = converter.runMonitored(program, arguments, [&] {
        errorTail += converter.process->readAllStandardError();
        if (errorTail.size() > 8192)
            errorTail = errorTail.right(4096);
    });
    const double seconds = timer.nsecsElapsed() * 1e-9;
    if (end == RunEnd::Cancelled) {
        logf(LogLevel::Error, "Audio file conversion cancelled by user after %.2f seconds.", seconds);
        return false;
    }
    if (end == RunEnd::Failed) {
        // A tool that ran and ended with an exit code reports that code and its own last error
        // line; the process error is the reason only when it did not start or crashed (the
        // waits of the monitoring loop leave a stale "timed out" there).
        QProcess& process = *converter.process;
        const bool exited = process.error() != QProcess::FailedToStart && process.exitStatus() == QProcess::NormalExit;
        errorTail += process.readAllStandardError();
        QString reason;
        for (const QByteArray& line : errorTail.split('\n')) {
            if (!line.trimmed().isEmpty())
                reason = QString::fromUtf8(line.trimmed());
        }
        if (!exited || reason.isEmpty())
            reason = exited ? QStringLiteral("no error text") : process.errorString();
        const int code = exited ? process.exitCode() : static_cast<int>(process.error());
        logf(LogLevel::Error, "Audio file conversion returned error %i (%s) after %.2f seconds.", code,
             reason.toUtf8().constData(), seconds);
        return false;
    }
    if (!staged.commit()) {
        logError(QStringLiteral("Audio file conversion could not replace '%1'.").arg(output));
        return false;
    }
    logf(LogLevel::Message, "Audio file conversion completed after %.2f seconds (%s).", seconds,
         formatter.formatStd(2, false, seconds).c_str());
    flushLog();
    return true;
}

QString FFmpegProcessConverter::mp3QualityArgument(int quality)
{
    if (quality == 0)
        return QStringLiteral("-b:a 320k");
    return QStringLiteral("-q:a %1").arg(quality - 1);
}
