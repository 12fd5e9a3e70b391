// The spectrum pane's painter on QRhi's null backend, with a stand-in for its host pane: which of
// curve and fill each spectrum type draws and in which kind of fill sink, the drawing order, the
// level axis with and without normalised spectra, a spectrum with no level range (nothing of it
// drawn, the rest still), the harmonic labels handed to the host and the pitch at the cursor.
#include "views/painters/SpectrumGLPainter.h"

#include "PainterPaneFixture.h"
#include "SyntheticSpectrum.h"

#include "Engine/analysis/DeviceContext.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/FrequencyAnalyzer.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "engine/AppEngineStateTestSupport.h"
#include "rhi/LineNormalSinkWithBreaks.h"
#include "rhi/LineSinkWriter.h"
#include "rhi/MonochromePolygonSinkRhi.h"
#include "rhi/NullRhi.h"
#include "rhi/TexturedPolygonSinkRhi.h"
#include "views/frequency/GLPainterParent.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace SpectrumGLPainterTest_detail {
class SpectrumGLPainterTest : public PainterPaneFixture
{
protected:
    SpectrumGLPainterTest() : PainterPaneFixture("spectrum", false)
    {
        dc.converter = &spectrum.axis;
        display().harmonicsLabel = false;
        engine.handle->getOptions().drawTempered = true;
    }

    SyntheticSpectrum spectrum;
};

std::ptrdiff_t indexIn(const std::vector<RhiDrawable*>& list, const RhiDrawable* d)
{
    const auto it = std::find(list.begin(), list.end(), d);
    return it == list.end() ? -1 : it - list.begin();
}

TEST_F(SpectrumGLPainterTest, EachSpectrumTypeDrawsItsCurveAndFillInOrder)
{
    struct Case
    {
        int type;
        bool fill, curve, monochrome, columnColoured;
    };
    const Case cases[] = {
        {0, false, true, false, false}, {1, true, false, true, false}, {2, true, true, true, false},
        {3, true, false, false, false}, {4, true, true, false, true},  {5, true, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "spectrum type " << c.type);
        display().spectrumType2 = c.type;
        NullRhi frame;
        SpectrumGLPainter painter(&pane, session, &dc, &spectrum.model);
        EXPECT_TRUE(painter.isSpectrumPainter());
        EXPECT_FALSE(painter.isFrequencyVertical());
        painter.onResize(200, 100, 1.0);
        painter.registerDrawables(frame.context);

        const std::vector<RhiDrawable*>& list = frame.renderer.drawList();
        ASSERT_NE(painter.fillSink(), nullptr);
        const std::ptrdiff_t fill = indexIn(list, painter.fillSink());
        const std::ptrdiff_t curve = indexIn(list, &painter.spectrumLine());
        EXPECT_EQ(fill >= 0, c.fill);
        EXPECT_EQ(curve >= 0, c.curve);
        EXPECT_EQ(dynamic_cast<MonochromePolygonSinkRhi*>(painter.fillSink()) != nullptr, c.monochrome);
        if (auto* textured = dynamic_cast<TexturedPolygonSinkRhi*>(painter.fillSink())) {
            EXPECT_EQ(textured->shaderVariant(), c.columnColoured);
        }
        if (c.fill) {
            EXPECT_EQ(painter.fillSink()->segments().size(), std::size_t(SyntheticSpectrum::bins - 1));
        }

        // Background lines under the spectrum, fill under the curve, then cursor lines and the
        // filter frames on top.
        const std::ptrdiff_t background = indexIn(list, &painter.backgroundLines().sink());
        const std::ptrdiff_t cursor = indexIn(list, &painter.cursorLines());
        const std::ptrdiff_t frames = indexIn(list, &painter.filterFrames());
        ASSERT_GE(background, 0);
        ASSERT_GE(cursor, 0);
        EXPECT_LT(background, std::max(fill, curve));
        if (c.fill && c.curve) {
            EXPECT_LT(fill, curve);
        }
        EXPECT_GT(cursor, std::max(fill, curve));
        // Without filters the frame sink has nothing to draw and stays out of the list.
        if (frames >= 0) {
            EXPECT_GT(frames, cursor);
        }
    }
    display().spectrumType2 = 2;
}

