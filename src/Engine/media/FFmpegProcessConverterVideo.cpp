// Video operations of the converter (a new soundtrack for a video, crop detection) and the list of
// file extensions offered for import through ffmpeg.
#include "Engine/media/FFmpegProcessConverter.h"

#include "Engine/filestore/WaveViewLoadListener.h"
#include "Engine/media/FFmpegStagedOutput.h"
#include "Engine/media/FFmpegTimeStampProgress.h"
#include "core/FrameNumberFormatter.h"
#include "core/IOFiles.h"
#include "core/Logger.h"
#include "platform/process/ChildProcessDeath.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QProcess>
#include <QRegularExpression>
#include <QTimer>

#include <memory>

namespace FFmpegVideo_detail {

// What a crop-detection run has seen so far.
struct CropRun
{
    std::function<void(QRect)> callback;
    QString path;
    QByteArray tail;        // the start of a line whose end has not arrived yet
    QString lastCrop;       // the last complete "crop=w:h:x:y" text seen
    bool done = false;      // the callback has been called
};

const QRegularExpression& cropPattern()
{
    static const QRegularExpression pattern(QStringLiteral("crop=(\\d+):(\\d+):(\\d+):(\\d+)"));
    return pattern;
}

// Takes complete lines of standard error and keeps the last crop suggestion. Only the last one
// matters, so nothing else of a long run's output is kept.
void takeCropOutput(CropRun& run, const QByteArray& chunk)
{
    run.tail += chunk;
    const qsizetype lastBreak = run.tail.lastIndexOf('\n');
    if (lastBreak < 0) {
        if (run.tail.size() > 65536)
            run.tail.clear(); // not a line of ffmpeg's
        return;
    }
    QRegularExpressionMatch last;
    const QString lines = QString::fromUtf8(run.tail.left(lastBreak));
    for (QRegularExpressionMatchIterator it = cropPattern().globalMatch(lines); it.hasNext();)
        last = it.next();
    if (last.hasMatch())
        run.lastCrop = last.captured(0);
    run.tail.remove(0, lastBreak + 1);
}

// The rectangle of a "crop=w:h:x:y" text; invalid when the width or height is 0.
QRect cropRectangle(const QString& text)
{
    const QRegularExpressionMatch match = cropPattern().match(text);
    if (!match.hasMatch())
        return QRect();
    int values[4];
    for (int i = 0; i < 4; ++i) {
        bool ok = false;
        values[i] = match.captured(i + 1).toInt(&ok, 10);
        if (!ok)
            values[i] = 0; // does not fit an int
    }
    if (values[0] > 0 && values[1] > 0)
        return QRect(values[2], values[3], values[0], values[1]);
    return QRect();
}

void finishCrop(const std::shared_ptr<CropRun>& run, const QRect& rect)
{
    if (run->done)
        return;
    run->done = true;
    if (run->callback)
        run->callback(rect);
}

} // namespace FFmpegVideo_detail

bool FFmpegProcessConverter::addAudioTrack(const QString& videoPath, const QString& audioPath,
                                           const QString& audioCodec, const QString& output,
                                           WaveViewLoadListener* listener, int bitRateKbps, double duration)
{
    const QString program = toolPath(false);
    if (program.isEmpty())
        return false;
    FFmpegStagedOutput staged(output);
    if (!staged.isValid()) {
        logError(QStringLiteral("ffmpeg mux: cannot replace the existing output file '%1'. It is most likely still "
                                "open - in this application's video player, or in another program - so it can be "
                                "neither deleted nor overwritten.")
                     .arg(output));
        return false;
    }
    QStringList arguments{"-nostdin", "-i", toolInputPath(videoPath), "-i", toolInputPath(audioPath),
                          "-vcodec", "copy", "-acodec", audioCodec};
    if (bitRateKbps > 0)
        arguments << QStringLiteral("-b:a") << QStringLiteral("%1k").arg(bitRateKbps);
    arguments << staged.path() << QStringLiteral("-debug_ts") << QStringLiteral("-hide_banner");
    logMessage(QStringLiteral("ffmpeg mux: %1 %2").arg(program, arguments.join(QLatin1Char(' '))));

    if (duration == 0)
        probeDuration(videoPath, duration);
    const FrameNumberFormatter formatter(false, true, duration);
    QElapsedTimer timer;
    timer.start();
    if (listener)
        listener->onLoadStarted(QCoreApplication::translate("QObject", "Adding audio track"), true);

    // Progress comes from the encoder's time stamps on standard error, not from "-progress".
    FFmpegProcessConverter converter(listener, 0);
    FFmpegTimeStampProgress progress(listener, duration);
    const auto onStandardError = [&] { progress.take(QString::fromUtf8(converter.process->readAllStandardError())); };
    const RunEnd end = converter.runMonitored(program, arguments, onStandardError);
    const double seconds = timer.nsecsElapsed() * 1e-9;
    if (end == RunEnd::Cancelled)
        return false;
    if (end == RunEnd::Failed) {
        logf(LogLevel::Error, "ffmpeg mux: failed with error %i (%s) after %.2f seconds.",
             static_cast<int>(converter.process->error()), converter.process->errorString().toUtf8().constData(),
             seconds);
        return false;
    }
    if (!staged.commit()) {
        logError(QStringLiteral("ffmpeg mux: could not replace '%1'.").arg(output));
        return false;
    }
    logf(LogLevel::Message, "ffmpeg mux: completed after %.2f seconds (%s).", seconds,
         formatter.formatStd(2, false, seconds).c_str());
    flushLog();
    return true;
}

