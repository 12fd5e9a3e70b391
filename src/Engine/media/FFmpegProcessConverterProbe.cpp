// The ffprobe operations of the converter: one bounded run each, its standard output parsed.
#include "Engine/media/FFmpegProcessConverter.h"

#include "Engine/media/FFmpegProbeText.h"
#include "core/FrameNumberFormatter.h"
#include "core/IOFiles.h"
#include "core/Logger.h"
#include "platform/process/ChildProcessDeath.h"

#include <QCoreApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTextStream>

#include <cmath>

namespace FFmpegProbe_detail {

using namespace FFmpegProbeText;

// Runs ffprobe with `arguments` and the input path last; true with its standard output when it
// ran to a normal end with exit code 0 within the probe limit. An exit code other than 0 means
// ffprobe could not read the file, whatever it printed.
bool runProbe(const QStringList& arguments, const QString& path, QByteArray& output)
{
    const QString program = FFmpegProcessConverter::toolPath(true);
    if (program.isEmpty() || !IO::fileExists(path))
        return false;
    QProcess process;
    process.setStandardInputFile(QProcess::nullDevice());
    process.setStandardErrorFile(QProcess::nullDevice());
    ChildProcessDeath::endWithProgram(process);
    process.start(program, QStringList(arguments) << FFmpegProcessConverter::toolInputPath(path), QIODevice::ReadWrite);
    if (!process.waitForFinished(FFmpegProcessConverter::probeTimeoutMs.load())) {
        if (process.state() != QProcess::NotRunning) {
            logf(LogLevel::Error, "ffprobe did not finish within %d ms and was stopped.",
                 FFmpegProcessConverter::probeTimeoutMs.load());
            process.kill();
            process.waitForFinished(5000);
        }
        return false;
    }
    if (process.exitStatus() != QProcess::NormalExit || process.exitCode() != 0)
        return false;
    output = process.readAllStandardOutput();
    return true;
}

// runProbe with the output parsed as a JSON document whose top level is an object.
bool probeJson(const QStringList& arguments, const QString& path, QJsonObject& root)
{
    QByteArray output;
    if (!runProbe(arguments, path, output))
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(output);
    if (!document.isObject())
        return false;
    root = document.object();
    return true;
}

QString label(const char* text)
{
    return QCoreApplication::translate("QObject", text);
}

QString streamDescription(const QJsonObject& stream)
{
    QString description = stringMember(stream.value(QLatin1String("codec_long_name")));
    if (description.isEmpty())
        description = stringMember(stream.value(QLatin1String("codec_name")));
    const QString profile = stringMember(stream.value(QLatin1String("profile")));
    if (!profile.isEmpty() && profile != QLatin1String("unknown"))
        description += QStringLiteral(" (") + profile + QLatin1Char(')');
    return description;
}

void writeBitRate(QTextStream& out, const QJsonObject& stream)
{
    const QString bitRate = stringMember(stream.value(QLatin1String("bit_rate")));
    if (!bitRate.isEmpty())
        out << "  " << label("Bitrate") << ": " << bitRateText(parseNumber(bitRate)) << "\n";
}

void writeFormat(QTextStream& out, const QJsonObject& format)
{
    if (format.isEmpty())
        return;
    QString name = stringMember(format.value(QLatin1String("format_long_name")));
    if (name.isEmpty())
        name = stringMember(format.value(QLatin1String("format_name")));
    if (!name.isEmpty())
        out << label("Container") << ": " << name << "\n";
    const QString duration = stringMember(format.value(QLatin1String("duration")));
    const QString durationText = duration.isEmpty() ? QString() : formatDuration(parseNumber(duration));
    if (!durationText.isEmpty())
        out << label("Duration") << ": " << durationText << "\n";
    const QString size = stringMember(format.value(QLatin1String("size")));
    if (!size.isEmpty())
        out << label("File size") << ": " << sizeText(parseNumber(size)) << "\n";
    const QString bitRate = stringMember(format.value(QLatin1String("bit_rate")));
    if (!bitRate.isEmpty())
        out << label("Overall bitrate") << ": " << bitRateText(parseNumber(bitRate)) << "\n";
}

void writeAudioStream(QTextStream& out, const QJsonObject& stream)
{
    out << "\n" << label("Audio") << ": " << streamDescription(stream) << "\n";
    const QString rate = stringMember(stream.value(QLatin1String("sample_rate")));
    if (!rate.isEmpty())
        out << "  " << label("Sample rate") << ": " << rate << " Hz\n";
    const int channels = numberMember(stream.value(QLatin1String("channels"))).value_or(0);
    if (channels > 0) {
        out << "  " << label("Channels") << ": " << channels;
        const QString layout = stringMember(stream.value(QLatin1String("channel_layout")));
        if (!layout.isEmpty())
            out << " (" << layout << ")";
        out << "\n";
    }
    writeBitRate(out, stream);
}

void writeVideoStream(QTextStream& out, const QJsonObject& stream)
{
    out << "\n" << label("Video") << ": " << streamDescription(stream) << "\n";
    const int width = numberMember(stream.value(QLatin1String("width"))).value_or(0);
    const int height = numberMember(stream.value(QLatin1String("height"))).value_or(0);
    if (width > 0 && height > 0)
        out << "  " << label("Resolution") << ": " << width << " x " << height << "\n";
    const QStringList rate = stringMember(stream.value(QLatin1String("avg_frame_rate"))).split(QLatin1Char('/'));
    if (rate.size() == 2) {
        bool numeratorOk = false;
        bool denominatorOk = false;
        const double numerator = rate[0].toDouble(&numeratorOk);
        const double denominator = rate[1].toDouble(&denominatorOk);
        if (numeratorOk && denominatorOk && denominator != 0)
            out << "  " << label("Frame rate") << ": " << QString::number(numerator / denominator, 'f', 2) << " fps\n";
    }
    const QString pixelFormat = stringMember(stream.value(QLatin1String("pix_fmt")));
    if (!pixelFormat.isEmpty())
        out << "  " << label("Pixel format") << ": " << pixelFormat << "\n";
    writeBitRate(out, stream);
}

} // namespace FFmpegProbe_detail

