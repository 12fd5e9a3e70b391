#include "views/scales/LogScaleBuilder.h"

#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/NoteMath.h"
#include "views/scales/ScaleLabelText.h"
#include "views/scales/ScalePainter.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <optional>

namespace LogScaleBuilderDetail {

class Builder
{
public:
    Builder(ScalePainter& owner, QPainter& painter, const ScaleGeometry& geometry)
        : m_owner(owner), m_context(owner, painter, geometry)
    {
    }

    void run(double start, double end);

private:
    int pixelOf(double f) const
    {
        return NoteMath::roundToInt(m_owner.frequencyConverter->frequencyToPixel(f));
    }
    void drawDecade(double from, double to, double unit, bool continuing);
    /// Decides and draws the label of frequency f at `along`; true when drawn.
    bool placeLabel(int along, int f, bool firstOfDecade);
    bool overlapsLowerDecades(int a0, int a1, int gap) const;

    ScalePainter& m_owner;
    ScaleDrawContext m_context;
    int m_minSpacing = 1;
    /// Shared by all decades of one drawing.
    int m_bound = 0;
    // Extent along the axis of the labels drawn by the decades before the current one, and of
    // those drawn by the current one.
    std::optional<std::pair<int, int>> m_lowerLabels;
    std::optional<std::pair<int, int>> m_decadeLabels;
};

bool Builder::overlapsLowerDecades(int a0, int a1, int gap) const
{
    if (!m_lowerLabels)
        return false;
    if (m_context.isHorizontal()) // lower frequencies lie to the left
        return a0 - gap <= m_lowerLabels->second;
    return a1 + gap >= m_lowerLabels->first; // lower frequencies lie further down
}

bool Builder::placeLabel(int along, int f, bool firstOfDecade)
{
    char buffer[scaleLabelBufferSize];
    std::snprintf(buffer, sizeof buffer, "%d", f);
    const auto label = m_context.entry(buffer);
    const int w = label->width;
    const int h = label->height;
    const ScaleGeometry& g = m_context.geometry();
    const int limit = m_context.labelLimit;

    int a0 = 0; // extent along the axis
    int a1 = 0;
    int gap = 0;
    bool reachesCaption = false;
    bool overlaps = false;
    int newBound = 0;
    int left = 0;
    int top = 0;
    switch (g.layout) {
    case ScaleLayout::Horizontal:
        left = along - w / 2;
        top = g.lineY + m_owner.majorTickLength;
        a0 = left;
        a1 = left + w;
        gap = m_owner.labelSpacing;
        reachesCaption = limit != 0 && left + w >= limit;
        overlaps = left + w >= m_bound;
        newBound = left - m_owner.labelSpacing;
        break;
    case ScaleLayout::VerticalRotated:
        left = g.crossEnd - m_owner.majorTickLength;
        top = along - w / 2;
        a0 = top;
        a1 = top + w;
        gap = m_owner.labelSpacing;
        reachesCaption = limit != 0 && top - w <= limit;
        // The bound holds the far end of the label above (which may be longer than this one).
        overlaps = top <= m_bound;
        newBound = top + w + m_owner.labelSpacing;
        break;
    case ScaleLayout::VerticalUpright:
        left = g.crossEnd - m_owner.majorTickLength - w - m_owner.captionGap;
        top = along - h / 2;
        a0 = top;
        a1 = top + h;
        gap = m_owner.logLabelGap;
        reachesCaption = limit != 0 && top <= limit;
        overlaps = top <= m_bound;
        newBound = top + h + m_owner.logLabelGap;
        break;
    }

    if (reachesCaption) {
        m_bound = newBound;
        return false;
    }
    // A decade starts afresh against its own labels, but never draws over a lower decade's.
    if ((!firstOfDecade && overlaps) || overlapsLowerDecades(a0, a1, gap))
        return false;
    m_bound = newBound;
    if (g.layout == ScaleLayout::VerticalRotated)
        m_context.drawRotated(*label, left, top);
    else
        m_context.drawUpright(*label, left, top);
    m_context.noteLabel(f, *label);
    if (m_decadeLabels)
        m_decadeLabels = std::make_pair(std::min(m_decadeLabels->first, a0), std::max(m_decadeLabels->second, a1));
    else
        m_decadeLabels = std::make_pair(a0, a1);
    return true;
}

void Builder::drawDecade(double from, double to, double unit, bool continuing)
{
    const int span = std::abs(pixelOf(to) - pixelOf(from));
    const int labelsFit = span / m_minSpacing;
    double step = unit;
    for (double s = unit; (to - from) / s < labelsFit; s /= 10.0)
        step = s;
    const int stepHz = std::max(1, NoteMath::roundToInt(step));
    const double lastValue = std::floor(to / step) * step;
    const double firstValue = std::ceil(from / step) * step;
    if (!(lastValue < INT_MAX && firstValue > INT_MIN))
        return;
    const int last = static_cast<int>(lastValue);
    const int first = static_cast<int>(firstValue) + (continuing ? stepHz : 0);

    m_decadeLabels.reset();
    bool firstOfWalk = true;
    for (long f = last; f >= first; f -= stepHz) {
        const int p = pixelOf(static_cast<double>(f));
        if (m_owner.majorTickPositions)
            m_owner.majorTickPositions->push_back(p);
        const int along = m_context.isHorizontal() ? m_context.geometry().pixelStart + p : m_context.alongOf(p);
        const bool drawn = placeLabel(along, static_cast<int>(f), firstOfWalk);
        firstOfWalk = false;
        const int length = drawn ? m_owner.majorTickLength : m_owner.shortTickLength;
        m_context.addTick(along, length, m_context.isHorizontal() ? m_owner.tickGap : 0);
    }
    if (m_decadeLabels) {
        if (m_lowerLabels)
            m_lowerLabels = std::make_pair(std::min(m_lowerLabels->first, m_decadeLabels->first),
                                           std::max(m_lowerLabels->second, m_decadeLabels->second));
        else
            m_lowerLabels = m_decadeLabels;
    }
}

void Builder::run(double start, double end)
{
    m_context.begin();
    const ScaleGeometry& g = m_context.geometry();
    if (g.layout == ScaleLayout::VerticalUpright)
        m_context.drawCaption(m_owner.middleTickLength + m_owner.captionGap, 3);
    else
        m_context.drawCaption(0, 0);

    // At 0 Hz or below there is no lowest decade to start from (the walk up would never end);
    // tick frequencies are whole hertz in an int.
    const bool usable = m_owner.frequencyConverter && start > 0.0 && std::isfinite(start) && std::isfinite(end)
                        && end < static_cast<double>(INT_MAX);
    if (usable) {
        char buffer[scaleLabelBufferSize];
        formatScaleNumber(buffer, sizeof buffer, end, 0);
        const auto endLabel = m_context.entry(buffer);
        m_minSpacing = std::max(1, 2 * m_context.fontMetrics().horizontalAdvance(endLabel->text));

        const double lo = std::pow(10.0, std::floor(std::log10(start)));
        const double hi = std::pow(10.0, std::floor(std::log10(end)));
        if (lo == hi) {
            drawDecade(start, end, lo, false);
        } else if (start < end) {
            double k = std::floor(std::log10(start));
            double upper = std::min(std::pow(10.0, k + 1.0), end);
            drawDecade(start, upper, std::pow(10.0, k), false);
            while (upper < end) {
                k += 1.0;
                const double lower = upper;
                upper = std::min(std::pow(10.0, k + 1.0), end);
                drawDecade(lower, upper, std::pow(10.0, k), true);
            }
        }
    }
    m_context.finish();
}

} // namespace LogScaleBuilderDetail

void buildLogScale(ScalePainter& owner, QPainter& painter, const ScaleGeometry& geometry, double start, double end)
{
    LogScaleBuilderDetail::Builder(owner, painter, geometry).run(start, end);
}
