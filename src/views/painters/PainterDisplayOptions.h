#pragma once
// What the spectrum and frequency painters read of the display settings, shared by both.
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiLiveEngine.h"

#include <algorithm>
#include <cmath>

/// The running program's display settings; the defaults where no engine runs (a painter made by a
/// test or a benchmark).
inline const Options::AnalyzerDisplayType& liveDisplayOptions()
{
    static const Options::AnalyzerDisplayType defaults;
    AppEngine* engine = rhiLiveEngine();
    return engine != nullptr ? *engine->getOptions().analyzerDisplayType : defaults;
}

/// Line widths equal within a relative tolerance keep the width rule already applied.
inline bool sameLineWidth(float a, float b)
{
    return std::abs(a - b) * 100000.0f <= std::min(std::abs(a), std::abs(b));
}
