#include "dialogs/weblink/WebLinkFormats.h"

#include "core/LocaleNumbers.h"

#include <QCoreApplication>
#include <QJsonValue>
#include <QLocale>

namespace WebLinkFormats_detail {

QString formatText(const char* text, const char* disambiguation = nullptr)
{
    return QCoreApplication::translate("OpenVideolinkDialog", text, disambiguation);
}

bool hasField(const QJsonObject& format, const char* key)
{
    const auto it = format.constFind(QLatin1String(key));
    return it != format.constEnd() && !it->isNull();
}

double numberField(const QJsonObject& format, const char* key)
{
    return format.value(QLatin1String(key)).toDouble(0.0);
}

QString stringField(const QJsonObject& format, const char* key)
{
    return format.value(QLatin1String(key)).toString();
}

bool realCodec(const QString& codec)
{
    return !codec.isEmpty() && codec != QLatin1String("none");
}

QString idOf(const QJsonObject& format)
{
    return stringField(format, "format_id");
}

// "abr" (or "vbr") when present, else "tbr" when present; -1 otherwise.
double bitRate(const QJsonObject& format, const char* ownKey)
{
    if (hasField(format, ownKey))
        return numberField(format, ownKey);
    if (hasField(format, "tbr"))
        return numberField(format, "tbr");
    return -1.0;
}

QString bitrateText(const QJsonObject& format, const char* ownKey)
{
    const double r = bitRate(format, ownKey);
    if (r < 0)
        return QString();
    return formatText("%1 kbps").arg(systemLocaleNoGroupSeparator().toString(r, 'f', 0));
}

double heightScore(const QJsonObject& format)
{
    return numberField(format, "height") * 100000.0 + numberField(format, "tbr");
}

} // namespace WebLinkFormats_detail

using namespace WebLinkFormats_detail;

