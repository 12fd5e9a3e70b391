#include "Engine/session/ViewRange.h"

#include "Engine/settings/NoteMath.h"

#include <algorithm>

namespace ViewRangeDetail {

// Logical 12 and 2 pixels at a UI scale of 1, until the pane layouter sets the scaled values.
int margin = 12;
int gap = 2;

} // namespace ViewRangeDetail

void ViewRange::set(FrameRange newRange, int newExtent)
{
    range = newRange;
    extent = newExtent;
    level = nothingPending;
}

bool ViewRange::setRange(FrameRange newRange)
{
    if (newRange == range)
        return false;
    invalidate(1);
    range = newRange;
    return true;
}

void ViewRange::setWidth(int pixels)
{
    width = pixels;
    level = 0;
}

void ViewRange::setExtent(int pixels, bool reserve, bool aligned)
{
    int e = std::min(width, pixels);
    if (reserve)
        e -= ViewRangeDetail::margin + ViewRangeDetail::gap;
    if (e == extent && reserve == reserveMargins && aligned == alignedToColumns)
        return;
    level = 0;
    extent = e;
    reserveMargins = reserve;
    alignedToColumns = aligned;
}

int ViewRange::pixelToFrame(int pixel) const
{
    const int frame = NoteMath::roundToInt((pixel - centrePixel) * framesPerPixel + centreFrame);
    return frame > 0 ? frame : 0;
}

void ViewRange::setScaleMargins(int margin, int gap)
{
    ViewRangeDetail::margin = margin;
    ViewRangeDetail::gap = gap;
}

int ViewRange::scaleLabelMargin()
{
    return ViewRangeDetail::margin;
}

int ViewRange::scaleGap()
{
    return ViewRangeDetail::gap;
}
