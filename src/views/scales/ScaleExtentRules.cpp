#include "views/scales/ScaleExtentRules.h"

#include "Engine/settings/NoteMath.h"
#include "Engine/settings/SkarnelOptions.h"
#include "views/scales/ScalePainter.h"

namespace ScaleExtentRules {

namespace {

int labelColumn(const ScalePainter& painter)
{
    return painter.labelColumnWidth(Options::SkarnelOptions::getInstance().windowLayout.hideScaleLabels);
}

} // namespace

int preferred(const ScalePainter& painter, bool horizontal, bool force, bool verticalText, int fontHeight)
{
    if (horizontal || force || verticalText)
        return fontHeight + sevenUnits();
    return labelColumn(painter);
}

int minimum(const ScalePainter& painter, bool force, bool verticalText, int fontHeight)
{
    if (force || verticalText)
        return NoteMath::roundToInt(1.5 * fontHeight);
    return labelColumn(painter);
}

} // namespace ScaleExtentRules
