#pragma once
// Time texts of marker ranges for the marker list and its tables: a point marker shows one time,
// a range "start - end". Times are frames times seconds per frame, written by the document's
// FrameNumberFormatter in the unit it picked.
//
// Threads: pure functions; the formatter is only read.

#include <string>

class FileMarker;
class FrameNumberFormatter;
struct FrameRange;
class QString;

/// `precise` false: whole seconds without unit letter; true: 2 decimals and the unit letter.
/// A point range gives one time, a range "start - end".
std::string rangeTimeText(const FrameRange& range, double secondsPerFrame, const FrameNumberFormatter& formatter,
                          bool precise);
/// rangeTimeText of the marker's range.
std::string markerTimeText(const FileMarker& marker, double secondsPerFrame, const FrameNumberFormatter& formatter,
                           bool precise);
/// The range's texts with `decimals` decimals (`unitSuffix` appends the unit letter), each
/// trimmed: the start (also to `startText`), and for a range the end and the duration (to
/// `endText` and `durationText`, which a point range empties). Returns the start text for a
/// point, "start - end" for a range. Null outputs are skipped.
QString rangeTimeTexts(const FrameRange& range, double secondsPerFrame, const FrameNumberFormatter& formatter,
                       bool unitSuffix, int decimals, QString* startText, QString* endText, QString* durationText);
