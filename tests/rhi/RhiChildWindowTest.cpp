// The pane interface: membership in the document window, geometry and local rectangles, the
// bitmap pane's three paint buffers, the input companion's timer and context menus, and the
// gesture defaults.
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiBitmapChildWindow.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiChildWindowInput.h"

#include <gtest/gtest.h>

#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>

#include <memory>
#include <vector>

namespace {

class ResizeRecordingPane : public RhiChildWindow
{
public:
    using RhiChildWindow::RhiChildWindow;
    void onResize(int width, int height) override { resizes.push_back({width, height}); }
    void contextMenuEvent(QContextMenuEvent*) override { ++menus; }
    std::vector<std::pair<int, int>> resizes;
    int menus = 0;
};

// Paints its buffer with the index it went into, so the buffer order is visible.
class NumberedBitmapPane : public RhiBitmapChildWindow
{
public:
    using RhiBitmapChildWindow::RhiBitmapChildWindow;
    bool paintBitmap() override
    {
        if (isBitmapValid())
            return false;
        paintBuffer().fill(QColor(writeIndex() * 10, 0, 0));
        setBitmapValid(true);
        return true;
    }
};

class CountingInput : public RhiChildWindowInput
{
public:
    using RhiChildWindowInput::RhiChildWindowInput;
    void onTimer() override { ++*ticks; }
    std::shared_ptr<int> ticks = std::make_shared<int>(0);
};

class TimedPane : public RhiChildWindow
{
public:
    using RhiChildWindow::RhiChildWindow;
    RhiChildWindowInput* createInput() override { return new CountingInput(this); }
};

class PinchKindsPane : public RhiChildWindow
{
public:
    using RhiChildWindow::RhiChildWindow;
    void pinchZoomKinds(int* horizontal, int* vertical) const override
    {
        *horizontal = 1;
        *vertical = 2;
    }
};

void runEvents(int ms)
{
    QElapsedTimer timer;
    timer.start();
    while (timer.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

} // namespace

TEST(RhiChildWindow, APaneJoinsItsDocumentOnceAndEveryChangeRebuildsTheTables)
{
    MultiRhiWindow document(nullptr);
    auto* first = new ResizeRecordingPane(&document, 7);
    auto* second = new ResizeRecordingPane(&document, 3);
    ASSERT_EQ(document.childWindows(), (std::vector<RhiChildWindow*>{first, second}));

    // A frame rebuilds the tables; adding a pane it already holds asks for that again.
    document.rebuildRectTables(0, 0, nullptr);
    ASSERT_FALSE(document.needsToRebuildRectTables());
    document.addChildWindow(first);
    EXPECT_EQ(document.childWindows().size(), 2u) << "not added twice";
    EXPECT_TRUE(document.needsToRebuildRectTables());

    document.sortChildWindows();
    EXPECT_EQ(document.childWindows(), (std::vector<RhiChildWindow*>{second, first}));
    EXPECT_EQ(document.childWindowById(7), first);
    EXPECT_EQ(document.childWindowById(8), nullptr);
    EXPECT_EQ(first->window(), &document);

    document.rebuildRectTables(0, 0, nullptr);
    delete second;
    EXPECT_EQ(document.childWindows(), (std::vector<RhiChildWindow*>{first}));
    EXPECT_TRUE(document.needsToRebuildRectTables());
}

TEST(RhiChildWindow, APaneOutlivingItsDocumentNoLongerTouchesIt)
{
    auto document = std::make_unique<MultiRhiWindow>(nullptr);
    QPointer<RhiChildWindow> pane = new ResizeRecordingPane(document.get(), 1);
    document.reset(); // clears the pane's owner reference, then deletes the pane
    EXPECT_TRUE(pane.isNull());
}

TEST(RhiChildWindow, GeometryGivesInclusiveRectanglesAndTheSizeToOnResize)
{
    ResizeRecordingPane pane(nullptr, 1);
    EXPECT_EQ(pane.geometry(), QRect(QPoint(0, 0), QPoint(-1, -1))) << "empty until placed";
    pane.setGeometry(QRect(QPoint(10, 20), QPoint(109, 69)));
    EXPECT_EQ(pane.localRect(), QRect(QPoint(0, 0), QPoint(99, 49)));
    EXPECT_EQ(pane.drawingRect(), QRect(QPoint(10, 20), QPoint(109, 69)));
    EXPECT_EQ(pane.clipRect(), QRect(QPoint(10, 20), QPoint(109, 69)));
    ASSERT_EQ(pane.resizes.size(), 1u);
    EXPECT_EQ(pane.resizes[0], std::make_pair(100, 50));

    // A one-pixel pane and an emptied one.
    pane.setGeometry(QRect(QPoint(5, 5), QPoint(5, 5)));
    EXPECT_EQ(pane.localRect(), QRect(QPoint(0, 0), QPoint(0, 0)));
    EXPECT_EQ(pane.resizes.back(), std::make_pair(1, 1));
}

TEST(RhiBitmapChildWindow, RepaintsCycleThroughThreeBuffersOfThePaneSize)
{
    NumberedBitmapPane pane(nullptr, 1);
    EXPECT_FALSE(pane.needsBackgroundFill());
    EXPECT_TRUE(pane.isBitmapVisible());
    pane.setGeometry(QRect(QPoint(30, 40), QPoint(69, 59)));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(pane.buffer(i).size(), QSize(40, 20));
        EXPECT_EQ(pane.buffer(i).format(), QImage::Format_RGB32);
        EXPECT_EQ(pane.buffer(i).devicePixelRatio(), 1.0);
    }

    std::vector<int> used;
    for (int repaint = 0; repaint < 4; ++repaint) {
        pane.requestUpdate(); // invalidates (no GPU window: no frame to ask for)
        ASSERT_TRUE(pane.paintBitmap());
        EXPECT_FALSE(pane.paintBitmap()) << "a valid bitmap is not painted again";
        used.push_back(pane.nextPaintBuffer());
    }
    EXPECT_EQ(used, (std::vector<int>{0, 1, 2, 0}));
    EXPECT_EQ(pane.buffer(1).pixelColor(0, 0), QColor(10, 0, 0));
    EXPECT_EQ(pane.buffer(2).pixelColor(39, 19), QColor(20, 0, 0));

    pane.setGeometry(QRect(QPoint(0, 0), QPoint(9, 9)));
    EXPECT_FALSE(pane.isBitmapValid()) << "a new size invalidates the bitmap";
}

TEST(RhiChildWindowInput, DestroyingThePaneStopsTheRepeatTimerForGood)
{
    auto* pane = new TimedPane(nullptr, 1);
    auto* input = static_cast<CountingInput*>(pane->input());
    EXPECT_EQ(pane->input(), input) << "made once";
    const std::shared_ptr<int> ticks = input->ticks;
    input->startTimer();
    runEvents(120);
    EXPECT_GT(*ticks, 0) << "the 25 ms timer ticks while the pane lives";

    QPointer<RhiChildWindowInput> guard = input;
    delete pane;
    const int atDestruction = *ticks;
    runEvents(120);
    EXPECT_EQ(*ticks, atDestruction);
    // processEvents leaves deferred deletions to the event loop they were posted from.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(guard.isNull()) << "deleted later through the event loop";
}

TEST(RhiChildWindowInput, ContextMenusReachThePaneUnlessTheInputIsBusy)
{
    ResizeRecordingPane pane(nullptr, 1);
    QContextMenuEvent menu(QContextMenuEvent::Mouse, QPoint(3, 4), QPoint(3, 4));
    QCoreApplication::sendEvent(pane.input(), &menu);
    EXPECT_EQ(pane.menus, 1);
    QCoreApplication::sendEvent(&pane, &menu);
    EXPECT_EQ(pane.menus, 2) << "the pane's own context-menu event";

    pane.input()->setBusy(true);
    EXPECT_TRUE(QCoreApplication::sendEvent(pane.input(), &menu)) << "swallowed";
    EXPECT_EQ(pane.menus, 2);
}

TEST(RhiChildWindow, GestureDefaultsAndThePinchLockFollowTheVerticalKind)
{
    RhiChildWindow plain(nullptr, 1);
    int h = -1;
    int v = -1;
    plain.pinchZoomKinds(&h, &v);
    EXPECT_EQ(h, 0);
    EXPECT_EQ(v, 0);
    EXPECT_EQ(plain.pinchAxisLock(), 0);
    EXPECT_EQ(plain.gestureKind(), 0);
    EXPECT_EQ(plain.placeVideoControls(1.0), std::make_pair(false, false));
    EXPECT_TRUE(plain.allowsVideoControls(false));
    EXPECT_EQ(plain.overlayTextIndex(), -1);
    QRgb color = 1;
    EXPECT_FALSE(plain.getBackgroundColor(&color));

    PinchKindsPane pinch(nullptr, 2);
    EXPECT_EQ(pinch.pinchAxisLock(), 2);
}
