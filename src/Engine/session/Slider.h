#pragma once
// Slider: one note slider -- a harmonic series over a stretch of the time axis: the fundamental
// f0 with numOvertones overtone lines above it and numUndertones undertone lines below it, each
// with a label. A plain copyable value; the slider set (SliderData) owns a list of them.
//
// Line numbers: 0 is the fundamental; overtone n (n >= 1) is line n at (n+1)·f0; undertone n is
// line −n at f0/(n+1). overtoneLines[k] is line k; undertoneLines holds −1, −2, ... in order, or
// only the octave undertones (−1, −3, −7, ...) when drawOnlyUndertoneOctaves is in effect, so
// undertone lines are looked up by number (findLine), never by index.
//
// Line fields as the sliders use them: harmonic is the line number, active the selected flag,
// textHighlighted the matching flag, focused the focus flag, highlightStamp the play mark, shown
// the full-label flag, layoutValue the style word; textColour is the colour the line is drawn in
// (getTextColor), lineColour its label's background (getColor).
//
// Label format: six flags (LabelFlags) decide how lines are labelled; the set passes its own.
// labelOverrides overrides them pairwise: for flag k (in LabelFlags order) bit 2k says an override
// is present and bit 2k+1 holds its value. Pinning stores all six (ORed with 0x555).
//
// Limits: numOvertones and numUndertones lie in 0..maxLineCount whatever asks for more (files,
// drags, snapshots), so a slider never builds more than maxLineCount + 1 lines on either side.
//
// Units: frequencies in Hz; left/right are fractions 0..1 of the pane's time axis; begin/end are
// seconds (timeline mode) or slot units (screen mode); pixel values are pane pixels.
//
// dirty: the lines must be rebuilt (and the labels measured) before the next drawing; set by every
// change of f0, the limits or labelOverrides.
//
// Threads: main thread; the drawing passes run while the main thread is blocked.

#include "Engine/session/SliderHit.h"
#include "Engine/session/SliderSnapshotEntry.h"
#include "Engine/session/SliderTransform.h"
#include "Engine/settings/Line.h"

#include <QPoint>
#include <QRect>

#include <array>
#include <climits>
#include <cstdint>
#include <string_view>
#include <utility>
#include <vector>

class DeviceContext;
class FilterDrawContext;
class XmlElement;
struct NoteBarTransform;
struct Tone;

class Slider
{
public:
    /// Most overtone (or undertone) lines a slider has.
    static constexpr int maxLineCount = 32767;
    /// Indices of the handle rectangles (handleRect).
    enum Handle { OvertoneHandle = 0, UndertoneHandle = 1, RepositionBox = 2 };
    /// edgeDrag values.
    static constexpr int leftEdgeDrag = 4;
    static constexpr int rightEdgeDrag = 5;

    struct LabelFlags
    {
        bool makeLabels = true;
        bool showNoteName = true;
        bool showFrequency = false;
        bool hideMiddleLabels = false;
        bool showHarmonicNumber = true;
        bool drawOnlyUndertoneOctaves = false;
    };

    /// f0 220 Hz, no overtones or undertones, dirty. The first construction in the process also
    /// computes the slider metrics from the display scale.
    Slider();

    // ---- harmonic series (each makes the slider dirty) ----
    /// f0 = hz, or the frequency of the nearest note with snap (the user's note converter).
    void setFrequency(bool snap, float hz);
    /// hz (snapped when asked) is the frequency of overtone n: f0 = hz / (n+1).
    void setFundamentalFromOvertone(int n, bool snap, float hz);
    /// hz (snapped when asked) is the frequency of undertone n: f0 = (n+1) · hz.
    void setFundamentalFromUndertone(int n, bool snap, float hz);
    /// Clamped to 0..maxLineCount.
    void setNumOvertones(int n);
    void setNumUndertones(int n);
    void clearOvertones() { setNumOvertones(0); }
    void clearUndertones() { setNumUndertones(0); }
    /// numOvertones = the number of k >= 2 with k·f0 <= hz.
    void setNumOvertonesFromFrequency(float hz);
    /// numUndertones = the number of k >= 2 with f0/k >= hz.
    void setNumUndertonesFromFrequency(float hz);
    float topLineFrequency() const { return float(numOvertones + 1) * fundamental; }
    float bottomLineFrequency() const { return fundamental / float(numUndertones + 1); }
    /// The frequency of line `number` by the numbering rule (whether the line exists or not).
    float lineFrequency(int number) const;
    /// Turns the series around its outermost line as last built: without undertones the top
    /// overtone becomes the fundamental of a downward series (needs 2 overtones); with undertones
    /// the lowest undertone line becomes the fundamental of an upward series.
    void swapUndertoneWithFundamental();
    /// f0 without undertones, else the frequency of the lowest undertone line (sort key by pitch).
    float lowestFrequency() const;