bool FFmpegProcessConverter::probeVideo(const QString& path, double& duration, bool& hasVideo, int& width,
                                        int& height)
{
    using namespace FFmpegProbe_detail;
    duration = 0;
    hasVideo = false;
    QJsonObject root;
    if (!probeJson({"-v", "error", "-select_streams", "v:0", "-show_entries", "format=duration", "-show_entries",
                    "stream=codec_type,width,height", "-of", "json"},
                   path, root))
        return false;
    const QJsonValue format = root.value(QLatin1String("format"));
    if (format.isObject() && format.toObject().value(QLatin1String("duration")).isString())
        duration = parseNumber(format.toObject().value(QLatin1String("duration")).toString());
    for (const QJsonValue& element : root.value(QLatin1String("streams")).toArray()) {
        const QJsonObject stream = element.toObject();
        if (!element.isObject() || stream.value(QLatin1String("codec_type")) != QLatin1String("video"))
            continue;
        hasVideo = true;
        if (const auto w = numberMember(stream.value(QLatin1String("width"))))
            width = *w;
        if (const auto h = numberMember(stream.value(QLatin1String("height"))))
            height = *h;
        break;
    }
    return true;
}

bool FFmpegProcessConverter::probeDuration(const QString& path, double& duration)
{
    bool hasVideo = false;
    int width = 0;
    int height = 0;
    return probeVideo(path, duration, hasVideo, width, height);
}

bool FFmpegProcessConverter::probeAudioStream(const QString& path, int& sampleRate, int& channels, int& bitsPerSample)
{
    using namespace FFmpegProbe_detail;
    sampleRate = 0;
    channels = 0;
    bitsPerSample = 0;
    QJsonObject root;
    if (!probeJson({"-v", "error", "-hide_banner", "-select_streams", "a:0", "-show_entries",
                    "stream=sample_rate,channels,bits_per_sample,bits_per_raw_sample", "-of", "json"},
                   path, root))
        return false;
    const QJsonArray streams = root.value(QLatin1String("streams")).toArray();
    if (streams.isEmpty())
        return false;
    const QJsonObject stream = streams.first().toObject();
    sampleRate = jsonIntField(stream.value(QLatin1String("sample_rate")));
    channels = jsonIntField(stream.value(QLatin1String("channels")));
    bitsPerSample = jsonIntField(stream.value(QLatin1String("bits_per_sample")));
    if (bitsPerSample < 1)
        bitsPerSample = jsonIntField(stream.value(QLatin1String("bits_per_raw_sample")));
    return sampleRate > 0 || channels > 0;
}

