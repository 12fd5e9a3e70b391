#pragma once
// DeviceContextQt: the drawing context of the bitmap panes and the frequency views' overlays,
// over a QPainter. It maps (position, frequency) to pixels as DeviceContext does and draws lines,
// marker boxes and labels; segments at a frequency and boundary lines go to an optional GPU line
// sink (the painter then only receives the labels).
//
// Labels flow like words of a text (drawText): each takes its box's width from the current x, a
// label that does not fit in the rest of the width starts a new line, and the dirty rectangle
// grows by every filled box. A label's text stays on one line inside its box, elided when the box
// is shorter than the text.
//
// Colours: 0x00BBGGRR (red in the low byte), drawn opaque. Pen styles: 0x80000000 dotted, 0 solid.
// Pixel metrics are logical values × the UI scale (CDPI), rounded.
//
// Threads: the thread that paints the pane (main thread for bitmap panes); not locked. The
// painter, the converter and the line sink are not owned and must outlive their use.

#include "Engine/analysis/DeviceContext.h"

#include <QFont>
#include <QPen>
#include <QRect>

class LineSinkWriter;
class QPainter;

class DeviceContextQt : public DeviceContext
{
public:
    /// Pen style word of a dotted line.
    static constexpr std::uint32_t dottedStyle = 0x80000000u;

    /// Over the frequency axis and the owning pane's data (neither owned): fonts from the font
    /// table, a dotted black pen of width 1, an empty text flow.
    DeviceContextQt(LinLogConverter* converter, void* paneData);
    ~DeviceContextQt() override;

    /// The painter of the current paint (not owned; null between paints).
    void setPainter(QPainter* p) { painter = p; }
    QPainter* getPainter() const { return painter; }
    /// The GPU line sink segments go to (not owned; null: none).
    void setLineSink(LineSinkWriter* sink) { lineSink = sink; }
    void* getPaneData() const { return paneData; }

    /// Sets a pen to the colour (opaque) with square caps and bevel joins and the width: style
    /// 0x80000000 dotted, 0 solid; any other style leaves the pen unchanged.
    static void setPenColour(QPen* pen, std::uint32_t colour, int width, std::uint32_t style);
    /// Both fonts again from font-table entry 0; the second with weight 700.
    void updateFonts();
    /// The rectangle's outline with the context's pen, clipped to it; on a device with a pixel
    /// ratio of exactly 1 the rectangle loses a pixel at the right and bottom first.
    void drawFrame(QPainter* p, const QRect& rect);

    void drawLines(std::uint32_t style, std::uint32_t colour, float position) override;
    int toPixelFrequency(std::uint32_t style, std::uint32_t colour, float start, float length,
                         float frequency) override;
    /// A square of half-size round(8 × scale) around the point moved by `offset`.
    QRect toPixelRect(int offset, int style, std::uint32_t fill, std::uint32_t frame, float position,
                      float frequency) override;
    QRect markerRect(int offset, int side, float position, float frequency) override;
    QSize textSize(const char* text, int length, int font) override;
    QSize textHeight(const QString& text, int font) override;
    void resetTextFlow() override;
    /// Places the label in the text flow (see the class comment) and draws it; answers the new x
    /// with a vertical frequency axis, else the new y.
    int drawText(const QRect& box, int* outPos, const QString& text, std::uint32_t colour, bool frame, bool fill,
                 bool bold) override;
    QPoint lastLabelOrigin() const override { return lastOrigin; }
    void resetClip() override;

    /// The union of the filled label boxes since resetTextFlow.
    const QRect& dirtyRect() const { return dirty; }
    int flowX() const { return flowXPos; }
    int flowY() const { return flowYPos; }

private:
    static QRect square(const QPoint& centre, int halfSize);
    /// The text elided to `extent` pixels in the painter's font; the whole text when not even
    /// the ellipsis fits (the box clips it).
    QString fittedLabel(const QString& text, int extent) const;

    QPainter* painter = nullptr;     // not owned
    QFont normalFont;
    QFont boldFont;
    LineSinkWriter* lineSink = nullptr; // not owned
    QPen pen;
    void* paneData;                  // not owned
    int flowXPos = 0;
    int flowLineHeight = 0;
    int flowYPos = 0;
    QRect dirty;
    QPoint lastOrigin;
};
