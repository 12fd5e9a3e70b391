// The long-term average as a spectrogram analyzer: each column shows the average of the columns
// its state holds, as display levels on the column's rows, and a new hop starts the average anew.
#include "../fakes/MemorySampleSource.h"
#include "Engine/analysis/AnalyzerColumnContext.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/analysis/FrequencyRowMap.h"
#include "Engine/analysis/LTASSpectrogramAnalyzer.h"
#include "Engine/analysis/WindowFunction.h"

#include <gtest/gtest.h>

#include <vector>

namespace LTASSpectrogramAnalyzerTests {

constexpr int rate = 44100;

TEST(LTASSpectrogramAnalyzer, AColumnShowsItsAverageAsLevels)
{
    MemorySampleSource source(MemorySampleSource::sine(1000.0, 1.0, rate), rate);
    FrequencyAnalyzer inner;
    inner.init(2048, 2048, WindowFunction::Hann, rate, 0.0);
    inner.setLevelRange(-20.0, 60.0);
    LTASSpectrogramAnalyzer ltas;
    ltas.setup(&source, &inner, nullptr, 2048);
    EXPECT_EQ(ltas.getState().getDefaultHop(), 1024);

    LinLogConverter axis(1.0);
    axis.setScaleMode(0, false);
    axis.setRange(false, 0.0, 22050.0);
    axis.setNumPixels(2048);
    FrequencyRowMap map;
    map.setup(2048, 1024, rate, axis, 0, 0);
    AnalyzerColumnContext context;
    context.rowMap = &map;
    std::vector<float> column(static_cast<size_t>(map.getPointCount()) + 4);

    context.column = 10;
    const int written = ltas.analyze(nullptr, column.data(), context);
    EXPECT_EQ(written, map.getPointCount());
    EXPECT_TRUE(ltas.getState().getHasResult());
    EXPECT_EQ(ltas.getState().getAverage().currentRange, FrameRange(10, 11));
    // The column's window (centred on 10 * 1024) holds the sine of amplitude 0.5 (-6 dB): on the
    // level scale of the range -80 .. -20 dB that is (-6 + 80) / 60, above the top (not clipped).
    // 1000 Hz lies between two bins; the Hann window loses up to 1.4 dB there (0.024 levels).
    float top = -1e9f;
    for (int i = 0; i < written; ++i)
        top = std::max(top, column[static_cast<size_t>(i)]);
    EXPECT_NEAR(top, (-6.02 - (-80.0)) / 60.0, 0.03);

    ltas.analyze(nullptr, column.data(), context);
    EXPECT_FALSE(ltas.getState().getHasResult()) << "the same column again: nothing new";

    ltas.setAveragingCount(512);
    EXPECT_EQ(ltas.getState().getDefaultHop(), 512);
    EXPECT_TRUE(ltas.getState().getAverage().currentRange.isEmpty()) << "a new hop forgets the average";
}

} // namespace LTASSpectrogramAnalyzerTests
