// The wave view painter's additions over the wave: lane controls cut from the handle atlas in the
// GPU window's handle overlay (the hovered one highlighted, clipped to the pane), the lane header
// record, background lines at marked rows, and the note bars of the overview.
#include "NullScene.h"

#include "Engine/analysis/FilterDrawContext.h"
#include "rhi/HandleAtlas.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/TexturedRectSinkRhi.h"
#include "rhi/WaveViewPainter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {
class PainterPane : public RhiChildWindow
{
public:
    PainterPane(MultiRhiWindow* owner, const QRect& geometry) : RhiChildWindow(owner, 6) { setGeometry(geometry); }
    bool rendersWithDrawables() const override { return true; }
    void initializeGraphics(RhiRenderContext& ctx) override
    {
        painter.onResize(geometry().width(), geometry().height(), 1.0);
        painter.initialize(ctx, state.logarithmic);
    }
    void registerDrawables(RhiRenderContext& ctx) override { painter.draw(ctx, state); }
    WaveViewPainter painter;
    WavePaneState state;
};

// Two notes as bars.
class TwoBars : public WaveNoteBarSource
{
public:
    void drawNoteBars(FilterDrawContext& context, int first, int count) override
    {
        seen = {first, count};
        context.setLineColor(250, 250, 255, 160);
        context.drawRect(10, 20, 30, 24);
        context.drawRect(40, 50, 60, 54);
    }
    std::pair<int, int> seen{-1, -1};
};

QRect texelsOf(const TexturedRectSinkRhi::Instance& i, QSize texture)
{
    return QRect(QPoint(int(std::lround(i.texLeft * texture.width())), int(std::lround(i.texTop * texture.height()))),
                 QPoint(int(std::lround(i.texRight * texture.width())) - 1,
                        int(std::lround(i.texBottom * texture.height())) - 1));
}
} // namespace

TEST(WaveViewLaneControls, GlyphsHeaderRowsAndNoteBars)
{
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    const QRect paneRect(QPoint(10, 20), QSize(150, 60));
    auto* pane = new PainterPane(doc.window.get(), paneRect);
    scene.frame(); // the handle atlas is uploaded
    const HandleAtlas& atlas = HandleAtlas::getInstance();
    const int s = atlas.size;
    const QSize texture(scene.window->handleOverlaySink().textureWidth(),
                        scene.window->handleOverlaySink().textureHeight());

    WavePaneState& st = pane->state;
    st.paneOrigin = paneRect.topLeft();
    st.paneRect = paneRect;
    st.channel = 1;
    st.visibleChannels = 2;
    st.channelShown = false;
    st.channelSolo = true;
    st.hoveredControl = 2;
    st.slot = 1;
    st.fileName = QStringLiteral("take.wav");
    st.channelLabel = 2;
    st.controlPresent = {true, true, true, true, false, false};
    st.controlRects[1] = QRect(3, 3, s, s);
    st.controlRects[2] = QRect(5 + s, 3, s, s);
    st.controlRects[3] = QRect(150 - s / 2, 3, s, s); // half outside the pane
    st.controlRects[0] = QRect(40, 3, 60, s);
    const std::vector<int> rows{0, 10};
    st.markedRows = &rows;
    TwoBars bars;
    st.noteBars = &bars;
    scene.frame();

    const auto& quads = scene.window->handleOverlaySink().instances();
    ASSERT_EQ(quads.size(), 3u);
    // Channel not shown: the plain badge; the only heard channel: the solo disc, hovered.
    EXPECT_EQ(texelsOf(quads[0], texture), atlas.getSourceRect(HandleAtlas::LanePlainBadge, 0));
    EXPECT_EQ(texelsOf(quads[1], texture), atlas.getSourceRect(HandleAtlas::LaneSoloDisc, 1));
    const QRect eye = atlas.getSourceRect(HandleAtlas::LaneEyeStruck, 0);
    EXPECT_EQ(texelsOf(quads[2], texture), QRect(eye.x(), eye.y(), s / 2, s)) << "clipped at the pane's edge";

    const auto& headers = scene.window->laneHeaders();
    ASSERT_EQ(headers.size(), 1u);
    EXPECT_EQ(headers[0].labelRect, QRect(50, 23, 60, s));
    EXPECT_TRUE(headers[0].hasLabel);
    EXPECT_FALSE(headers[0].hasBadge);
    EXPECT_EQ(headers[0].channelNumber, 2);
    EXPECT_EQ(headers[0].channelLabel, 2);
    EXPECT_EQ(headers[0].fileName, QStringLiteral("take.wav"));
    EXPECT_FALSE(headers[0].isActive);
    EXPECT_EQ(headers[0].slot, 1);

    EXPECT_EQ(pane->painter.rowLineSink().rects().size(), 2u);
    EXPECT_FALSE(pane->painter.noteBarSink().hasContent()) << "note bars only in the overview";
    EXPECT_EQ(bars.seen, std::make_pair(-1, -1));

    pane->painter.setOverviewMode(true);
    st.channelShown = true;
    st.hoveredControl = 0;
    scene.frame();
    EXPECT_EQ(bars.seen, std::make_pair(0, 150)) << "over the pane's width";
    EXPECT_EQ(pane->painter.noteBarSink().rects().size(), 2u);
    EXPECT_EQ(texelsOf(scene.window->handleOverlaySink().instances()[0], texture),
              atlas.getSourceRect(HandleAtlas::LaneCheckBadge, 0));
    EXPECT_TRUE(scene.window->laneHeaders()[0].isActive);
}
