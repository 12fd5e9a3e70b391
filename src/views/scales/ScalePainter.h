#pragma once
// The drawing state of one scale (axis): font and pens, the distances that shape ticks, labels
// and caption, the axis kind, the label flags and the objects that map values to pixels and
// format times. It measures how wide a vertical scale must be and is the one entry through which
// a scale draws itself into a QPainter (linear and time axes: buildLinearScale; logarithmic
// frequency axes: buildLogScale).
//
// Size unit u: 1, or the screen's device pixel ratio (CDPI::uiScaleFactor) when dpiScaled; every
// distance below is its multiple of u truncated, fixed at construction.
//
// Owners: the scale windows and their size calculators, the formant-path timeline, the
// colour-map editor's scale. `valueMap`, `timeFormatter`, `frequencyConverter` and
// `majorTickPositions` are not owned and must outlive the painter's drawings.
//
// Threads: the thread that draws (the main thread for the bitmap scales); usable for measuring
// once updateFont has run.

#include "views/scales/ScaleAxisKind.h"

#include <QFont>
#include <QLine>
#include <QPen>
#include <QString>

#include <vector>

class FrameNumberFormatter;
class LinLogConverter;
class QPainter;
struct ScaleValueMap;

class ScalePainter
{
public:
    /// For measuring and plain drawing: no time formatter, numeric labels, full caption, kind
    /// Frequency. Builds the caption tables when they do not exist yet.
    ScalePainter(ScaleValueMap* valueMap, LinLogConverter* frequencyConverter, bool dpiScaled);
    /// For scale panes: time labels through `timeFormatter` (the owner clears timeLabels for
    /// numeric scales).
    ScalePainter(ScaleValueMap* valueMap, LinLogConverter* frequencyConverter, FrameNumberFormatter* timeFormatter,
                 bool dpiScaled);
    ~ScalePainter();
    ScalePainter(const ScalePainter&) = delete;
    ScalePainter& operator=(const ScalePainter&) = delete;

    /// Font from the font table's "Scales" entry (point size × the device pixel ratio when
    /// dpiScaled), pen in the colour of "Scale Ticks", fontHeightPx from the new font. Call after
    /// construction and whenever the settings change. Needs a QGuiApplication.
    void updateFont();
    /// Height of `font` in pixels (not stored).
    int fontHeight() const;
    /// fontHeightPx × 1.5, rounded half away from zero.
    int oneAndHalfLineHeight() const;
    /// Width (pixels) a vertical scale with upright labels needs: the caption lines, the widest
    /// sample of axisKind, the major tick and a gap.
    int labelColumnWidth(bool unitsOnlyCaption) const;
    /// Base line of a horizontal scale in a pane `paneHeight` pixels high.
    int baseLineY(int paneHeight) const;

    // Drawing. Pixel arguments: pixelStart and pixelEnd are the first and last pixel along the
    // axis; paneHeight, crossStart and crossEnd the extent across it. Values in axis units
    // (seconds on time axes, Hz on frequency axes).
    /// A horizontal linear or time scale (after timeLabels).
    void drawHorizontal(QPainter& painter, int pixelStart, int pixelEnd, int paneHeight, double valueStart,
                        double valueEnd);
    /// A horizontal logarithmic frequency scale; returns baseLineY(paneHeight).
    int drawHorizontalLog(QPainter& painter, int pixelStart, int pixelEnd, int paneHeight, double valueStart,
                          double valueEnd);
    /// A vertical linear or time scale; valuesDownward: values grow from the top down (time
    /// axes); rotatedLabels: labels and caption turned to run along the axis.
    void drawVertical(QPainter& painter, int crossStart, int crossEnd, int pixelStart, int pixelEnd, double valueStart,
                      double valueEnd, bool valuesDownward, bool rotatedLabels);
    /// drawVertical with values growing upward.
    void drawVerticalUpward(QPainter& painter, int crossStart, int crossEnd, int pixelStart, int pixelEnd,
                            double valueStart, double valueEnd, bool rotatedLabels);
    /// A vertical logarithmic frequency scale (frequencies grow upward).
    void drawVerticalLog(QPainter& painter, int crossStart, int crossEnd, int pixelStart, int pixelEnd,
                         double valueStart, double valueEnd, bool rotatedLabels);

    /// The screen's size unit: the device pixel ratio when dpiScaled, else 1.
    double sizeUnit() const;

    ScaleValueMap* valueMap;
    FrameNumberFormatter* timeFormatter = nullptr;
    LinLogConverter* frequencyConverter;
    QFont font;
    /// In the colour of "Scale Ticks"; the scale windows draw their own marks with it.
    QPen pen;
    /// Lines of the drawing in progress, drawn with one call at its end.
    std::vector<QLine> tickLines;
    /// When set: emptied by each drawing and given the pixel of every major tick.
    std::vector<int>* majorTickPositions = nullptr;
    /// The axis caption of the last drawing, its lines joined by blanks (empty: none drawn).
    QString drawnCaption;
    /// A tick label of the last drawing: its value in axis units and its text.
    struct DrawnLabel
    {
        double value;
        QString text;
    };
    /// The tick labels of the last drawing, in the order they were placed (emptied by each drawing).
    std::vector<DrawnLabel> drawnLabels;
    bool dpiScaled;

    // Distances in pixels (multiples of the size unit u).
    int tickGap;          ///< 1u: between the base line and each tick
    int captionGap;       ///< 2u: rotated caption offset, upright label to tick, caption margin
    int minorTickLength;  ///< 1u
    int middleTickLength; ///< 2u
    int majorTickLength;  ///< 3u; also the offset of labels from the base line
    int shortTickLength;  ///< 2u: logarithmic axes, a major tick whose label is left out
    int labelSpacing;     ///< 3u: room kept between the last label and the caption
    int labelExtentGap;   ///< 4u: added to the widest label to give the room of one label
    int logLabelGap;      ///< 1u: vertical logarithmic axes, room between two labels
    int captionBand;      ///< 3u: horizontal scales, band under the caption

    /// Labels are times with base-60 steps.
    bool timeLabels = false;
    /// The caption is the unit only ("Hz").
    bool unitsOnly = false;
    /// Height of `font` in pixels, stored by updateFont.
    int fontHeightPx = 0;
    ScaleAxisKind axisKind = ScaleAxisKind::Frequency;

private:
    void computeDistances();
};

/// 7 × the screen's device pixel ratio, truncated, whatever dpiScaled says (the height a
/// horizontal scale adds to its font height).
int sevenUnits();