bool FFmpegProcessConverter::probeDeclaredAudioFrames(const QString& path, qint64& frames)
{
    using namespace FFmpegProbe_detail;
    frames = 0;
    QJsonObject root;
    if (!probeJson({"-v", "error", "-hide_banner", "-select_streams", "a", "-show_entries",
                    "format=format_name:stream=sample_rate,time_base,duration_ts", "-of", "json"},
                   path, root))
        return false;
    // Other containers' lengths may be estimates (an MP3 without its header is measured by its
    // bit rate); only the MP4 family keeps each track's exact length.
    const QStringList formats =
        stringMember(root.value(QLatin1String("format")).toObject().value(QLatin1String("format_name")))
            .split(QLatin1Char(','));
    if (!formats.contains(QLatin1String("mov")) && !formats.contains(QLatin1String("mp4")))
        return false;
    // With several audio streams, ffmpeg's choice of the stream it decodes is its own.
    const QJsonArray streams = root.value(QLatin1String("streams")).toArray();
    if (streams.size() != 1)
        return false;
    const QJsonObject stream = streams.first().toObject();
    const int rate = jsonIntField(stream.value(QLatin1String("sample_rate")));
    if (rate <= 0 || stringMember(stream.value(QLatin1String("time_base"))) != QStringLiteral("1/%1").arg(rate))
        return false;
    const QJsonValue length = stream.value(QLatin1String("duration_ts"));
    const double declared = length.isDouble() ? length.toDouble() : 0.0;
    if (!(declared >= 1.0 && declared <= 9007199254740992.0) || declared != std::floor(declared))
        return false;
    frames = static_cast<qint64>(declared);
    return true;
}

QString FFmpegProcessConverter::videoStreamReport(const QString& path)
{
    QByteArray output;
    if (!FFmpegProbe_detail::runProbe(
            {"-v", "error", "-hide_banner", "-select_streams", "v:0", "-show_entries",
             "format=format_name,format_long_name,duration,bit_rate,size:stream=codec_name,codec_long_name,profile,"
             "codec_tag_string,width,height,coded_width,coded_height,pix_fmt,bits_per_raw_sample,color_range,"
             "color_space,color_transfer,color_primaries,field_order,r_frame_rate,avg_frame_rate,bit_rate,nb_frames",
             "-of", "default"},
            path, output))
        return QString();
    return QString::fromUtf8(output).trimmed();
}

QString FFmpegProcessConverter::mediaInfoText(const QString& path, bool includeVideo)
{
    using namespace FFmpegProbe_detail;
    QJsonObject root;
    if (!probeJson({"-v", "error", "-hide_banner", "-show_entries",
                    "format=format_name,format_long_name,duration,size,bit_rate:stream=codec_type,codec_name,"
                    "codec_long_name,profile,width,height,avg_frame_rate,pix_fmt,bit_rate,sample_rate,channels,"
                    "channel_layout",
                    "-of", "json"},
                   path, root))
        return QString();
    QString text;
    QTextStream out(&text);
    writeFormat(out, root.value(QLatin1String("format")).toObject());
    for (const QJsonValue& element : root.value(QLatin1String("streams")).toArray()) {
        const QJsonObject stream = element.toObject();
        const QString type = stringMember(stream.value(QLatin1String("codec_type")));
        if (type == QLatin1String("audio"))
            writeAudioStream(out, stream);
        else if (type == QLatin1String("video") && includeVideo)
            writeVideoStream(out, stream);
    }
    out.flush();
    return text.trimmed();
}

bool FFmpegProcessConverter::probeRotation(const QString& path, double& degrees)
{
    using namespace FFmpegProbe_detail;
    QJsonObject root;
    if (!probeJson({"-v", "error", "-hide_banner", "-select_streams", "v:0", "-show_streams", "-of", "json"}, path,
                   root))
        return false;
    const QJsonArray streams = root.value(QLatin1String("streams")).toArray();
    if (streams.isEmpty())
        return false;
    const QJsonObject stream = streams.first().toObject();
    bool found = false;
    double angle = 0;
    // The display matrix tells the counter-clockwise turn; the caller wants the clockwise one.
    for (const QJsonValue& entry : stream.value(QLatin1String("side_data_list")).toArray()) {
        const QJsonObject sideData = entry.toObject();
        if (sideData.value(QLatin1String("side_data_type")) == QLatin1String("Display Matrix")
            && sideData.contains(QLatin1String("rotation"))) {
            angle = -sideData.value(QLatin1String("rotation")).toDouble(0);
            found = true;
            break;
        }
    }
    if (!found) {
        bool ok = false;
        angle = stringMember(stream.value(QLatin1String("tags")).toObject().value(QLatin1String("rotate"))).toDouble(&ok);
        if (!ok || !std::isfinite(angle))
            return false;
    }
    double a = std::fmod(angle, 360.0);
    if (a < 0)
        a += 360.0;
    a = std::floor((a + 45.0) / 90.0) * 90.0;
    if (a >= 360.0)
        a -= 360.0;
    degrees = a;
    logMessage(QStringLiteral("Video orientation from container: %1 deg clockwise ('%2')").arg(QString::number(a), path));
    return true;
}
