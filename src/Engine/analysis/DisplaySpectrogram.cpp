#include "Engine/analysis/DisplaySpectrogram.h"

namespace AnalyzerDisplayModes {

void DisplaySpectrogram::snapHoverToCurve(AnalyzerHoverRecord& hover) const
{
    const int column = 1;
    snapToNearestPeak(hover, &column, 1);
}

} // namespace AnalyzerDisplayModes
