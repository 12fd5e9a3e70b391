#include "rhi/LineSinkWriter.h"

#include "rhi/LineSinkRhi.h"

#include <cmath>

namespace {
double nearest(double v)
{
    return std::round(v); // halves away from zero
}
} // namespace

LineSinkWriter::LineSinkWriter(LineSinkRhi* sink, bool clearFirst)
    : sink(sink)
{
    if (clearFirst)
        sink->clear();
}

void LineSinkWriter::add(unsigned int rectColor, double x0, double x1, double y0, double y1)
{
    sink->addRect(rectColor, float(x0), float(x1), float(y0), float(y1));
}

void LineSinkWriter::addVerticalLine(double x)
{
    const double c = nearest(x);
    const double sx = sink->ndcScaleX();
    add(color, nearest(c - halfWidth) * sx - 1.0, nearest(c + halfWidth) * sx - 1.0, 1.0, -1.0);
}

void LineSinkWriter::addHorizontalLine(double y)
{
    const double c = nearest(y);
    const double sy = sink->ndcScaleY();
    add(color, -1.0, 1.0, 1.0 - nearest(c - halfWidth) * sy, 1.0 - nearest(c + halfWidth) * sy);
}

void LineSinkWriter::addVerticalLineNdc(float xNdc, float widthPx)
{
    const double h = widthPx * sink->ndcScaleX() * 0.5;
    add(color, xNdc - h, xNdc + h, 1.0, -1.0);
}

void LineSinkWriter::addHorizontalLineNdc(float yNdc)
{
    const double h = sink->ndcScaleY() * halfWidth;
    add(color, -1.0, 1.0, yNdc - h, yNdc + h);
}

void LineSinkWriter::addPixelRow(int row)
{
    const double sy = sink->ndcScaleY();
    const double y0 = row * sy - 1.0;
    add(color, -1.0, 1.0, y0, y0 + sy);
}

void LineSinkWriter::addPixelColumn(int column)
{
    const double sx = sink->ndcScaleX();
    const double x0 = column * sx - 1.0;
    add(color, x0, x0 + sx, 1.0, -1.0);
}

void LineSinkWriter::addHorizontalSegment(float yPx, float x0Ndc, float x1Ndc, float widthPx)
{
    const double sy = sink->ndcScaleY();
    add(color, x0Ndc, x1Ndc, 1.0 - (yPx - widthPx / 2.0) * sy, 1.0 - (yPx + widthPx / 2.0) * sy);
}

void LineSinkWriter::addVerticalSegment(float xPx, float y0Ndc, float y1Ndc, float widthPx)
{
    const double sx = sink->ndcScaleX();
    add(color, (xPx - widthPx / 2.0) * sx - 1.0, (xPx + widthPx / 2.0) * sx - 1.0, y0Ndc, y1Ndc);
}

void LineSinkWriter::addVerticalPixelSegment(float xPx, float y0Px, float y1Px)
{
    const double sx = sink->ndcScaleX();
    const double sy = sink->ndcScaleY();
    add(color, (xPx - double(halfWidth)) * sx - 1.0, (xPx + double(halfWidth)) * sx - 1.0,
        1.0 - nearest(y0Px) * sy, 1.0 - nearest(y1Px) * sy);
}

void LineSinkWriter::addHorizontalPixelSegment(float yPx, float x0Px, float x1Px)
{
    const double sx = sink->ndcScaleX();
    const double sy = sink->ndcScaleY();
    add(color, nearest(x0Px) * sx - 1.0, nearest(x1Px) * sx - 1.0, 1.0 - (yPx - double(halfWidth)) * sy,
        1.0 - (yPx + double(halfWidth)) * sy);
}

void LineSinkWriter::addColumnBand(unsigned int bandColor, double x0Px, double x1Px)
{
    const double sx = sink->ndcScaleX();
    add(bandColor, nearest(x0Px) * sx - 1.0, nearest(x1Px) * sx - 1.0, 2.0, -2.0);
}

void LineSinkWriter::addVerticalBand(unsigned int bandColor, float x0Px, float x1Px)
{
    const double sx = sink->ndcScaleX();
    add(bandColor, x0Px * sx - 1.0, x1Px * sx - 1.0, 1.0, -1.0);
}

void LineSinkWriter::addHorizontalBand(unsigned int bandColor, float y0Px, float y1Px)
{
    const double sy = sink->ndcScaleY();
    add(bandColor, -1.0, 1.0, 1.0 - y0Px * sy, 1.0 - y1Px * sy);
}
