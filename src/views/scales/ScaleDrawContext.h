#pragma once
// The state of one scale drawing shared by the linear, time and logarithmic tick builders: the
// QPainter with the scale's pen and font, the label cache slot, the axis geometry, the label
// bound (labelLimit) and the caption and label drawing of each layout.
//
// Geometry: "along" is the position on the axis, "across" the other coordinate. Horizontal
// scales hang their ticks down from the base line at lineY; vertical scales have their base
// line at crossEnd and ticks pointing left.
//
// Threads: the drawing thread; lives for one drawing.

#include "views/scales/LabelTextCache.h"

#include <QFontMetrics>

class QPainter;
class ScalePainter;

enum class ScaleLayout
{
    Horizontal,
    VerticalRotated, ///< labels and caption turned to run along the axis
    VerticalUpright,
};

struct ScaleGeometry
{
    ScaleLayout layout = ScaleLayout::Horizontal;
    int pixelStart = 0;
    int pixelEnd = 0;
    /// Horizontal: the base line.
    int lineY = 0;
    /// Vertical: the inner edge, where the base line lies.
    int crossEnd = 0;
    /// Vertical: values grow from the top down.
    bool valuesDownward = false;
};

class ScaleDrawContext
{
public:
    ScaleDrawContext(ScalePainter& owner, QPainter& painter, const ScaleGeometry& geometry);

    /// Empties the owner's lines, drawn labels and major tick positions, adds the base line, sets the tick pen
    /// and the scale font and finds the font's label cache slot.
    void begin();
    /// Draws all collected lines in one call.
    void finish();

    bool isHorizontal() const { return m_geometry.layout == ScaleLayout::Horizontal; }
    bool isUpright() const { return m_geometry.layout != ScaleLayout::VerticalRotated; }
    const ScaleGeometry& geometry() const { return m_geometry; }

    /// Vertical axes: the position along the axis of an axis pixel (values upward count from the
    /// end). Horizontal axes: the pixel itself.
    int alongOf(int pixel) const;
    /// Adds a tick of `length` at `along`, starting `gap` away from the base line.
    void addTick(int along, int length, int gap);

    /// Horizontal: the caption at the right end. Rotated: the caption at the start of the axis.
    /// Upright: up to `uprightLines` caption lines right-aligned at crossEnd - uprightMargin.
    /// Sets labelLimit.
    void drawCaption(int uprightMargin, int uprightLines);

    LabelTextCache::Entry entry(const char* text);
    LabelTextCache::Entry entry(const QString& text);
    /// Draws a label upright, its baseline one font ascent below `top`.
    void drawUpright(const LabelText& label, int left, int top);
    /// Draws a label turned to run down the axis from (x, y), its baseline one font ascent from x.
    void drawRotated(const LabelText& label, int x, int y);
    /// Adds a tick label just drawn, of `value` in axis units, to the owner's drawn labels.
    void noteLabel(double value, const LabelText& label);

    double fontAscent() const { return m_ascent; }
    const QFontMetrics& fontMetrics() const { return m_metrics; }

    /// The pixel bound that labels must not reach (set by drawCaption).
    int labelLimit = 0;

private:
    ScalePainter& m_owner;
    QPainter& m_painter;
    ScaleGeometry m_geometry;
    QFontMetrics m_metrics;
    double m_ascent = 0.0;
    int m_fontIndex = -1;
};
