// The spectrogram pane's painter on QRhi's null backend, with a stand-in for its host pane: the
// frame range it tells the host, the column offset between the view and the state, selection
// edges (an edge before the pane is skipped, an empty selection draws none), the host's cursor
// lines through the same writer, and the drawing order of the layers with and without a
// spectrogram. A scroll whose slot brings no new columns still moves the image with the ring. The
// pitch line it drew, for the pane's facts: the document's pitch track at its times, none while
// the pitch is off.
#include "views/painters/FreqViewGLPainter.h"

#include "PainterPaneFixture.h"

#include "Engine/analysis/ColumnSlot.h"
#include "Engine/analysis/DeviceContext.h"
#include "Engine/analysis/FreqViewModelInput.h"
#include "Engine/analysis/PitchCache.h"
#include "Engine/analysis/SpectrogramColumnStore.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/TimeSelectionModel.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/SkarnelOptions.h"
#include "common/TestMain.h"
#include "engine/AppEngineStateTestSupport.h"
#include "engine/SessionTestSupport.h"
#include "rhi/LineSinkWriter.h"
#include "rhi/NullRhi.h"
#include "views/frequency/GLPainterParent.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace FreqViewGLPainterTest_detail {
class FreqViewGLPainterTest : public PainterPaneFixture
{
protected:
    FreqViewGLPainterTest() : PainterPaneFixture("painter", true)
    {
        SpectrogramColumnSettings settings;
        settings.width = 200;
        settings.pixelRows = 100;
        settings.bins = 100;
        settings.sampleRate = 44100.0;
        settings.fixedValuesPerColumn = 100;
        store.setSettings(settings);
    }

    /// The store's next display slot: columns [first, first + 200) with hop 100, all new.
    void publish(int first)
    {
        ColumnSlot& slot = *store.writeSlot();
        slot.clearPending();
        slot.columnRange = FrameRange(first, first + 200);
        slot.validRange = slot.columnRange;
        slot.ringSize = 200;
        slot.hop = 100;
        slot.addColumns(slot.columnRange, true);
        slot.updated = true;
        store.publish();
    }

    NullRhi gpu;
    SpectrogramColumnStore store;
};

TEST_F(FreqViewGLPainterTest, TellsTheHostTheFramesItDrawsAndDrawsSelectionEdges)
{
    FreqViewGLPainter painter(&pane, session, &dc, &store);
    EXPECT_EQ(pane.sliderCalls, std::vector<bool>{true}) << "the construction lets the sliders draw once";
    painter.onResize(200, 100, 1.0);

    // The view shows columns 990..1190 at hop 100, the state holds 1000..1200: the same number of
    // frames, so the view's frames are drawn and the image is shifted by 10 columns.
    FreqViewModelInput& input = session->getFreqViewModelInput();
    input.hop = 100;
    input.visibleColumnRange = FrameRange(990, 1190);
    session->getTimeSelection().setSelection(FrameRange(101000, 102000));
    publish(1000);
    painter.synchronizeGraphics(gpu.context);
    EXPECT_EQ(pane.visible, FrameRange(99000, 119000));
    EXPECT_EQ(painter.visibleFrames(), pane.visible);
    EXPECT_EQ(painter.columnOffset(), 10);
    EXPECT_DOUBLE_EQ(painter.pixelsPerFrame(), 200.0 / 20000.0);
    EXPECT_DOUBLE_EQ(painter.framesPerPixel(), 100.0);

    // Selection frames 101000..102000 are state columns 10..20, on screen 20..30; then the cursor.
    const auto& rects = painter.selectionLines().rects();
    ASSERT_EQ(rects.size(), 3u);
    EXPECT_EQ(pane.cursorCalls, 1);
    const auto column = [&](const LineRect& r) { return (std::min(r.x0, r.x1) + 1.0f) * 100.0f; };
    EXPECT_NEAR(column(rects[0]), 20.0f, 1.01f);
    EXPECT_NEAR(column(rects[1]), 30.0f, 1.01f);
    EXPECT_NEAR(column(rects[2]), 77.0f, 1.01f);

    // A view of another length: the state's own frames, no shift. A selection starting before
    // the pane keeps only its end edge.
    input.visibleColumnRange = FrameRange(900, 1000);
    session->getTimeSelection().setSelection(FrameRange(50000, 100500));
    publish(1000);
    gpu.nextFrame();
    painter.synchronizeGraphics(gpu.context);
    EXPECT_EQ(pane.visible, FrameRange(100000, 120000));
    EXPECT_EQ(painter.columnOffset(), 0);
    ASSERT_EQ(painter.selectionLines().rects().size(), 2u);
    EXPECT_NEAR(column(painter.selectionLines().rects()[0]), 5.0f, 1.01f);

    // An empty selection draws no edges, only the cursor.
    session->getTimeSelection().setSelection(FrameRange());
    gpu.nextFrame();
    painter.synchronizeGraphics(gpu.context);
    EXPECT_EQ(painter.selectionLines().rects().size(), 1u);
}

