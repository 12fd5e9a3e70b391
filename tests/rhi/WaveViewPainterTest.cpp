// The wave view painter's sinks after a frame: rectified columns, the overview's highlighted
// columns and range frame, the summary sink following the decibel flag, channel separators, and
// no line for a single sample.
#include "GpuScene.h"

#include "rhi/WaveViewPainter.h"

#include <vector>

namespace WaveViewPainterTests {

// A 200 x 100 pane whose painter draws `state` every frame.
struct PainterScene
{
    GpuScene scene{240, 120};
    WaveViewPainter painter;
    WavePaneState state;
    std::vector<WaveColumnSummary> ring = std::vector<WaveColumnSummary>(200);

    PainterScene()
    {
        state.ring = &ring;
        state.columnSpan = 200;
        state.rightLimit = 200;
        scene.addPane(
            QRect(QPoint(20, 10), QPoint(219, 109)),
            [this](RhiRenderContext& ctx) {
                painter.onResize(200, 100, 1.0);
                painter.initialize(ctx, state.logarithmic);
            },
            [this](RhiRenderContext& ctx) { painter.draw(ctx, state); });
    }
    /// Renders a frame with the current state.
    void frame() { (void)scene.grab(); }
};

TEST(WaveViewPainter, SinksAfterAFrame)
{
    if (!GpuScene::inChild())
        return GpuScene::runOnOpenGL();
    PainterScene s;
    for (WaveColumnSummary& c : s.ring) {
        c.smoothedMax = 0.2f;
        c.smoothedMin = -0.5f;
        c.smoothedRms = 0.1f;
    }
    s.state.bipolar = false; // rectified linear
    ASSERT_NO_FATAL_FAILURE(s.scene.show());
    s.frame();
    ASSERT_NE(s.painter.summarySink(), nullptr);
    const auto& rectified = s.painter.summarySink()->columns();
    ASSERT_EQ(rectified.size(), 200u);
    EXPECT_FLOAT_EQ(rectified[0].top, 0.5f) << "the larger magnitude on top";
    EXPECT_FLOAT_EQ(rectified[0].bottom, -0.5f);
    EXPECT_FLOAT_EQ(s.painter.summarySink()->uniforms().linearScale, 2.0f);
    EXPECT_FLOAT_EQ(s.painter.summarySink()->uniforms().linearOffset, -1.0f);

    // The overview highlights the columns of the frequency views' window and frames it.
    s.painter.setOverviewMode(true);
    s.state.bipolar = true;
    s.state.visibleStart = 50;
    s.state.visibleEnd = 100;
    s.frame();
    const auto& overview = s.painter.summarySink()->columns();
    EXPECT_FLOAT_EQ(overview[0].top, 0.2f) << "the symmetric layout keeps both extremes";
    EXPECT_FLOAT_EQ(overview[0].bottom, -0.5f);
    for (const int i : {0, 49, 100, 199})
        EXPECT_EQ(overview[static_cast<size_t>(i)].highlight, 0.0f) << i;
    for (const int i : {50, 99})
        EXPECT_EQ(overview[static_cast<size_t>(i)].highlight, 1.0f) << i;
    EXPECT_TRUE(s.painter.rangeFrameSink().hasContent());
    s.painter.setOverviewMode(false);

    // The decibel flag replaces the summary sink, and back.
    s.state.logarithmic = true;
    s.frame();
    EXPECT_TRUE(s.painter.summarySink()->logarithmic());
    s.state.logarithmic = false;
    s.frame();
    EXPECT_FALSE(s.painter.summarySink()->logarithmic());

    // Separators between channel lanes: none with one channel, both around a middle lane.
    struct Lane
    {
        int channel, channels;
        bool last;
        size_t lines;
    };
    for (const Lane& lane : {Lane{0, 1, true, 0}, Lane{0, 3, false, 1}, Lane{1, 3, false, 2}, Lane{2, 3, true, 1}}) {
        s.state.channel = lane.channel;
        s.state.visibleChannels = lane.channels;
        s.state.lastChannel = lane.last;
        s.frame();
        EXPECT_EQ(s.painter.cursorSink().rects().size(), lane.lines) << lane.channel << " of " << lane.channels;
    }

    // A single sample draws no line.
    const std::vector<float> one{0.5f};
    s.state.usesSummary = false;
    s.state.samples = &one;
    s.frame();
    EXPECT_FALSE(s.painter.waveformSink().hasContent());
    const std::vector<float> two{0.5f, -0.5f};
    s.state.samples = &two;
    s.frame();
    EXPECT_TRUE(s.painter.waveformSink().hasContent());
}

} // namespace WaveViewPainterTests
