#pragma once
// DeviceContext: the drawing context of one analysis pane. It maps a point given as a position
// across the time axis (a fraction 0..1 of the pane) and a frequency (Hz) to pixels through the
// pane's frequency-axis converter, and offers the drawing operations that model code (the note
// sliders) uses without knowing how the pane renders. The views implement the operations over a
// QPainter or their GPU sinks; the base class only maps and draws nothing.
//
// Orientation: with frequencyVertical the frequency axis runs upward (higher frequencies have
// smaller y) and the time axis is horizontal; otherwise the frequency axis runs to the right and
// the time axis downward, or upward when `inverted` is set.
//
// Pixels: ints, rounded half away from zero; rectangles are QRects (inclusive right and bottom).
// Colours are packed 32-bit values, red in the low byte.
//
// Threads: a context belongs to the pane that owns it and is used on the thread that draws that
// pane; it is not locked. The converter is not owned and must outlive the context.

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

class FilterControlLayout;
class LinLogConverter;

class DeviceContext
{
public:
    /// Orientation from the converter: a converter counted from its end is a vertical axis.
    explicit DeviceContext(LinLogConverter* converter = nullptr);
    virtual ~DeviceContext();

    DeviceContext(const DeviceContext&) = default;
    DeviceContext& operator=(const DeviceContext&) = default;

    /// The point of (position, frequency):
    ///   frequencyVertical: x = round(width · position),
    ///                      y = pixelLength − 1 − round(pixel of frequency) + pixelOrigin;
    ///   otherwise:         x = round(pixel of frequency),
    ///                      y = round(height · (1 − position)) when inverted, else round(height · position).
    QPoint toPixel(float position, float frequency) const;
    /// The point of toPixel moved by `size` toward higher frequencies (y − size with a vertical
    /// frequency axis, x + size otherwise), surrounded by a square of half-size `halfSize`.
    void rectAround(int size, QRect* out, int halfSize, float position, float frequency) const;
    /// Line thickness: w = width rounded, at least 1; lineBefore = (w + w mod 2 − 1) / 2,
    /// lineAfter = w / 2 + 1 (integer division).
    void setLineWidth(double width);
    /// The pixel of a position along the time axis (the time coordinate of toPixel).
    int timePixel(float position) const;
    /// The position (fraction of the time axis) of a pixel along the time axis.
    double timePosition(double pixel) const;
    /// Extent of the pane along the time axis: width with a vertical frequency axis, else height.
    int timeAxisExtent() const { return frequencyVertical ? width : height; }
    /// Starts a new label pass (the name the note-slider code uses for resetTextFlow).
    void resetLabelLayout() { resetTextFlow(); }

    // ---- operations the panes implement; the base draws nothing ----
    /// A boundary line across the pane at a time position, in the given style word and colour.
    virtual void drawLines(std::uint32_t style, std::uint32_t colour, float position);
    /// The segment from (start, frequency) to (start + length, frequency), in the colour,
    /// thickened by lineBefore/lineAfter, added to the pane's line sink when it has one. Answers
    /// the coordinate of the frequency along the frequency axis.
    virtual int toPixelFrequency(std::uint32_t style, std::uint32_t colour, float start, float length,
                                 float frequency);
    /// The coordinate of the frequency along the frequency axis.
    virtual int frequencyToPixel(float frequency);
    /// A box drawn at the point moved by `offset` toward higher frequencies; style, fill and frame
    /// colour are the caller's wishes. The base answers a 3 × 3 rectangle around the point.
    virtual QRect toPixelRect(int offset, int style, std::uint32_t fill, std::uint32_t frame, float position,
                              float frequency);
    /// A handle rectangle at the point moved by `offset` toward higher frequencies; `side` 0 is a
    /// top handle, 1 a bottom handle. The base answers an empty rectangle.
    virtual QRect markerRect(int offset, int side, float position, float frequency);
    /// Advance width and height of `length` bytes of UTF-8 text in font 0 (normal) or 1 (bold).
    virtual QSize textSize(const char* text, int length, int font);
    /// Bounding box of the text in that font; the width is the extent along the writing direction.
    virtual QSize textHeight(const QString& text, int font);
    /// Empties the line sink attached to the context.
    virtual void clearSink();
    /// Starts a new text flow (label pass).
    virtual void resetTextFlow();
    /// Renders a label into the context's label image: `box` gives its size (and place on the
    /// pane), `colour` its background, `frame` a highlight frame, `fill` a filled background,
    /// `bold` the bold font. Stores where it was placed in `outPos` and answers it.
    virtual int drawText(const QRect& box, int* outPos, const QString& text, std::uint32_t colour, bool frame,
                         bool fill, bool bold);
    /// Top-left corner of the label the last drawText rendered, in the label image. A flow that
    /// wraps places labels in rows, so the position drawText answers alone does not find it. The
    /// base renders no image and answers (0, 0).
    virtual QPoint lastLabelOrigin() const;
    /// Switches clipping off.
    virtual void resetClip();

    LinLogConverter* converter = nullptr; ///< frequency axis, not owned
    int width = 0;                        ///< pixels
    int height = 0;                       ///< pixels
    bool frequencyVertical = false;
    bool inverted = false;
    /// Which of the two frequency panes of a view this is (0 or 1).
    int paneIndex = 0;
    int lineBefore = 1;
    int lineAfter = 0;
    /// Where the frequency-filter controls of this pane lie (FrequencyFilterMetrics::layout);
    /// not owned, null while the pane has none: filter handles then show only their edges.
    const FilterControlLayout* filterLayout = nullptr;

private:
    double frequencyPixel(float frequency) const;
};
