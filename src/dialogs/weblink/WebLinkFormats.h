#pragma once
// WebLinkFormats: the format half of the web-link dialog as free functions over yt-dlp's list of
// formats (the "formats" array of its JSON information): the kind of a format, the seven column
// texts of its rows, the preferred video and audio rows, and the format selector ("-f") of a
// choice with its expected size.
//
// Fields count as present when the object holds the key with a non-null value; absent numbers
// read as 0. Codec values that are empty or "none" mean the stream is absent.
//
// Threads: any; pure functions.
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

namespace WebLinkFormats {

/// 0 no video (audio only or neither), 1 video only, 2 video with audio.
int formatKind(const QJsonObject& format);
/// The kind of the format with that id in `formats`; 0 for an unknown id.
int formatKind(const QJsonArray& formats, const QString& formatId);
/// The format object with that "format_id"; an empty object when there is none.
QJsonObject findFormat(const QJsonArray& formats, const QString& formatId);
bool hasAudio(const QJsonObject& format);
bool hasVideo(const QJsonObject& format);

QStringList audioFormatColumns(const QJsonObject& format);
QStringList videoFormatColumns(const QJsonObject& format);
QString audioQualityText(const QJsonObject& format);
QString sampleRateText(const QJsonObject& format);
QString audioBitrateText(const QJsonObject& format);
QString videoBitrateText(const QJsonObject& format);
QString formatSizeText(const QJsonObject& format);
/// "filesize", else "filesize_approx", in bytes; -1 when neither is present.
qint64 formatFileSize(const QJsonObject& format);
/// 512 -> "512.0 B", 1536 -> "1.5 KB"; at most GB.
QString byteSizeText(qint64 size);

/// The part of yt-dlp's own choice before the first "+" (all of it without one).
QString defaultVideoFormatId(const QString& defaultFormatId);
/// The part after the first "+"; empty without one.
QString defaultAudioFormatId(const QString& defaultFormatId);
/// The video-only format closest to `maxHeight` from below (else the lowest above it); yt-dlp's
/// video choice when there is no video-only format. A maxHeight below 1 counts as 1080.
QString preferredVideoFormatId(const QJsonArray& formats, int maxHeight, const QString& defaultFormatId);
/// yt-dlp's audio choice, else the audio-only format with the highest abr/tbr/filesize.
QString preferredAudioFormatId(const QJsonArray& formats, const QString& defaultFormatId);
/// The best video-only format; empty when the page has none.
QString bestVideoOnlyFormatId(const QJsonArray& formats);
/// "height" as an integer; 0 when the id is empty or unknown or has no height.
int formatHeight(const QJsonArray& formats, const QString& formatId);
/// "ext"; empty when the id is empty or unknown.
QString formatExtension(const QJsonArray& formats, const QString& formatId);

/// The yt-dlp format selector for the chosen video (empty: audio only) and audio ids. The expected
/// size in bytes goes to `expectedSize` except for the plain fallback selector, which leaves it.
QString formatSelector(const QJsonArray& formats, const QMap<QString, qint64>& formatSizes, const QString& videoId,
                       const QString& audioId, qint64* expectedSize);

} // namespace WebLinkFormats