TEST_F(SpectrumGLPainterTest, LevelAxisFollowsTheInputOrTopsAtZeroWhenNormalised)
{
    session->getFreqViewModelInput().levelRange = {-90.0, -10.0};
    engine.handle->getOptions().analyzerData.normalizedSpectrumRange = 45.0;
    for (bool normalised : {false, true}) {
        display().normalizeSpectrum = normalised;
        NullRhi frame;
        SpectrumGLPainter painter(&pane, session, &dc, &spectrum.model);
        painter.onResize(200, 100, 1.0);
        painter.registerDrawables(frame.context);
        EXPECT_EQ(painter.levelTop(), normalised ? 0.0 : -10.0);
        EXPECT_EQ(painter.levelRange(), normalised ? 45.0 : 80.0);
    }
    display().normalizeSpectrum = false;
}

TEST_F(SpectrumGLPainterTest, WithoutALevelRangeOnlyTheSpectrumIsLeftOut)
{
    display().spectrumType2 = 2;
    spectrum.model.currentResult().maxLevel = spectrum.model.currentResult().minLevel;
    NullRhi frame;
    SpectrumGLPainter painter(&pane, session, &dc, &spectrum.model);
    painter.onResize(200, 100, 1.0);
    painter.registerDrawables(frame.context);
    const std::vector<RhiDrawable*>& list = frame.renderer.drawList();
    EXPECT_EQ(indexIn(list, painter.fillSink()), -1);
    EXPECT_EQ(indexIn(list, &painter.spectrumLine()), -1);
    EXPECT_GE(indexIn(list, &painter.cursorLines()), 0);

    // No spectrum model at all: the same.
    NullRhi second;
    SpectrumGLPainter empty(&pane, session, &dc, nullptr);
    empty.onResize(200, 100, 1.0);
    empty.registerDrawables(second.context);
    EXPECT_EQ(indexIn(second.renderer.drawList(), &empty.spectrumLine()), -1);
    EXPECT_GE(indexIn(second.renderer.drawList(), &empty.cursorLines()), 0);
}

TEST_F(SpectrumGLPainterTest, HandsHarmonicLabelsAndThePitchToTheHost)
{
    // An analyzer of 512 points at 512 Hz: 256 bins of 1 Hz, as many as the spectrum then has.
    session->getFrequencyAnalyzer().init(512, 512, 0, 512.0, 1.0);
    spectrum.model.currentResult().values.resize(256, float(SyntheticSpectrum::floorLevel));
    spectrum.model.currentResult().pitch = 50.0;
    display().harmonicsLabel = true;
    display().displayPitch = 3;
    display().normalizeSpectrum = true;
    engine.handle->getOptions().analyzerData.normalizedSpectrumRange = 100.0;
    NullRhi frame;
    SpectrumGLPainter painter(&pane, session, &dc, &spectrum.model);
    painter.onResize(200, 100, 1.0);
    painter.registerDrawables(frame.context);
    EXPECT_TRUE(pane.cursorTexts);
    EXPECT_FLOAT_EQ(pane.cursorPitch, 50.0f);
    // 50 .. 250 Hz; 300 Hz is beyond the last bin. The first at its peak of -20 dB.
    ASSERT_EQ(pane.labels.size(), 5u);
    EXPECT_EQ(pane.labels[0], std::make_pair(0, QPoint(50, 20)));
    EXPECT_EQ(pane.labels[2], std::make_pair(2, QPoint(150, 40)));

    // The pitch is not handed over when it is not shown on the spectrum.
    display().displayPitch = 2;
    painter.registerDrawables(frame.nextFrame());
    EXPECT_FLOAT_EQ(pane.cursorPitch, 0.0f);
    display().normalizeSpectrum = false;
    display().harmonicsLabel = false;
}

} // namespace SpectrumGLPainterTest_detail
