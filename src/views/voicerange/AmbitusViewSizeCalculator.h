#pragma once
// AmbitusViewSizeCalculator: the font and glyph metrics of the voice-range chart. From the layout
// options staveDistance and maxStaffWidth (logical pixels, times the device pixel ratio) and the
// frequency axis the chart follows it computes the pixel size of the music font, a horizontal
// squeeze factor for the glyphs, the widths of the glyph groups and the pane's preferred extent.
// The label atlas reads the same metrics to render the note sprites at the chart's size.
//
// The music font is the application font of family "Fughetta" (built from Noto Music at build
// time, see scripts/make-music-font.py); the glyph strings below use its private-use code points.
//
// Widths are device pixels; "scaled" widths are advances times glyphScale, rounded half away
// from zero. All integer metrics start at 0 and keep their values when a layout gives font size 0.
//
// Threads: main thread only (uses QFontMetrics).

#include "views/voicerange/AmbitusViewBase.h"

#include <QFont>
#include <QString>

namespace Options {
class WindowLayout;
}

class LinLogConverter;

class AmbitusViewSizeCalculator : public AmbitusViewBase
{
public:
    static constexpr const char* fontFamily = "Fughetta";

    /// The glyph strings of the chart (private-use code points of the music font).
    static const QString& noteGlyph();          // note head
    static const QString& sharpNoteGlyphs();    // sharp and note head
    static const QString& flatNoteGlyphs();     // flat and note head
    static const QString& clefSharpNoteGlyphs();// treble clef, sharp, note head
    static const QString& sharpGlyph();
    static const QString& flatGlyph();
    static const QString& trebleClefGlyph();
    static const QString& bassClefGlyph();
    static const QString& octaveUpGlyph();
    static const QString& octaveDownGlyph();
    static const QString& dotSpaceGlyphs();

    /// Frequency (Hz) of the staff line of a natural note (the converter's note index, A4 = 57),
    /// from the user's frequency converter's A4.
    static double staffFrequency(int noteIndex);

    /// Follows `converter` (not owned; may be null: a horizontal axis).
    explicit AmbitusViewSizeCalculator(LinLogConverter* converter);

    /// With a vertical axis trunc(maxStaffWidth × ratio) without computing metrics; otherwise
    /// 50 × trunc(staveDistance × ratio), or 0 when the font size comes out 0.
    int preferredExtent() override;
    /// The same for the staff options of `options` (a splitter drag's trial, a size snapshot)
    /// instead of the live ones.
    int preferredExtent(const Options::WindowLayout& options);
    /// layout with the current options and device pixel ratio.
    void update(int* result);
    /// Computes the metrics for a diatonic step distance and a width limit (device pixels); false
    /// (fields unchanged, valid false) when the font size comes out 0. `result` (optional) gets
    /// the staff width with a vertical axis, else 50 × stepDistance.
    bool layout(int* result, int stepDistance, int widthLimit);
    /// noteAdvance × glyphScale truncated with a vertical axis, else 0.
    int noteHeadWidth() const;
    /// The same for the sharp-and-note (true) or flat-and-note (false) advance.
    int accidentalNoteWidth(bool sharp) const;

    bool isVertical() const;
    LinLogConverter* getConverter() const { return converter; }

    static int extentToStepDistance(int extent);
    static int stepDistanceToExtent(int stepDistance);

    LinLogConverter* converter; // not owned
    double glyphScale = 1.0;
    int ascent = 0;
    int noteWidth = 0;
    int sharpNoteWidth = 0;
    int flatNoteWidth = 0;
    int noteAdvance = 0;
    int sharpNoteAdvance = 0;
    int flatNoteAdvance = 0;
    int halfNoteWidth = 0;
    int clefAdvance = 0;
    int clefWidth = 0;
    bool valid = false;
    QFont staffFont;
    QFont smallStaffFont;

private:
    static void readOptions(const Options::WindowLayout& options, int* stepDistance, int* widthLimit);
};
