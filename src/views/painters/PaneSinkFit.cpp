#include "views/painters/PaneSinkFit.h"

#include "rhi/LineNormalSinkWithBreaks.h"
#include "rhi/RhiDrawableItem.h"

#include <algorithm>

namespace PaneSinkFit {

void fit(RhiDrawableItem& sink, int width, int height, double devicePixelRatio)
{
    sink.onResize(std::max(width, 1), std::max(height, 1), devicePixelRatio);
}

void fitLine(LineNormalSinkWithBreaks& line, bool frequencyVertical, int width, int height, double devicePixelRatio)
{
    line.setIsVertical(frequencyVertical);
    fit(line, width, height, devicePixelRatio);
}

} // namespace PaneSinkFit
