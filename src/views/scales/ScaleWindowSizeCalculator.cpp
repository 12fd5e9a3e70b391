#include "views/scales/ScaleWindowSizeCalculator.h"

#include "Engine/settings/SkarnelOptions.h"
#include "views/scales/ScaleExtentRules.h"

ScaleWindowSizeCalculator::ScaleWindowSizeCalculator(ScaleAxisKind kind) : scalePainter(&valueMap, nullptr, true)
{
    scalePainter.axisKind = kind;
    ScaleWindowSizeCalculator::updateFromOptions();
}

ScaleWindowSizeCalculator::~ScaleWindowSizeCalculator() = default;

void ScaleWindowSizeCalculator::updateFromOptions()
{
    const Options::SkarnelOptions& options = Options::SkarnelOptions::getInstance();
    useVerticalScaleText = options.windowLayout.useVerticalScaleText;
    scalePainter.unitsOnly = options.windowLayout.hideScaleLabels;
    scalePainter.updateFont();
    labelFontHeight = scalePainter.fontHeight();
}

int ScaleWindowSizeCalculator::preferredExtent(bool force)
{
    return ScaleExtentRules::preferred(scalePainter, horizontal, force, useVerticalScaleText, labelFontHeight);
}

int ScaleWindowSizeCalculator::minimumExtent(bool force)
{
    return ScaleExtentRules::minimum(scalePainter, force, useVerticalScaleText, labelFontHeight);
}