bool FFmpegProcessConverter::addAudioTrack(const QString& videoPath, const QString& audioPath, const QString& output,
                                           WaveViewLoadListener* listener, int bitRateKbps, double duration)
{
    return addAudioTrack(videoPath, audioPath, QStringLiteral("aac"), output, listener, bitRateKbps, duration);
}

bool FFmpegProcessConverter::addAudioTrack(const QString& videoPath, const QString& audioPath, const QString& output,
                                           const QString& audioCodec, WaveViewLoadListener* listener)
{
    return addAudioTrack(videoPath, audioPath, audioCodec, output, listener, 0, 0);
}

void FFmpegProcessConverter::detectCrop(const QString& path, std::function<void(QRect)> callback, int limit,
                                        int rounding, double maxSeconds)
{
    using namespace FFmpegVideo_detail;
    const QString program = toolPath(false);
    if (program.isEmpty() || !IO::fileExists(path)) {
        if (callback)
            callback(QRect());
        return;
    }
    QStringList arguments{"-nostdin", "-hide_banner", "-nostats", "-i", toolInputPath(path)};
    if (maxSeconds > 0)
        arguments << QStringLiteral("-t") << QString::number(maxSeconds, 'f', 3);
    arguments << QStringList{"-an", "-vf",
                             QStringLiteral("cropdetect=limit=%1:round=%2").arg(limit).arg(rounding >= 3 ? rounding : 2),
                             "-f", "null", "-"};

    auto run = std::make_shared<CropRun>();
    run->callback = std::move(callback);
    run->path = path;
    auto* process = new QProcess;
    process->setStandardInputFile(QProcess::nullDevice());
    ChildProcessDeath::endWithProgram(*process);
    // A tool that stops writing (cropdetect logs every frame) is stopped; its end reports failure.
    auto* stall = new QTimer(process);
    stall->setSingleShot(true);
    stall->setInterval(stallTimeoutMs.load());
    QObject::connect(stall, &QTimer::timeout, process, [process] { process->kill(); });
    QObject::connect(process, &QProcess::readyReadStandardError, process, [process, run, stall] {
        stall->start();
        takeCropOutput(*run, process->readAllStandardError());
    });
    QObject::connect(process, &QProcess::errorOccurred, process, [process, run](QProcess::ProcessError error) {
        if (error != QProcess::FailedToStart)
            return; // a crash also ends in finished
        finishCrop(run, QRect());
        process->deleteLater();
    });
    QObject::connect(process, &QProcess::finished, process,
                     [process, run](int exitCode, QProcess::ExitStatus status) {
                         takeCropOutput(*run, process->readAllStandardError() + '\n');
                         // A tool that failed or was killed has not looked at the whole picture.
                         QRect rect;
                         if (status == QProcess::NormalExit && exitCode == 0)
                             rect = cropRectangle(run->lastCrop);
                         const QString value = (rect.width() == 0 && rect.height() == 0)
                                                   ? QStringLiteral("(none)")
                                                   : QStringLiteral("%1:%2:%3:%4")
                                                         .arg(rect.width())
                                                         .arg(rect.height())
                                                         .arg(rect.left())
                                                         .arg(rect.top());
                         logMessage(QStringLiteral("cropdetect: %1 -> %2").arg(run->path, value));
                         finishCrop(run, rect);
                         process->deleteLater();
                     });
    stall->start();
    process->start(program, arguments, QIODevice::ReadWrite);
}

void FFmpegProcessConverter::addImportableExtensions(std::set<QString>& extensions)
{
    static const std::set<QString> importable{
        "302",  "3g2",  "3gp",  "aa3",  "aac",  "ac3",  "ace",  "aea",  "aif",  "aiff",  "ape",  "apl",
        "ast",  "au",   "avi",  "avif", "avr",  "avs",  "binka", "boa", "caf",  "daud",  "f4v",  "fap",
        "flac", "heic", "heif", "iamf", "ism",  "isma", "ismv", "laf",  "loas", "m2a",   "m4a",  "m4b",
        "m4v",  "mac",  "mca",  "mj2",  "mk3d", "mka",  "mks",  "mkv",  "mov",  "mp2",   "mp3",  "mp4",
        "mpa",  "mxf",  "nut",  "ogg",  "oma",  "omg",  "paf",  "psp",  "rka",  "rsd",   "rso",  "s16be",
        "tta",  "voc",  "w64",  "wav",  "webm", "wsaud", "wve"};
    extensions.insert(importable.begin(), importable.end());
}