TEST_F(FreqViewGLPainterTest, BackgroundLinesLieUnderTheOtherLayersOnlyWithoutASpectrogram)
{
    engine.handle->getOptions().drawTempered = true;
    for (bool spectrogram : {false, true}) {
        display().displaySpectrogram = spectrogram;
        NullRhi frame; // a draw list of this painter's frame only
        FreqViewGLPainter painter(&pane, session, &dc, &store);
        EXPECT_EQ(painter.createdForSpectrogram(), spectrogram);
        EXPECT_FALSE(painter.isSpectrumPainter());
        EXPECT_TRUE(painter.isFrequencyVertical());
        painter.onResize(200, 100, 1.0);
        session->getTimeSelection().setSelection(FrameRange(101000, 102000));
        publish(1000);
        RhiRenderContext& ctx = frame.context;
        painter.synchronizeGraphics(ctx);
        painter.registerDrawables(ctx);
        const std::vector<RhiDrawable*>& list = frame.renderer.drawList();
        const auto at = [&](RhiDrawable* d) { return std::find(list.begin(), list.end(), d) - list.begin(); };
        RhiDrawable* background = &painter.backgroundLines().sink();
        RhiDrawable* selection = &painter.selectionLines();
        ASSERT_NE(at(background), std::ptrdiff_t(list.size())) << "spectrogram " << spectrogram;
        ASSERT_NE(at(selection), std::ptrdiff_t(list.size())) << "spectrogram " << spectrogram;
        if (spectrogram)
            EXPECT_GT(at(background), at(selection)) << "over the spectrogram: after the other layers";
        else
            EXPECT_LT(at(background), at(selection)) << "without a spectrogram: under everything";
    }
    display().displaySpectrogram = true;
}

TEST_F(FreqViewGLPainterTest, AScrollWithoutNewColumnsMovesTheImageWithTheRing)
{
    // A document of 200 columns at hop 100; the view shows them all, then moves 30 columns on
    // past the file's end: the 170 columns it keeps are valid, none is computed, and the ring
    // turns by 30 so that the new first column (30) is found in row 30.
    const QString folder = TestEnv::makeTempDir(QStringLiteral("painter-scroll"));
    const std::string wav = (folder + QStringLiteral("/take.wav")).toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(wav, 1, 20000));
    ASSERT_TRUE(session->openFile(wav, nullptr, std::string()));
    display().displaySpectrogram = true;
    FreqViewGLPainter painter(&pane, session, &dc, &store);
    painter.onResize(200, 100, 1.0);
    FreqViewModelInput& input = session->getFreqViewModelInput();
    input.hop = 100;
    input.visibleColumnRange = FrameRange(0, 200);
    publish(0);
    painter.synchronizeGraphics(gpu.context);
    const SpectrogramSegments& segments = painter.spectrogram().segments();
    ASSERT_GE(segments.count(), 1);
    EXPECT_EQ(segments.at(0).firstRow, 0);
    EXPECT_EQ(segments.at(0).screenStart, 0);

    ColumnSlot& scrolled = *store.writeSlot();
    scrolled.clearPending();
    scrolled.columnRange = FrameRange(30, 230);
    scrolled.validRange = FrameRange(30, 200);
    scrolled.ringSize = 200;
    scrolled.ringOffset = 30;
    scrolled.hop = 100;
    scrolled.updated = true;
    ASSERT_FALSE(scrolled.hasColumns());
    store.publish();
    input.visibleColumnRange = FrameRange(30, 230);
    // The scrolled slot, then the same slot again (released with its ring offset cleared).
    for (int frame = 0; frame < 2; ++frame) {
        gpu.nextFrame();
        painter.synchronizeGraphics(gpu.context);
        ASSERT_GE(segments.count(), 1) << "frame " << frame;
        EXPECT_EQ(segments.at(0).firstRow, 30) << "frame " << frame << ": screen column 0 shows column 30";
        EXPECT_EQ(segments.at(0).screenStart, 0) << "frame " << frame;
    }
}

