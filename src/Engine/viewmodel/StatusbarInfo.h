#pragma once
// StatusbarInfo: what lies under the pointer of a pane, as the main window's status bar shows it:
// a time (seconds) and a frequency (Hz), -1 when unknown, and ready-made texts for time, note,
// frequency and level (empty: nothing to show). Panes fill it when asked; each session's view
// data holds one as its hover record.
//
// Texts are formatted with the C library's printf rules ("." as decimal point, whatever the
// locale) into 80 bytes: a text is at most 79 characters.
//
// Threads: main thread; a plain value.

#include <QString>

class FrameNumberFormatter;

class StatusbarInfo
{
public:
    /// Time and frequency -1, every text empty.
    StatusbarInfo() = default;

    /// frequency -1 and the note, frequency and level texts emptied; with clearTime also the time
    /// (-1) and its text.
    void clear(bool clearTime);
    /// "%.1f dB" of a finite level; empty otherwise.
    void setLevelDb(double level);
    /// "%.*f Hz" with that many decimals of a finite frequency; empty otherwise. The frequency
    /// field is the caller's.
    void setFrequencyHz(int decimals, double frequency);

    /// time = seconds; a known time (not negative) also gets its text, with two decimals and the
    /// unit in the document's time format.
    void setTime(double seconds, const FrameNumberFormatter& formatter);

    double time = -1.0;
    double frequency = -1.0;
    QString timeText;
    QString noteText;
    QString frequencyText;
    QString levelText;
    QString extraText;
};
