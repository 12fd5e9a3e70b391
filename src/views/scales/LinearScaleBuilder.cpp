#include "views/scales/LinearScaleBuilder.h"

#include "Engine/settings/NoteMath.h"
#include "core/FrameNumberFormatter.h"
#include "views/scales/ScaleCaptionTables.h"
#include "views/scales/ScaleLabelText.h"
#include "views/scales/ScalePainter.h"
#include "views/scales/ScaleTickSteps.h"
#include "views/scales/ScaleValueMap.h"

#include <algorithm>
#include <cmath>

namespace LinearScaleBuilderDetail {

// Passes of measuring the widest label and computing the steps; each pass may only raise the
// decimals, so a few suffice.
constexpr int maxStepPasses = 4;

class Builder
{
public:
    Builder(ScalePainter& owner, QPainter& painter, const ScaleGeometry& geometry)
        : m_owner(owner), m_context(owner, painter, geometry), m_time(owner.timeLabels && owner.timeFormatter)
    {
    }

    void run(double start, double end);

private:
    void formatLabel(double value, int decimals)
    {
        if (m_time)
            m_owner.timeFormatter->formatToBuffer(m_buffer, scaleLabelBufferSize, decimals, false, value);
        else
            formatScaleNumber(m_buffer, scaleLabelBufferSize, value, decimals);
    }
    int labelExtent(double start, double end, int decimals);
    ScaleTickSteps chooseSteps(double start, double end);
    /// Places the label of a major tick; true when it was drawn.
    bool placeLabel(int along, double value);
    void walk(const ScaleTickSteps& steps, double end);

    ScalePainter& m_owner;
    ScaleDrawContext m_context;
    bool m_time;
    int m_decimals = 0;
    char m_buffer[scaleLabelBufferSize] = {};
};

int Builder::labelExtent(double start, double end, int decimals)
{
    formatLabel(widestLabelSample(start, end), decimals);
    const auto label = m_context.entry(replaceDigitsByZero(QString::fromUtf8(m_buffer)));
    const int size = m_context.isUpright() && !m_context.isHorizontal() ? label->height : label->width;
    return size + m_owner.labelExtentGap;
}

ScaleTickSteps Builder::chooseSteps(double start, double end)
{
    ScaleTickSteps steps;
    if (m_time) {
        steps.setRange(start / 60.0, end / 60.0);
        steps.setDecimalsForStep(end - start);
    } else {
        steps.setRange(start, end);
    }
    const ScaleGeometry& g = m_context.geometry();
    const double pixelLength = g.pixelEnd - g.pixelStart;
    for (int pass = 0; pass < maxStepPasses; ++pass) {
        const int extent = labelExtent(start, end, steps.decimals);
        const bool done = m_time ? steps.computeTimeSteps(extent, pixelLength)
                                 : steps.computeLinearSteps(extent, pixelLength);
        if (done)
            break;
    }
    return steps;
}

bool Builder::placeLabel(int along, double value)
{
    formatLabel(value, m_decimals);
    const auto label = m_context.entry(m_buffer);
    const ScaleGeometry& g = m_context.geometry();
    const int limit = m_context.labelLimit;
    switch (g.layout) {
    case ScaleLayout::Horizontal: {
        const int x = along - label->width / 2;
        if (x < 0 || x + label->width + m_owner.labelSpacing >= limit)
            return false;
        m_context.drawUpright(*label, x, g.lineY + m_owner.majorTickLength);
        break;
    }
    case ScaleLayout::VerticalRotated: {
        const int y = along - label->width / 2;
        if (y <= limit)
            return false;
        m_context.drawRotated(*label, g.crossEnd - m_owner.majorTickLength, y);
        break;
    }
    case ScaleLayout::VerticalUpright: {
        // Centred on its tick, but never past the axis' far end: the label of a tick on the last
        // pixel row (the waveform's -1.0) would otherwise be cut by the pane's edge.
        const int top = std::min(along - label->height / 2, g.pixelEnd - label->height);
        if (top <= limit)
            return false;
        const int left = g.crossEnd - m_owner.tickGap - m_owner.majorTickLength - label->width - m_owner.captionGap;
        m_context.drawUpright(*label, left, top);
        break;
    }
    }
    m_context.noteLabel(value, *label);
    return true;
}

void Builder::walk(const ScaleTickSteps& steps, double end)
{
    // No usable step (see ScaleTickSteps) or a non-finite end: no tick lies in the range.
    if (!(steps.minorStep > 0.0) || !std::isfinite(steps.minorStep) || !(end >= steps.firstTick))
        return;
    const ScaleValueMap& map = *m_owner.valueMap;
    int counter = steps.phase;
    for (long i = 0;; ++i) {
        const double value = steps.firstTick + static_cast<double>(i) * steps.minorStep;
        const int pixel = NoteMath::roundToInt((value - map.centreValue) * map.pixelsPerValue + map.centrePixel);
        const int along = m_context.alongOf(pixel);
        int length;
        if (counter == steps.midTickEvery) {
            length = m_owner.middleTickLength;
            ++counter;
        } else if (counter == steps.minorPerMajor) {
            if (m_owner.majorTickPositions)
                m_owner.majorTickPositions->push_back(pixel);
            length = placeLabel(along, value) ? m_owner.majorTickLength : m_owner.middleTickLength;
            counter = 1;
        } else {
            length = m_owner.minorTickLength;
            ++counter;
        }
        m_context.addTick(along, length, m_owner.tickGap);
        if (value > end)
            break;
    }
}

void Builder::run(double start, double end)
{
    if (end - start == 0.0)
        return;
    m_context.begin();
    const ScaleTickSteps steps = chooseSteps(start, end);
    if (m_time)
        m_owner.axisKind = static_cast<ScaleAxisKind>(m_owner.timeFormatter->getUnit());
    const ScaleGeometry& g = m_context.geometry();
    if (g.layout == ScaleLayout::VerticalUpright) {
        const int margin = g.valuesDownward ? m_owner.majorTickLength : m_owner.middleTickLength + m_owner.captionGap;
        m_context.drawCaption(margin, g.valuesDownward ? 2 : 3);
    } else {
        m_context.drawCaption(0, 0);
    }
    m_decimals = steps.decimals;
    if (m_owner.valueMap)
        walk(steps, end);
    m_context.finish();
}

} // namespace LinearScaleBuilderDetail

void buildLinearScale(ScalePainter& owner, QPainter& painter, const ScaleGeometry& geometry, double valueStart,
                      double valueEnd)
{
    LinearScaleBuilderDetail::Builder(owner, painter, geometry).run(valueStart, valueEnd);
}
