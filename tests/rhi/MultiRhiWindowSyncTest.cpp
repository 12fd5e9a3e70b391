// The document window's frame on a Null-backend QRhi: pane lists and static fills, the bitmap
// atlas with its triple-buffered copies, area changes, covering panes, and rulers.
#include "NullScene.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/ColorTable.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/RulerData.h"
#include "rhi/FillerPanel.h"
#include "rhi/RhiBitmapChildWindow.h"
#include "rhi/RhiWindowPixels.h"

#include <gtest/gtest.h>

#include <QCoreApplication>

namespace {

class ListedPane : public RhiChildWindow
{
public:
    ListedPane(MultiRhiWindow* owner, int id, const QRect& geometry)
        : RhiChildWindow(owner, id)
    {
        setGeometry(geometry);
    }
    bool rendersWithDrawables() const override { return drawables; }
    bool hasRangeFrame() const override { return rangeFrame; }
    std::pair<double, double> rangeFrameExtent() const override { return {10.4, 30.6}; }
    bool wantsFrameSync() const override { return frameSyncs >= 0; }
    int overlayTextIndex() const override { return frequencyIndex; }
    void frameSync() override { ++frameSyncs; }
    void registerDrawables(RhiRenderContext&) override { ++draws; }

    bool drawables = false;
    bool rangeFrame = false;
    int frequencyIndex = -1;
    int frameSyncs = -1; // -1: no frame sync wanted
    int draws = 0;
};

// Counts its repaints; paints its buffer in the colour of the repaint number.
class CountingBitmapPane : public RhiBitmapChildWindow
{
public:
    CountingBitmapPane(MultiRhiWindow* owner, const QRect& geometry)
        : RhiBitmapChildWindow(owner, 9)
    {
        setGeometry(geometry);
    }
    bool paintBitmap() override
    {
        if (isBitmapValid())
            return false;
        paintedInto.push_back(writeIndex());
        paintBuffer().fill(QColor(10 * int(paintedInto.size()), 0, 0));
        setBitmapValid(true);
        return true;
    }
    std::vector<int> paintedInto;
};

} // namespace

TEST(MultiRhiWindowSync, PanesAreSortedIntoTheirListsAndFillsAreStatic)
{
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    auto* drawing = new ListedPane(doc.window.get(), 1, QRect(QPoint(0, 0), QPoint(99, 49)));
    drawing->drawables = true;
    drawing->rangeFrame = true;
    drawing->frequencyIndex = 0;
    auto* plain = new ListedPane(doc.window.get(), 2, QRect(QPoint(100, 0), QPoint(199, 49)));
    plain->frameSyncs = 0;
    auto* finalPass = new ListedPane(doc.window.get(), 3, QRect(QPoint(0, 50), QPoint(9, 59)));
    finalPass->setFinalPass(true);
    auto* filler = new FillerPanel(doc.window.get(), 4);
    filler->setGeometry(QRect(QPoint(100, 50), QPoint(199, 99)));

    scene.frame();
    MultiRhiWindow& w = *doc.window;
    EXPECT_EQ(w.drawablePanes(), std::vector<RhiChildWindow*>{drawing});
    EXPECT_EQ(w.rangeFramePanes(), std::vector<RhiChildWindow*>{drawing});
    EXPECT_EQ(w.frequencyPanes(), std::vector<RhiChildWindow*>{drawing});
    EXPECT_EQ(w.fillPanes(), std::vector<RhiChildWindow*>{plain}) << "the filler is a bitmap pane";
    EXPECT_EQ(w.finalPassPanes(), std::vector<RhiChildWindow*>{finalPass});
    EXPECT_EQ(w.frameSyncPanes(), std::vector<RhiChildWindow*>{plain});
    EXPECT_TRUE(w.bitmapPanes().empty()) << "a filler without an image shows no bitmap";
    EXPECT_EQ(w.staticRectCount(), 1) << "the filler's background";
    EXPECT_EQ(w.fillSink().rects()[0].color, ColorTable::getRgb(69));
    // Static fill plus this frame's range frame from pixel 10 to 31 of the drawing pane.
    ASSERT_EQ(w.fillSink().rects().size(), 2u);
    EXPECT_FLOAT_EQ((w.fillSink().rects()[1].x0 + 1) * 100, 10);
    EXPECT_FLOAT_EQ((w.fillSink().rects()[1].x1 + 1) * 100, 31);
    EXPECT_FALSE(w.needsToRebuildRectTables()) << "no bitmap panes: never stays dirty";

    scene.frame();
    EXPECT_EQ(w.fillSink().rects().size(), 2u) << "last frame's range frame replaced, not added to";
    EXPECT_EQ(drawing->draws, 2);
    EXPECT_EQ(plain->draws, 2);
    EXPECT_EQ(plain->frameSyncs, 2);
    EXPECT_EQ(finalPass->draws, 2) << "drawn after the window's overlays";

    // A pane that covers the document: only final-pass panes are drawn.
    plain->setCoversArea(true);
    scene.frame();
    EXPECT_TRUE(w.isCovered());
    EXPECT_EQ(drawing->draws, 2);
    EXPECT_EQ(finalPass->draws, 3);
    EXPECT_EQ(w.fillSink().rects().size(), 0u);
    plain->setCoversArea(false);
    scene.frame();
    EXPECT_EQ(w.staticRectCount(), 1) << "uncovered: the tables were rebuilt before drawing";
    EXPECT_EQ(drawing->draws, 3);
}

