#include "Engine/analysis/LTASSpectrogramAnalyzer.h"

#include "Engine/analysis/AnalyzerColumnContext.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/FrequencyRowMap.h"

LTASSpectrogramAnalyzer::LTASSpectrogramAnalyzer() : buffers(10), bufferPointers(10, nullptr) {}

LTASSpectrogramAnalyzer::~LTASSpectrogramAnalyzer() = default;

void LTASSpectrogramAnalyzer::setup(WaveViewModelDataSource* source, FrequencyAnalyzer* innerAnalyzer,
                                    PitchDataSource* valueSource, int windowFrames)
{
    inner = innerAnalyzer;
    state.setup(source, innerAnalyzer, valueSource, windowFrames, false, false, false);
    state.setOutput(&average);
}

void LTASSpectrogramAnalyzer::setAveragingCount(int count)
{
    if (state.setAveragingHop(count))
        reset();
}

void LTASSpectrogramAnalyzer::reset()
{
    state.clear();
}

int LTASSpectrogramAnalyzer::analyze(const float* input, float* output, AnalyzerColumnContext& context)
{
    (void)input;
    ColumnAverage& columns = state.getAverage();
    const int c = context.column;
    columns.setRange(FrameRange(c, c + 1));
    const bool pending = columns.pendingUpdates != 0;
    if (pending) {
        columns.removeColumns();
        columns.addColumns(state.isNormalizing());
    }
    state.setHasResult(pending);

    const FrequencyRowMap* map = context.rowMap;
    if (!map || !inner || map->getRequiredBinCount() > static_cast<int>(average.size()))
        return 0;
    const int rows = map->mapSpectrum(average.data(), output);
    inner->powerToDb(output, rows, true);
    return map->extrapolateEnds(output);
}

void LTASSpectrogramAnalyzer::setLevelRange(double top, double range)
{
    if (inner)
        inner->setLevelRange(top, range);
}
