#pragma once
// Readers of ffprobe's JSON members and the size and bit-rate texts of the media summary.
//
// Threads: no state; any thread.

#include <QString>

#include <optional>

class QJsonValue;

namespace FFmpegProbeText {

/// A JSON number with an integral value inside the int range; anything else is absent.
std::optional<int> numberMember(const QJsonValue& value);
/// A member that is either a string holding a base-10 integer (0 when it is not one or does not
/// fit an int) or any other value read as numberMember with default 0.
int jsonIntField(const QJsonValue& value);
/// The text of a string member, empty for every other kind of value.
QString stringMember(const QJsonValue& value);
/// A decimal number in C-locale form ("12.5"); 0 when the text is not one.
double parseNumber(const QString& text);

/// Bytes as "1023 Bytes", "1.0 kB", "1.5 MB" or "2.0 GB" (divided by 1024 at most three times;
/// no decimals for bytes, one otherwise).
QString sizeText(double bytes);
/// Bits per second as "128 kbit/s" below 1000000, else "1.5 Mbit/s".
QString bitRateText(double bitsPerSecond);

} // namespace FFmpegProbeText