TEST_F(FreqViewGLPainterTest, ThePitchLineDrawnIsTheTrackAlongTheRecording)
{
    // A glide from 150 Hz up to 300 Hz over the 20000 frames the pane shows: its line starts low
    // and ends high, each end at the glide's pitch of its time.
    constexpr int rate = 44100;
    constexpr int frames = 20000;
    constexpr double seconds = double(frames) / rate;
    const auto glideAt = [&](double t) { return 150.0 + 150.0 * t / seconds; };
    const auto glide = [&](int frame, int) {
        const double t = double(frame) / rate;
        const double phase = 2.0 * M_PI * (150.0 * t + 75.0 * t * t / seconds);
        return static_cast<short>(std::lround(12000.0 * std::sin(phase)));
    };
    const QString folder = TestEnv::makeTempDir(QStringLiteral("painter-pitch"));
    const std::string wav = (folder + QStringLiteral("/glide.wav")).toStdString();
    ASSERT_TRUE(SessionTestSupport::writeWav(wav, 1, frames, glide, rate));
    ASSERT_TRUE(session->openFile(wav, nullptr, std::string()));
    PitchCache& pitch = session->getImplementation()->getPitchCache();
    pitch.recompute(false);
    pitch.waitForWorkers();
    ASSERT_GT(pitch.getTrack().size(), 40);

    display().displayPitch = 2;
    FreqViewGLPainter painter(&pane, session, &dc, &store);
    painter.onResize(200, 100, 1.0);
    FreqViewModelInput& input = session->getFreqViewModelInput();
    input.hop = 100;
    input.visibleColumnRange = FrameRange(0, 200);
    publish(0);
    painter.synchronizeGraphics(gpu.context);
    const PaneFacts::PitchLine drawn = painter.pitchLineDrawn();
    EXPECT_GT(drawn.points, 30);
    EXPECT_LT(drawn.startSeconds, 0.1);
    EXPECT_GT(drawn.endSeconds, seconds - 0.1);
    EXPECT_LE(drawn.endSeconds, seconds);
    EXPECT_NEAR(drawn.startHz, glideAt(drawn.startSeconds), 0.03 * glideAt(drawn.startSeconds));
    EXPECT_NEAR(drawn.endHz, glideAt(drawn.endSeconds), 0.03 * glideAt(drawn.endSeconds));
    EXPECT_NEAR(drawn.lowHz, drawn.startHz, 5.0);
    EXPECT_NEAR(drawn.highHz, drawn.endHz, 5.0);

    // Switched off, the next frame draws no line; on again, the same line.
    display().displayPitch = 1;
    gpu.nextFrame();
    painter.synchronizeGraphics(gpu.context);
    EXPECT_EQ(painter.pitchLineDrawn().points, 0);
    display().displayPitch = 2;
    gpu.nextFrame();
    painter.synchronizeGraphics(gpu.context);
    EXPECT_EQ(painter.pitchLineDrawn().points, drawn.points);
    EXPECT_DOUBLE_EQ(painter.pitchLineDrawn().startSeconds, drawn.startSeconds);
    EXPECT_DOUBLE_EQ(painter.pitchLineDrawn().endHz, drawn.endHz);
    display().displayPitch = 3;
}

} // namespace FreqViewGLPainterTest_detail
