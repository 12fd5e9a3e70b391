#include "Engine/export/AudioExportWriter.h"

#include "Engine/export/AudioExportOptions.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/FileManagerReader.h"
#include "Engine/filestore/FlacCodec.h"
#include "Engine/media/FFmpegProcessConverter.h"
#include "core/IOFiles.h"
#include "core/IOPaths.h"
#include "core/IOTempFiles.h"

#include <QStringList>

#include <algorithm>

namespace AudioExportWriterDetail {

QString lowerSuffix(const std::string& path)
{
    return IO::fileSuffix(QString::fromStdString(path)).toLower();
}

QStringList m4aArguments(const Options::AudioExportOptions* options)
{
    if (options == nullptr)
        return {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"), QStringLiteral("192k")};
    if (options->format == 5)
        return {QStringLiteral("-c:a"), QStringLiteral("alac")};
    return {QStringLiteral("-c:a"), QStringLiteral("aac"), QStringLiteral("-b:a"),
            QStringLiteral("%1k").arg(options->lossyBitrateKbps)};
}

// The sample rates an Ogg Opus file can hold.
bool isOpusRate(int rate)
{
    return rate == 8000 || rate == 12000 || rate == 16000 || rate == 24000 || rate == 48000;
}

// A WAV file of the frames in the private temporary folder, converted into `path` by ffmpeg with
// `arguments`; the WAV file is removed afterwards.
bool convertThroughFfmpeg(FileManagerReader& reader, const std::string& path, int64_t frames,
                          WaveViewLoadListener* progress, const std::string* metadata, int wavBits,
                          const QStringList& arguments)
{
    const std::string temp = IO::makeTempFileName(nullptr) + ".wav";
    if (temp.size() <= 4)
        return false;
    if (!FileManager::writeWav(temp, reader, frames, progress, metadata, wavBits)) {
        IO::removeFile(temp);
        return false;
    }
    // The converter measures its progress against the duration in seconds.
    const double seconds = reader.getSampleRate() > 0 ? static_cast<double>(frames) / reader.getSampleRate() : 0.0;
    const bool ok = FFmpegProcessConverter::convertAudioFile(QString::fromStdString(temp), QString::fromStdString(path),
                                                             progress, arguments, seconds);
    IO::removeFile(temp);
    return ok;
}

} // namespace AudioExportWriterDetail

using namespace AudioExportWriterDetail;

double AudioExportWriter::lossyQuality(int bitrateKbps)
{
    const double q = (bitrateKbps - 96) * 0.6000000000000001 / 224.0 + 0.3;
    return std::clamp(q, 0.0, 1.0);
}

bool AudioExportWriter::write(FileManagerReader& reader, const std::string& path, int64_t frames,
                              WaveViewLoadListener* progress, const Options::AudioExportOptions* exportOptions,
                              const std::string* metadata, const Defaults& defaults)
{
    IO::createParentFolder(path.c_str());
    const QString suffix = lowerSuffix(path);
    const int bits = exportOptions ? exportOptions->bitDepth : 0;
    if (suffix == QLatin1String("wav"))
        return FileManager::writeWav(path, reader, frames, progress, metadata, bits);
    if (suffix == QLatin1String("ogg"))
        return FileManager::encodeWithSndfile(path, reader, frames, true, progress, metadata,
                                              exportOptions ? lossyQuality(exportOptions->lossyBitrateKbps)
                                                            : defaults.oggQuality,
                                              false);
    if (suffix == QLatin1String("opus")) {
        if (isOpusRate(reader.getSampleRate()))
            return FileManager::encodeWithSndfile(path, reader, frames, true, progress, metadata,
                                                  exportOptions ? lossyQuality(exportOptions->lossyBitrateKbps) : 0.5,
                                                  true);
        // Opus has no 44.1 kHz (nor any other rate than these): ffmpeg resamples to 48 kHz.
        QStringList arguments{QStringLiteral("-c:a"), QStringLiteral("libopus"), QStringLiteral("-ar"),
                              QStringLiteral("48000")};
        if (exportOptions)
            arguments << QStringLiteral("-b:a") << QStringLiteral("%1k").arg(exportOptions->lossyBitrateKbps);
        return convertThroughFfmpeg(reader, path, frames, progress, metadata, 0, arguments);
    }
    if (suffix == QLatin1String("flac"))
        return encodeFlac(path, reader, frames, progress, metadata, bits,
                          exportOptions ? exportOptions->flacCompressionLevel : -1);
    if (suffix == QLatin1String("mp3")) {
        const QString target = QString::fromStdString(path);
        if (exportOptions)
            return FileManager::encodeMp3Quality(target, reader, frames, exportOptions->mp3Quality, progress);
        return FileManager::encodeMp3Preset(target, reader, frames, defaults.mp3PresetMode, progress);
    }
    if (suffix == QLatin1String("m4a")) {
        const int wavBits =
            exportOptions && !Options::AudioExportOptions::isLossyFormat(exportOptions->format) ? bits : 0;
        return convertThroughFfmpeg(reader, path, frames, progress, metadata, wavBits, m4aArguments(exportOptions));
    }
    return false;
}
