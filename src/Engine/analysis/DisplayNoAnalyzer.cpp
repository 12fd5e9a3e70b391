#include "Engine/analysis/DisplayNoAnalyzer.h"

#include "Engine/analysis/AnalyzerHoverRecord.h"

namespace AnalyzerDisplayModes {

void DisplayNoAnalyzer::snapHoverToCurve(AnalyzerHoverRecord& hover) const
{
    hover.showFrequency = hover.showNote = hover.showLevel = false;
}

} // namespace AnalyzerDisplayModes
