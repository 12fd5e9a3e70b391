// Matching the tone generator's resonances to the spectrum at the cursor.
#include "Engine/session/FileSession.h"

#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/SmoothedSpectrumResonances.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/ToneGeneratorOptions.h"

#include <algorithm>

namespace {
// Resonances of the voice lie in this band; below it the fundamental's own hump would count.
constexpr double lowestResonance = 150.0; // Hz
constexpr double highestResonance = 5000.0; // Hz
// The first two resonances place a vowel; the later filters keep theirs.
constexpr int firstTwo = 2;
}

bool FileSession::matchSmoothedSpectrum(Options::ToneGeneratorOptions& options)
{
    FreqViewModelSpectrum& model = getViewData().spectrum;
    const SpectrumResult& result = model.currentResult();
    const FrequencyAnalyzer* analyzer = model.getPrimaryState().getAnalyzer();
    if (analyzer == nullptr || analyzer->halfPoints < 3 || int(result.values.size()) < analyzer->halfPoints)
        return false;
    const std::vector<double> peaks = smoothedSpectrumResonances(result.values.data(), analyzer->halfPoints, *analyzer,
                                                                 resonanceSmoothingSigma(result.pitch), firstTwo,
                                                                 lowestResonance, highestResonance);
    if (peaks.empty())
        return false;
    FormantPathNode& node = options.getSelectedNode();
    node.setFilterFrequencies(std::vector<float>(peaks.begin(), peaks.end()));
    return true;
}