TEST(MultiRhiWindowSync, RepaintedBitmapsAreCopiedFromThreeBuffersInTurn)
{
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    auto* pane = new CountingBitmapPane(doc.window.get(), QRect(QPoint(150, 20), QPoint(189, 39)));

    scene.frame();
    MultiRhiWindow& w = *doc.window;
    EXPECT_EQ(w.atlasSink().textureWidth(), 200) << "one texture of the document's size";
    EXPECT_EQ(w.atlasSink().textureHeight(), 100);
    EXPECT_EQ(w.bitmapPanes(), std::vector<RhiBitmapChildWindow*>{pane});
    ASSERT_EQ(w.atlasSink().instances().size(), 1u) << "one quad per bitmap pane";
    EXPECT_FALSE(pane->isUploadPending());

    for (int i = 0; i < 3; ++i) {
        pane->requestUpdate();
        scene.frame();
    }
    EXPECT_EQ(pane->paintedInto, (std::vector<int>{0, 1, 2, 0}));
    scene.frame();
    EXPECT_EQ(pane->paintedInto.size(), 4u) << "a valid bitmap is not repainted";

    // A new document area: the atlas is made once more, the tables rebuilt, the pane repainted.
    scene.window->resize(220, 100);
    QCoreApplication::processEvents();
    scene.frame();
    scene.frame();
    EXPECT_EQ(w.atlasSink().textureWidth(), 220);
    EXPECT_EQ(pane->paintedInto.size(), 5u);
    EXPECT_FALSE(w.needsToRebuildRectTables());
}

TEST(MultiRhiWindowSync, RulersAreDrawnWhereTheAxisPutsThemAndTheirPositionsKept)
{
    NullScene scene(QSize(200, 100));
    NullScene::Document& doc = scene.addDocument();
    auto* pane = new ListedPane(doc.window.get(), 1, QRect(QPoint(0, 0), QPoint(99, 49)));
    pane->drawables = true;
    pane->frequencyIndex = 0;
    LinLogConverter& axis = doc.session->getLinLogConverter(0);
    axis.setScaleMode(0, false);
    axis.setRange(false, 0, 1000);
    axis.setNumPixels(100);
    RulerData& rulers = scene.engine.handle->getRulerData(doc.session);
    rulers.freeRulers = {RulerData::Entry{500.0f}, RulerData::Entry{5000.0f}};

    scene.frame();
    const int inside = rulers.freeRulers[0].pixelA;
    EXPECT_NEAR(inside, 50, 1);
    EXPECT_EQ(rulers.freeRulers[1].pixelA, rhiRoundToInt(axis.frequencyToPixel(5000)))
        << "a ruler off the axis still gets its position";
    ASSERT_EQ(doc.window->rulerSink().rects().size(), 1u) << "only the ruler on the axis is drawn";

    // A logarithmic axis puts 0 Hz at axis value 0.
    axis.setScaleMode(LinLogConverter::logarithmicMode, false);
    rulers.freeRulers = {RulerData::Entry{0.0f}};
    doc.window->invalidateRulers();
    scene.frame();
    EXPECT_EQ(rulers.freeRulers[0].pixelA, rhiRoundToInt(axis.valueToPixel(0.0)));
}