namespace WebLinkFormats {

bool hasAudio(const QJsonObject& format)
{
    return realCodec(stringField(format, "acodec"));
}

bool hasVideo(const QJsonObject& format)
{
    return realCodec(stringField(format, "vcodec"));
}

int formatKind(const QJsonObject& format)
{
    if (!hasVideo(format))
        return 0;
    return hasAudio(format) ? 2 : 1;
}

QJsonObject findFormat(const QJsonArray& formats, const QString& id)
{
    for (const QJsonValue& value : formats) {
        const QJsonObject format = value.toObject();
        if (format.contains(QLatin1String("format_id")) && idOf(format) == id)
            return format;
    }
    return {};
}

int formatKind(const QJsonArray& formats, const QString& id)
{
    if (id.isEmpty())
        return 0;
    return formatKind(findFormat(formats, id));
}

QString audioQualityText(const QJsonObject& format)
{
    const QString note = stringField(format, "format_note").toLower();
    if (note.contains(QLatin1String("ultralow")) || note.contains(QLatin1String("tiny")) ||
        note.contains(QLatin1String("low")))
        return formatText("Low", "audio quality");
    if (note.contains(QLatin1String("medium")))
        return formatText("Medium", "audio quality");
    if (note.contains(QLatin1String("high")))
        return formatText("High", "audio quality");
    const double r = bitRate(format, "abr");
    if (r < 0)
        return QString();
    if (r < 96)
        return formatText("Low", "audio quality");
    if (r < 192)
        return formatText("Medium", "audio quality");
    return formatText("High", "audio quality");
}

QString sampleRateText(const QJsonObject& format)
{
    if (!hasField(format, "asr"))
        return QString();
    return formatText("%1 kHz").arg(systemLocaleNoGroupSeparator().toString(numberField(format, "asr") / 1000.0, 'g', 4));
}

QString audioBitrateText(const QJsonObject& format)
{
    return bitrateText(format, "abr");
}

QString videoBitrateText(const QJsonObject& format)
{
    return bitrateText(format, "vbr");
}

qint64 formatFileSize(const QJsonObject& format)
{
    if (hasField(format, "filesize"))
        return static_cast<qint64>(numberField(format, "filesize"));
    if (hasField(format, "filesize_approx"))
        return static_cast<qint64>(numberField(format, "filesize_approx"));
    return -1;
}

QString byteSizeText(qint64 size)
{
    static const char* const units[] = {"B", "KB", "MB", "GB"};
    double value = static_cast<double>(size);
    int unit = 0;
    while (value >= 1024.0 && unit < 3) {
        value /= 1024.0;
        ++unit;
    }
    return QStringLiteral("%1 %2").arg(systemLocaleNoGroupSeparator().toString(value, 'f', 1),
                                       QLatin1String(units[unit]));
}

QString formatSizeText(const QJsonObject& format)
{
    const qint64 size = formatFileSize(format);
    if (size < 0)
        return QString();
    const QString sizeText = byteSizeText(size);
    return hasField(format, "filesize") ? sizeText : QLatin1String("~") + sizeText;
}

QStringList audioFormatColumns(const QJsonObject& format)
{
    return {idOf(format),         stringField(format, "ext"),      audioQualityText(format), sampleRateText(format),
            stringField(format, "acodec"),   audioBitrateText(format), formatSizeText(format)};
}

QStringList videoFormatColumns(const QJsonObject& format)
{
    QString extension = stringField(format, "ext");
    if (formatKind(format) == 2)
        extension = formatText("%1 (with audio)", "combined video+audio extension marker").arg(extension);
    QString resolution;
    if (hasField(format, "width") && hasField(format, "height"))
        resolution = QStringLiteral("%1x%2")
                         .arg(static_cast<int>(numberField(format, "width")))
                         .arg(static_cast<int>(numberField(format, "height")));
    QString fps;
    if (hasField(format, "fps"))
        fps = systemLocaleNoGroupSeparator().toString(numberField(format, "fps"), 'f', 1);
    return {idOf(format), extension, resolution, fps, stringField(format, "vcodec"), videoBitrateText(format),
            formatSizeText(format)};
}

QString defaultVideoFormatId(const QString& defaultFormatId)
{
    const int plus = defaultFormatId.indexOf(QLatin1Char('+'));
    return plus < 0 ? defaultFormatId : defaultFormatId.left(plus);
}

QString defaultAudioFormatId(const QString& defaultFormatId)
{
    const int plus = defaultFormatId.indexOf(QLatin1Char('+'));
    return plus < 0 ? QString() : defaultFormatId.mid(plus + 1);
}

QString preferredVideoFormatId(const QJsonArray& formats, int maxHeight, const QString& defaultFormatId)
{
    if (maxHeight < 1)
        maxHeight = 1080;
    QString below;
    double belowScore = -1.0;
    bool haveBelow = false;
    QString above;
    double aboveScore = 0.0;
    bool haveAbove = false;
    for (const QJsonValue& value : formats) {
        const QJsonObject format = value.toObject();
        if (formatKind(format) != 1)
            continue;
        const double score = heightScore(format);
        if (numberField(format, "height") <= maxHeight) {
            if (score > belowScore) {
                belowScore = score;
                below = idOf(format);
                haveBelow = true;
            }
        } else if (!haveAbove || score < aboveScore) {
            aboveScore = score;
            above = idOf(format);
            haveAbove = true;
        }
    }
    if (haveBelow)
        return below;
    if (haveAbove)
        return above;
    return defaultVideoFormatId(defaultFormatId);
}

QString preferredAudioFormatId(const QJsonArray& formats, const QString& defaultFormatId)
{
    const QString fromDefault = defaultAudioFormatId(defaultFormatId);
    if (!fromDefault.isEmpty())
        return fromDefault;
    QString best;
    double bestValue = -1.0;
    for (const QJsonValue& value : formats) {
        const QJsonObject format = value.toObject();
        if (!hasAudio(format) || hasVideo(format))
            continue;
        double measure = 0.0;
        if (format.contains(QLatin1String("abr")))
            measure = numberField(format, "abr");
        else if (format.contains(QLatin1String("tbr")))
            measure = numberField(format, "tbr");
        else
            measure = numberField(format, "filesize");
        if (measure > bestValue) {
            bestValue = measure;
            best = idOf(format);
        }
    }
    return best;
}

QString bestVideoOnlyFormatId(const QJsonArray& formats)
{
    QString best;
    double bestScore = -1.0;
    for (const QJsonValue& value : formats) {
        const QJsonObject format = value.toObject();
        if (formatKind(format) != 1)
            continue;
        const double score = heightScore(format);
        if (score > bestScore) {
            bestScore = score;
            best = idOf(format);
        }
    }
    return best;
}

int formatHeight(const QJsonArray& formats, const QString& id)
{
    if (id.isEmpty())
        return 0;
    return static_cast<int>(numberField(findFormat(formats, id), "height"));
}

QString formatExtension(const QJsonArray& formats, const QString& id)
{
    if (id.isEmpty())
        return QString();
    return stringField(findFormat(formats, id), "ext");
}

QString formatSelector(const QJsonArray& formats, const QMap<QString, qint64>& formatSizes, const QString& v,
                       const QString& a, qint64* expectedSize)
{
    auto sizeOf = [&formatSizes](const QString& id) { return formatSizes.value(id, 0); };
    auto setSize = [expectedSize](qint64 size) {
        if (expectedSize != nullptr)
            *expectedSize = size;
    };
    const bool separateAudio = !a.isEmpty() && formatKind(formats, a) == 0;
    if (!v.isEmpty()) {
        if (formatKind(formats, v) == 2) {
            setSize(sizeOf(v));
            return v + QLatin1String("/b");
        }
        if (separateAudio) {
            setSize(sizeOf(v) + sizeOf(a));
            return v + QLatin1String("/bv*,") + a + QLatin1String("/ba");
        }
        setSize(sizeOf(v));
        return v + QLatin1String("/bv*,ba");
    }
    if (separateAudio) {
        setSize(sizeOf(a));
        return a + QLatin1String("/ba/b[height<=480]/b");
    }
    return QStringLiteral("ba/b[height<=480]/b");
}

} // namespace WebLinkFormats
