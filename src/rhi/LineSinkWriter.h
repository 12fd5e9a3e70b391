#pragma once
// LineSinkWriter: adds horizontal and vertical lines, segments and bands to a LineSinkRhi at pixel
// positions, with a current colour and half width (pixels). Pixel x counts from the left edge and
// pixel y from the top unless an operation says otherwise; nearest(v) rounds halves away from zero.
//
// A line at pixel c with half width h covers nearest(c - h) to nearest(c + h): with h = 0.5,
// addVerticalLine(10.4) covers pixel column 10 (edges 10 and 11) and addVerticalLine(-3.5)
// the edges -5 and -4.
//
// Threads: the sink's (render thread).
#include <cstdint>

class LineSinkRhi;

class LineSinkWriter
{
public:
    /// Binds the writer (colour 0, half width 0.5); clears the sink when clearFirst.
    LineSinkWriter(LineSinkRhi* sink, bool clearFirst);
    ~LineSinkWriter() = default;

    void addVerticalLine(double x);
    void addHorizontalLine(double y);
    void addVerticalLineNdc(float xNdc, float widthPx);
    void addHorizontalLineNdc(float yNdc);
    /// One pixel row, rows counted from the bottom edge.
    void addPixelRow(int row);
    void addPixelColumn(int column);
    void addHorizontalSegment(float yPx, float x0Ndc, float x1Ndc, float widthPx);
    void addVerticalSegment(float xPx, float y0Ndc, float y1Ndc, float widthPx);
    void addVerticalPixelSegment(float xPx, float y0Px, float y1Px);
    void addHorizontalPixelSegment(float yPx, float x0Px, float x1Px);
    /// A band across more than the full height (y from 2 to -2).
    void addColumnBand(unsigned int color, double x0Px, double x1Px);
    void addVerticalBand(unsigned int color, float x0Px, float x1Px);
    void addHorizontalBand(unsigned int color, float y0Px, float y1Px);

    LineSinkRhi* sink;
    /// Colour-table value used by the operations that take no colour.
    std::uint32_t color = 0;
    /// Half the line width, in pixels.
    float halfWidth = 0.5f;

private:
    void add(unsigned int rectColor, double x0, double x1, double y0, double y1);
};
