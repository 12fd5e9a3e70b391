#pragma once
// FileMarker: a labelled frame range (or a single frame) of a sound file, as kept in a file's
// marker list, stored in the metadata database and carried in the "Marker" element.
//
// Colour code (`color`, 32-bit): a colour 0x00BBGGRR in the low 24 bits and a kind in the top byte.
// Kinds, as markerKind reports them:
//   top byte 0..254: that byte (0 range marker, 1 auto marker, other values as stored), except that
//                    a point marker (start == end) reports kind 5; colour = the low 24 bits;
//   code -4: kind 4, colour 0x1818CC (red);   code -3: kind 3, colour 0x61AB83 (green);
//   any other code with top byte 255 (-2 is the whole-file marker): kind 2, the low 24 bits.
//
// Ids: `fileId` is the database id of the marker's file (0 while not stored); `markerId` is the
// database id of the marker, negative for a temporary id of a marker not stored yet.
//
// Threads: a marker belongs to its list; no locking.

#include "Engine/session/TimeRulerMarker.h"
#include "core/FrameRange.h"

#include <QMetaType>

#include <cstdint>
#include <string>

class XmlElement;
struct FileMarkerRecord;

/// The kind and the 24-bit colour a colour code encodes (see the table above).
struct MarkerKindColor
{
    int kind = 0;
    int color = 0;
};
MarkerKindColor markerKind(int32_t colorCode, bool isPoint);

class FileMarker : public TimeRulerMarker
{
public:
    FileMarker() = default;
    /// Stores the colour code unchanged; the text goes through setText.
    FileMarker(int64_t fileId, int64_t markerId, const FrameRange& range, const std::string& text,
               int32_t colorCode, bool selected);
    /// Builds the colour code from a colour and a kind: -2 for kind 2; (kind << 24) | (colour's low
    /// 24 bits) for a non-negative colour; a negative colour is kept as the code.
    FileMarker(int64_t fileId, int64_t markerId, const FrameRange& range, const std::string& text,
               int32_t color, int kind, bool selected);
    FileMarker(const FileMarker&) = default;
    FileMarker& operator=(const FileMarker&) = default;
    /// A copy of `other` that belongs to the file `newFileId`.
    FileMarker(const FileMarker& other, int64_t newFileId);
    explicit FileMarker(const FileMarkerRecord& record);
    ~FileMarker() override;

    // TimeRulerMarker
    /// Stores the range as given (the peak is not checked) and returns 0.
    int setPosition(const FrameRange& range, bool recompute) override;
    void select() override;
    FrameRange position() const override;
    /// None: (0, 0).
    FrameRange secondaryRange() const override;
    void updateView(int level) override;

    /// Takes ids, range, colour code, selected, compare and the peak fields from the record, then
    /// the text through setText; `visible` stays.
    void assignRecord(const FileMarkerRecord& record);
    /// Replaces the range; a peak that does not lie in [start, end) is dropped.
    void setRange(const FrameRange& newRange);
    /// Stores the code unchanged (the kind byte is not checked).
    void setColorCode(int32_t code) { color = code; }
    /// The 24-bit colour: 0x1818CC for -4, 0x61AB83 for -3, else the code's low 24 bits.
    int32_t colorValue() const;
    /// markerKind of this marker's code and range.
    MarkerKindColor kindAndColor() const { return markerKind(color, range.start == range.end); }
    bool isPoint() const { return range.start == range.end; }
    bool hasPeak() const { return peakPos >= 0; }
    /// Sets `text` and derives `title` (up to the first tab, line feed or carriage return) and
    /// `numberText` (the first run of digits in the title, for an auto marker with a non-empty
    /// range only).
    void setText(const std::string& newText);
    /// Folds `other` into this marker: the covering range, the texts joined by a line feed (title
    /// and number text unchanged), the stronger peak, and for a non-negative code kind 5 (point)
    /// or 0 (range) with the colour kept.
    void mergeWith(const FileMarker& other);
    /// Drops the peak: traceIndex and peakPos -1, peakDistance -1, peakFreq and peakInt 0.
    void clearPeak();

    /// Equal ranges, texts and peak fields, and the same kind and colour. Ids, the selection
    /// flags, `visible` and the derived texts are not compared; a NaN is never equal.
    bool operator==(const FileMarker& other) const;
    bool operator!=(const FileMarker& other) const { return !(*this == other); }
    /// List order: smaller start first; at equal starts the larger end; at equal ranges the larger
    /// kind.
    bool operator<(const FileMarker& other) const;

    int64_t fileId = 0;
    int64_t markerId = 0;
    std::string text;       ///< the description, any number of lines (UTF-8)
    std::string title;      ///< derived from text by setText: its first line
    std::string numberText; ///< derived from text by setText: the take number of an auto marker
    FrameRange range;       ///< frames covered; start == end is a point marker
    int32_t color = 0;      ///< colour code (see the top of this file)
    bool selected = false;  ///< selected in the marker list
    bool compare = false;   ///< marked for comparison
    bool visible = true;    ///< passes the list's kind filter; hit tests skip invisible markers
    int32_t traceIndex = -1;     ///< trace the peak was measured on; -1 none
    int32_t peakPos = -1;        ///< frame of the measured peak; -1 none
    float peakDistance = -1.0f;  ///< distance value measured with the peak; negative none
    float peakFreq = 0.0f;       ///< peak frequency in Hz; 0 none
    float peakInt = 0.0f;        ///< peak intensity; 0 none
};

Q_DECLARE_METATYPE(FileMarker)

/// The "Marker" element: text content = the marker's text; attributes "color" (always), "compare"
/// ("true" when set), "traceIndex", "peakPos", "peakDistance" (each when >= 0), "peakFreq",
/// "peakInt" (each when not 0), "start", "end".
void writeMarkerElement(const FileMarker& marker, XmlElement element);
/// Reads a "Marker" element into `marker`: ids 0 and not selected; colour, compare and range only
/// where their attributes are present; the peak fields reset, then read where present; last the
/// text through setText.
void readMarkerElement(FileMarker& marker, const XmlElement& element);
