// AnalyzerDisplayModes::DisplaySpectrum: the spectrum alone shows one column of one window.
#include "Engine/analysis/AnalyzerDisplayMode.h"
#include "Engine/analysis/ColumnArithmetic.h"
#include "Engine/analysis/FreqViewModelInput.h"

namespace AnalyzerDisplayModes {

using ColumnArithmetic::roundToInt;

void DisplaySpectrum::refit(FreqViewModelInput& input) const
{
    input.visibleColumns = 1;
    const int first = input.visibleColumnRange.start;
    input.setColumnRange(FrameRange(first, ColumnArithmetic::add(first, 1)));
}

void DisplaySpectrum::computeHop(const FreqViewModelInput& input, int, int& covered, int& hop) const
{
    hop = input.hop;
    covered = input.windowSize;
}

void DisplaySpectrum::fitTimeRange(FreqViewModelInput& input) const
{
    input.setHop(input.windowSize);
    const int column = roundToInt(input.timeRange.start / input.secondsPerFrame) / input.hop;
    input.setColumnRange(FrameRange(column, ColumnArithmetic::add(column, 1)));
}

void DisplaySpectrum::resetColumnCount(FreqViewModelInput& input) const
{
    input.width = 1;
    input.visibleColumns = 1;
    input.hop = input.windowSize > 0 ? input.windowSize : 1;
}

void DisplaySpectrum::enter(FreqViewModelInput& input, const AnalyzerDisplayMode*, bool frameInView, int frame) const
{
    input.visibleColumns = 1;
    input.setHop(input.windowSize);
    const int start = frameInView ? frame : roundToInt(input.timeRange.start / input.secondsPerFrame);
    const int column = start / input.hop;
    input.setColumnRange(FrameRange(column, ColumnArithmetic::add(column, 1)));
    input.setTimeRangeFromFrames(FrameRange(ColumnArithmetic::mul(input.hop, column),
                                            ColumnArithmetic::mul(input.hop, ColumnArithmetic::add(column, 1))));
}

int DisplaySpectrum::followFrame(FreqViewModelInput& input, int frame) const
{
    // The page before the frame's: the last column whose window is complete.
    FrameRange page;
    FrameRange next;
    input.getPageAt(frame, page, next);
    const FrameRange previous(page.start - page.length(), page.start);
    input.setFrameRangeFromView(previous);
    return previous.end;
}

void DisplaySpectrum::centreOnFrame(FreqViewModelInput& input, int frame) const
{
    FrameRange page;
    FrameRange next;
    input.getPageAt(frame, page, next);
    input.setFrameRangeFromView(page);
}

} // namespace AnalyzerDisplayModes
