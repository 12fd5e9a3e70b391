#pragma once
// Tick label texts of linear and logarithmic axes, and the widest label from which a scale's
// label room is measured.
//
// Numbers are written with "." as the decimal point whatever the locale (no locale is read).
// Free functions without state; any thread.

#include <QString>

/// Size of the format buffer of the tick builders; longer label texts are cut to size - 1 bytes.
inline constexpr int scaleLabelBufferSize = 64;

/// Writes `value` into `buffer` (zero-terminated, at most size - 1 bytes): with decimals above 0
/// as "%.*f" would in the C locale, with 0 decimals rounded half away from zero as a whole
/// number. A value that reads as zero is written without a minus sign. Nothing when size <= 0.
void formatScaleNumber(char* buffer, int size, double value, int decimals);

/// The value whose text is the widest label of a range: the start when it is negative, else the
/// end, rounded half away from zero and raised by 1 unless its last digit is 1 (so that 9999
/// measures as 10000 and 4000 as 4001).
double widestLabelSample(double start, double end);

/// The text with every decimal digit (0-9 and every other Unicode decimal digit) replaced by "0".
QString replaceDigitsByZero(const QString& text);
