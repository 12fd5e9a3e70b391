#include "Engine/analysis/DisplaySpectrum.h"

#include "Engine/analysis/AnalyzerHoverRecord.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/HoverCurveSource.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/NoteMath.h"

#include <cmath>
#include <limits>
#include <vector>

namespace AnalyzerDisplayModes {

namespace DisplaySpectrumDetail {

int startColumn(const FreqViewModelInput& model)
{
    const int frame = model.secondsPerFrame > 0.0 ? NoteMath::roundToInt(model.timeRange.start / model.secondsPerFrame) : 0;
    return frame / model.hop;
}

} // namespace DisplaySpectrumDetail

int DisplaySpectrum::framesPerScreen(const FreqViewModelInput& model) const
{
    return model.hop;
}

void DisplaySpectrum::refit(FreqViewModelInput& model) const
{
    model.visibleColumns = 1;
    const int c0 = model.visibleColumnRange.start;
    model.setColumnRange(FrameRange(c0, c0 + 1));
}

void DisplaySpectrum::computeHop(const FreqViewModelInput& model, int, int* covered, int* hop) const
{
    *hop = model.hop;
    *covered = model.windowSize;
}

void DisplaySpectrum::fitTimeRange(FreqViewModelInput& model) const
{
    model.setHop(model.windowSize);
    const int f = DisplaySpectrumDetail::startColumn(model);
    model.setColumnRange(FrameRange(f, f + 1));
}

void DisplaySpectrum::resetColumnCount(FreqViewModelInput& model) const
{
    model.width = 1;
    model.visibleColumns = 1;
    model.setHop(model.windowSize);
}

void DisplaySpectrum::enter(FreqViewModelInput& model, const AnalyzerDisplayMode*, bool applyPending, int frame) const
{
    model.visibleColumns = 1;
    model.setHop(model.windowSize);
    const int h = model.hop;
    const int f = (applyPending ? frame : NoteMath::roundToInt(model.timeRange.start / model.secondsPerFrame)) / h;
    model.pendingColumnRange = FrameRange(f, f + 1);
    model.setTimeRangeFromFrames(FrameRange(f * h, (f + 1) * h));
}

int DisplaySpectrum::followFrame(FreqViewModelInput& model, int frame) const
{
    FrameRange page;
    model.getPageAt(frame, &page, nullptr);
    model.setFrameRangeFromView(FrameRange(2 * page.start - page.end, page.start));
    const int h = model.hop;
    return static_cast<int>(std::ceil(double(frame) / h)) * h;
}

void DisplaySpectrum::centreOnFrame(FreqViewModelInput& model, int frame) const
{
    FrameRange page;
    model.getPageAt(frame, &page, nullptr);
    model.setFrameRangeFromView(page);
}

void DisplaySpectrum::snapHoverToCurve(AnalyzerHoverRecord& hover) const
{
    int kinds[2];
    int count = 0;
    if (!hover.display || hover.display->displaySpectrum)
        kinds[count++] = 2;
    if (hover.display && hover.display->isAverageSpectrumShown())
        kinds[count++] = 4;
    snapToNearestPeak(hover, kinds, count);
}

double DisplaySpectrum::reevaluateHoverCurve(AnalyzerHoverRecord& hover, double x) const
{
    if ((hover.curveKind != 2 && hover.curveKind != 4) || !hover.curves || !hover.curves->hasData())
        return hover.level;
    std::vector<HoverCurveSource::Peak> peaks;
    hover.curves->findPeaks(hover.curveKind, hover.frame, peaks);
    double distance = std::numeric_limits<double>::infinity();
    for (const HoverCurveSource::Peak& peak : peaks) {
        const double d = std::fabs(peak.position.x() - x);
        if (d < distance) {
            distance = d;
            hover.level = peak.level;
        }
    }
    return hover.level;
}

} // namespace AnalyzerDisplayModes
