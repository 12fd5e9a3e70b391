#pragma once
// The translated axis texts of the scale windows (for example "Time (s)"). They are built once and
// rebuilt after a change of the interface language.
//
// Threads: main thread only.
#include <QString>

enum class ScaleText
{
    Time,      ///< "Time (s)"
    Frequency, ///< "Frequency (Hz)"
    Level,     ///< "Level (dB)"
    Count
};

/// Builds the axis texts in the current language. Without `force` nothing happens once they exist.
void updateScaleTexts(bool force);
/// The text of `which`, building the texts first when they do not exist yet.
QString scaleText(ScaleText which);