    // ---- lines and selection ----
    /// The six flags with labelOverrides applied.
    LabelFlags applyOverrides(LabelFlags flags) const;
    /// Rebuilds both line lists for the flags (overrides applied), carrying the selected and
    /// matching state of lines whose numbers still exist; clears dirty.
    void rebuildLines(const LabelFlags& flags);
    Line* findLine(int number);
    const Line* findLine(int number) const;
    /// Sets the line's selected flag and keeps selectedLines (ascending, once) in step.
    void setLineSelected(Line& line, bool on);
    void clearLineSelection();
    /// Selects the lines named in a comma-separated list (atoi per piece; empty pieces skipped;
    /// numbers without a line ignored).
    void selectLineList(std::string_view text);
    void resetPlayMarks();
    void clearMatchingFlags();
    /// Appends (frequency, line) of every undertone line, then every overtone line, clearing each
    /// line's matching flag.
    void collectLineFrequencies(std::vector<std::pair<float, Line*>>& list);
    /// Appends the undertone lines, then the overtone lines, whose matching flag is set.
    void collectMatchingLines(std::vector<Line*>& list);
    /// 1 when the slider's centre lies in the left half of the pane, else 2.
    int side() const { return (left + right) / 2.0f < 0.5f ? 1 : 2; }
    /// A tone per selected line: key sliderIndex·1000 + number + 1000, extra side(), its frequency.
    void appendSelectedTones(int sliderIndex, std::vector<Tone>& tones) const;
    void pinLabelFormat(const LabelFlags& flags);
    void unpinLabelFormat();

    // ---- time and position ----
    /// Keeps the width and centres the slider on x.
    void moveCentreTo(float x);
    /// left = x; right moves by the same amount.
    void moveLeftTo(float x);
    void timesToPositions(const SliderTransform& transform);
    void positionsToTimes(const SliderTransform& transform);
    /// Moves the dragged edge (edgeDrag) to the position; passing the other edge exchanges them
    /// and the drag continues on the other edge. Times follow from the positions.
    void dragEdge(const SliderTransform& transform, float position);

    // ---- compact form ----
    void toSnapshotEntry(SliderSnapshotEntry& entry) const;
    /// A fresh slider with the entry's values, lines built with labels off, the listed lines that
    /// exist selected, dirty.
    void fromSnapshotEntry(const SliderSnapshotEntry& entry);

    // ---- XML: one "Note" (or "Slider") element ----
    /// Compact attributes when the loaded file's releaseVersion is above 2, else the legacy ones;
    /// counts clamped to 0..maxLineCount; then lines rebuilt with labels off and the line list
    /// selected; dirty.
    void readXML(const XmlElement& element);
    void writeXML(XmlElement element, bool omitEnd) const;

    // ---- geometry, hit testing and drawing (pane pixels; SliderDrawing.cpp, SliderHitTest.cpp) ----
    SliderHit hitTest(int index, const DeviceContext& dc, double timeFraction, QPoint point, int frequencyPixel,
                      int timePixel);
    /// The line nearest the frequency-axis pixel (code 0, with its distance).
    SliderHit nearestLine(int index, const DeviceContext& dc, int frequencyPixel);
    /// edgeDrag = 4 or 5 when the left or right edge is within the hit tolerance, else 0.
    void hitEdge(const DeviceContext& dc, int timePixel);
    /// Sizes of the widest full label (bold) and of a number-only label (normal font).
    void measureLabels(DeviceContext& dc, bool showNoteName, bool showFrequency);
    void computeLinePixels(DeviceContext& dc);
    void drawLabels(DeviceContext& dc);
    /// Handle rectangles and reposition box; limitPreview > 0 replaces the top (above f0) or the
    /// bottom frequency.
    void drawHandles(DeviceContext& dc, float limitPreview);
    void drawBottomHandleAndBox(DeviceContext& dc, float frequency);
    void drawNoteBars(FilterDrawContext& context, const NoteBarTransform& transform, bool highlighted) const;

    QRect& handleRect(int handle, int pane) { return handleRects[std::size_t(handle * 2 + pane)]; }
    const QRect& handleRect(int handle, int pane) const { return handleRects[std::size_t(handle * 2 + pane)]; }

    std::vector<Line> overtoneLines;
    std::vector<Line> undertoneLines;
    /// The lines before the last rebuild, lowest frequency first.
    std::vector<Line> previousLines;
    std::vector<int> auxLineNumbers;
    /// selectedLines as they were when the labels were last drawn.
    std::vector<int> drawnSelection;
    int drawnFocusLine = INT_MAX;
    int lastFocusLine = INT_MAX;
    /// Numbers of the selected lines, ascending, no duplicates.
    std::vector<int> selectedLines;
    float fundamental = 220.0f;
    int numOvertones = 0;
    int numUndertones = 0;
    float left = 0.0f;
    float right = 0.0f;
    float begin = 0.0f;
    float end = 0.0f;
    long long labelWidth = 0;
    long long labelHeight = 0;
    long long shortLabelWidth = 0;
    long long shortLabelHeight = 0;
    /// Per pane: overtone-limit handle (0-1), undertone-limit handle (2-3), reposition box (4-5).
    std::array<QRect, 6> handleRects{};
    /// Per pane the reposition box's extent along the time axis (first, last pixel).
    std::array<std::pair<int, int>, 2> boxExtent{};
    /// 0 none, 4 the left edge is being dragged, 5 the right edge.
    int edgeDrag = 0;
    /// Bits of the view's interaction states: bit 2 highlights the reposition box, bits 3 and 4
    /// are hover marks, bit 5 is cleared together with edgeDrag.
    std::uint32_t interactionFlags = 0;
    /// Per-slider label format; 0 follows the set.
    std::uint32_t labelOverrides = 0;
    bool selected = false;
    bool dirty = true;
    /// Switched on in the parameter table (copies there are edited; not stored in the document).
    bool enabled = true;
};
