// The time ruler: the time range slider's frame in each display and follow mode, the frame's hit
// test, the automatic scroll of its window near the ends (also from the drags' timer), and marker
// notices from other threads. A frame whose window shows the whole file is not grabbed: a drag
// over it selects.
#include "WavePaneRig.h"

#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/WaveViewModelOutput.h"
#include "Engine/viewmodel/FreqViewMarker.h"
#include "Engine/viewmodel/TimeRulerListener.h"
#include "views/framework/GuiControllerQt.h"
#include "views/wave/TimeRulerView.h"
#include "views/wave/TimeRulerViewStates.h"
#include "views/wave/WaveViewInput.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QThread>

#include <gtest/gtest.h>

#include <thread>

namespace TimeRulerViewTests {

// A ruler 400 pixels wide mapping frame f to pixel (f - centre) / 100 + 200.
struct Ruler
{
    WavePaneRig::Document doc;
    TimeRulerView pane{doc.session, nullptr, 40};

    Ruler()
    {
        doc.view().timeSelection.setDisplayMode(2); // the spectrogram: the frame shows its window
        pane.setGeometry(QRect(0, 0, 400, 60));
        setMapping(20000.0);
    }
    void setMapping(double centreFrame)
    {
        ViewRange& r = doc.view().timeSelection.visibleRange;
        WaveViewModelOutput& out = doc.view().waveModel.mainOutput;
        r.centreFrame = out.centreFrame = centreFrame;
        r.pixelsPerFrame = out.pixelsPerFrame = 0.01;
        r.framesPerPixel = out.framesPerPixel = 100.0;
        r.centrePixel = out.centrePixel = 200.0;
    }
};

TEST(TimeRulerFrame, FrameInEachDisplayAndFollowMode)
{
    struct Case
    {
        const char* what;
        int displayMode; // 1 spectrum alone, 2 spectrogram
        FrameRange window;
        int followMode;
        double centreFrame;
        int left, right;
    };
    // Cursor at frame 25000: pixel 250. Half widths 5 and 6 (the 1-pixel cursor line is odd).
    const Case cases[] = {
        {"window as it lies", 2, FrameRange(10000, 30000), 0, 20000.0, 100, 300},
        {"no window: no frame", 2, FrameRange(), 0, 20000.0, -1, -1},
        {"spectrum alone: small frame at the cursor", 1, FrameRange(), 0, 20000.0, 245, 256},
        {"spectrum alone, with a window", 1, FrameRange(10000, 30000), 0, 20000.0, 245, 256},
        {"narrow window: small frame at its centre", 2, FrameRange(15000, 15500), 0, 20000.0, 148, 159},
        {"narrow window followed: at the cursor", 2, FrameRange(15000, 15500), 1, 20000.0, 245, 256},
        {"frame ends at the cursor", 2, FrameRange(10000, 30000), 2, 20000.0, 50, 250},
        {"kept within the pane on the right", 2, FrameRange(39000, 59000), 0, 20000.0, 390, 400},
        {"kept within the wave area on the left", 2, FrameRange(0, 20000), 0, 35000.0, 0, 50},
    };
    for (const Case& c : cases) {
        Ruler ruler;
        ASSERT_TRUE(ruler.doc.ok);
        ruler.doc.view().timeSelection.setDisplayMode(c.displayMode);
        ruler.setMapping(c.centreFrame);
        WaveViewModel& model = ruler.doc.view().waveModel;
        model.cursorFrame = 25000 + static_cast<int>(c.centreFrame - 20000.0);
        model.frequencyRange = c.window;
        ruler.doc.view().freqViewInput.followLock = c.followMode;
        ASSERT_EQ(ruler.pane.frameHalfWidthLeft, 5);
        ASSERT_EQ(ruler.pane.frameHalfWidthRight, 6);
        // The follow rules apply once the window kept its length from one frame to the next.
        ruler.pane.updateOutput(true, nullptr);
        ruler.pane.updateOutput(true, nullptr);
        EXPECT_EQ(ruler.pane.frameLeft, c.left) << c.what;
        EXPECT_EQ(ruler.pane.frameRight, c.right) << c.what;
    }
}

TEST(TimeRulerFrame, AFollowedWindowKeepsItsOffsetToTheCursor)
{
    Ruler ruler;
    ASSERT_TRUE(ruler.doc.ok);
    WaveViewModel& model = ruler.doc.view().waveModel;
    model.cursorFrame = 25000;
    model.frequencyRange = FrameRange(10000, 30000);
    ruler.doc.view().freqViewInput.followLock = 1;
    for (int i = 0; i < 3; ++i)
        ruler.pane.updateOutput(true, nullptr);
    EXPECT_EQ(ruler.pane.dragOffset, 150);
    model.cursorFrame = 26000; // pixel 260
    ruler.pane.updateOutput(true, nullptr);
    EXPECT_EQ(ruler.pane.frameLeft, 110);
    EXPECT_EQ(ruler.pane.frameRight, 310);
    // The mark the states hit-test carries the frame over the ruler's height.
    const TimeRulerMarker& mark = *ruler.doc.view().timeSelection.marker;
    EXPECT_EQ(mark.left, 110);
    EXPECT_EQ(mark.right, 310);
    EXPECT_EQ(mark.top, 0);
    EXPECT_EQ(mark.bottom, 58);
}

TEST(TimeRulerFrame, HitTestGrabsTheInteriorNearItsMiddleOnly)
{
    for (const int height : {60, 200}) {
        Ruler ruler;
        ASSERT_TRUE(ruler.doc.ok);
        ruler.pane.setGeometry(QRect(0, 0, 400, height));
        WaveViewModel& model = ruler.doc.view().waveModel;
        model.cursorFrame = 25000;
        model.frequencyRange = FrameRange(10000, 30000); // pixels 100..300
        ruler.pane.updateOutput(true, nullptr);
        auto* controller = static_cast<WaveViewInput*>(ruler.pane.input())->controller();
        auto* wait = dynamic_cast<TimeRulerViewStates::TRWaitState*>(controller->stateAt(0));
        ASSERT_NE(wait, nullptr);
        using Hit = TimeRulerViewStates::TRWaitState;
        const int middle = (height - 2) / 2;
        EXPECT_EQ(wait->hitTestFrame(QPoint(102, middle)), Hit::leftEdge);
        EXPECT_EQ(wait->hitTestFrame(QPoint(297, 5)), Hit::rightEdge);
        EXPECT_EQ(wait->hitTestFrame(QPoint(200, middle)), Hit::inside);
        EXPECT_EQ(wait->hitTestFrame(QPoint(200, 2)), Hit::inside) << "near the top";
        EXPECT_EQ(wait->hitTestFrame(QPoint(350, middle)), Hit::none);
        EXPECT_EQ(wait->hitTestFrame(QPoint(200, height)), Hit::none) << "below the frame";
        // Grab distance 4: 3g = 12 pixels from the middle, the top and the bottom.
        // On the short ruler every interior row lies within 12 of the middle, the top or the bottom.
        const int far = height == 60 ? 9 : 40;
        EXPECT_EQ(wait->hitTestFrame(QPoint(200, far)), height == 60 ? Hit::inside : Hit::none) << height;
    }
}

TEST(TimeRulerAutoScroll, StepsTowardTheZonesSideAtTheGivenSpeeds)
{
    struct Case
    {
        int width;
        int x;
        bool scrolls;
        int shift; // frames per tick, 50 frames per pixel
    };
    const Case cases[] = {
        {400, 11, true, -2 * 50},   // 4 pixels into the zone: half of it
        {400, -5, true, -7 * 50},   // 16..99 deep: 7
        {400, -135, true, -75 * 50}, // deeper: half of it again
        {400, 15, false, 0},
        {400, 390, true, 2 * 50},
        {30, 2, false, 0}, // a ruler of 30 pixels never scrolls
    };
    for (const Case& c : cases) {
        Ruler ruler;
        ASSERT_TRUE(ruler.doc.ok);
        ruler.pane.setGeometry(QRect(0, 0, c.width, 60));
        TimeSelectionModel& time = ruler.doc.view().timeSelection;
        time.setVisibleRange(FrameRange(10000, 30000));
        time.visibleRange.framesPerPixel = 50.0;
        auto* controller = static_cast<WaveViewInput*>(ruler.pane.input())->controller();
        auto* drag = dynamic_cast<TimeRulerViewStates::TimeRulerState*>(controller->stateAt(8));
        ASSERT_NE(drag, nullptr);
        EXPECT_EQ(drag->updateAutoScroll(QPoint(c.x, 20)), c.scrolls) << c.x;
        EXPECT_EQ(ruler.pane.input()->isTimerActive(), c.scrolls) << "the 25 ms timer runs while scrolling";
        if (c.scrolls)
            drag->autoScrollStep();
        EXPECT_EQ(time.visibleRange.range, FrameRange(10000 + c.shift, 30000 + c.shift)) << c.x;
        ruler.pane.stopAutoScroll();
    }
}

TEST(TimeRulerAutoScroll, EachDragsTimerTickStepsTheRulersWindow)
{
    // The selection drags (6, 7) and the cursor drag (8) scroll the ruler's own window on the
    // repeat timer, then continue at the pointer.
    for (const unsigned index : {6u, 7u, 8u}) {
        Ruler ruler;
        ASSERT_TRUE(ruler.doc.ok);
        TimeSelectionModel& time = ruler.doc.view().timeSelection;
        time.setVisibleRange(FrameRange(10000, 30000));
        time.visibleRange.framesPerPixel = 50.0;
        auto* controller = static_cast<WaveViewInput*>(ruler.pane.input())->controller();
        auto* drag = dynamic_cast<TimeRulerViewStates::TimeRulerState*>(controller->stateAt(index));
        ASSERT_NE(drag, nullptr);
        const QPoint nearEnd(390, 20); // 5 pixels into the end's zone: 2 pixels' frames a tick
        controller->setMousePosition(nearEnd);
        ASSERT_TRUE(drag->updateAutoScroll(nearEnd));
        EXPECT_TRUE(drag->onTimer(0));
        EXPECT_EQ(time.visibleRange.range, FrameRange(10100, 30100)) << index;
        EXPECT_TRUE(ruler.pane.input()->isTimerActive()) << index << ": still in the zone";
        ruler.pane.stopAutoScroll();
    }
}

// A ruler listener that notes on which thread it is told.
class Listener : public TimeRulerListener
{
public:
    void onTimeRulerRangeChanged() override { threads.push_back(QThread::currentThread()); }
    void onTimeRulerChanged() override { threads.push_back(QThread::currentThread()); }
    void onTimeRulerCursorMoved(double) override {}
    std::vector<QThread*> threads;
};

TEST(TimeRulerMarkers, NoticesFromOtherThreadsReachTheRulerOnTheMainThread)
{
    Ruler ruler;
    ASSERT_TRUE(ruler.doc.ok);
    Listener listener;
    TimeRulerEventManager& events = *ruler.doc.session->getTimeRulerEventManager();
    events.addTimeRulerListener(&listener);

    std::thread importer([&] {
        ruler.pane.onFileMarkersChanged();
        ruler.pane.onSingleMarkerChanged(nullptr);
    });
    importer.join();
    EXPECT_TRUE(listener.threads.empty()) << "the time models were touched on the importing thread";
    QCoreApplication::processEvents();
    ASSERT_EQ(listener.threads.size(), 2u);
    for (QThread* t : listener.threads)
        EXPECT_EQ(t, QThread::currentThread());

    // On the main thread the refresh happens at once.
    ruler.pane.onFileMarkersReset();
    EXPECT_EQ(listener.threads.size(), 3u);
    events.removeTimeRulerListener(&listener);
}

TEST(TimeRulerMarkers, ANoticeQueuedForARulerThatIsGoneIsDropped)
{
    WavePaneRig::Document doc;
    ASSERT_TRUE(doc.ok);
    Listener listener;
    doc.session->getTimeRulerEventManager()->addTimeRulerListener(&listener);
    {
        TimeRulerView pane(doc.session, nullptr, 40);
        std::thread importer([&] { pane.onFileMarkersChanged(); });
        importer.join();
    }
    QCoreApplication::processEvents();
    EXPECT_TRUE(listener.threads.empty());
    doc.session->getTimeRulerEventManager()->removeTimeRulerListener(&listener);
}

} // namespace TimeRulerViewTests

namespace TimeRulerViewTests {

// The ruler over the whole recording (400 pixels, 600 frames each) with the frequency views
// showing 100 columns of 512 frames; presses go through the ruler's input.
TEST(TimeRulerDrag, DraggingTheFrameMovesTheFrequencyViewsWindow)
{
    WavePaneRig::Document doc(240000);
    ASSERT_TRUE(doc.ok);
    doc.view().timeSelection.setDisplayMode(2);
    TimeRulerView pane(doc.session, nullptr, 40);
    pane.setGeometry(QRect(0, 0, 400, 60));
    doc.layout(100);
    doc.view().freqViewInput.setFrameRange(0, 100 * 512);
    doc.update();
    pane.updateOutput(true, nullptr);
    ASSERT_GT(pane.frameRight - pane.frameLeft, 12) << pane.frameLeft << ".." << pane.frameRight;
    const FrameRange before = doc.view().timeSelection.marker->position();

    QObject* input = pane.input();
    auto* controller = static_cast<WaveViewInput*>(input)->controller();
    const int grabX = (pane.frameLeft + pane.frameRight) / 2;
    QMouseEvent press(QEvent::MouseButtonPress, QPointF(grabX, 29), QPointF(grabX, 29), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &press);
    EXPECT_EQ(controller->currentState(), controller->stateAt(TimeRulerViewStates::moveState));
    EXPECT_TRUE(doc.view().timeSelection.frameDragActive);
    QMouseEvent move(QEvent::MouseMove, QPointF(grabX + 50, 29), QPointF(grabX + 50, 29), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &move);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(grabX + 50, 29), QPointF(grabX + 50, 29), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(input, &release);
    EXPECT_EQ(controller->currentState(), controller->stateAt(TimeRulerViewStates::waitState));
    EXPECT_FALSE(doc.view().timeSelection.frameDragActive);
    doc.update();
    const FrameRange after = doc.view().timeSelection.marker->position();
    const double framesPerPixel = doc.view().timeSelection.visibleRange.framesPerPixel;
    EXPECT_EQ(after.length(), before.length()) << "the window keeps its length";
    EXPECT_NEAR(after.start - before.start, 50 * framesPerPixel, 512 + framesPerPixel) << after.start;
}

// The frequency views show the whole recording, so the frame covers the ruler: a press in its
// interior near the middle line acts as a press anywhere on the ruler, by lockSelection2.
TEST(TimeRulerDrag, AFrameShowingTheWholeFileIsNotGrabbed)
{
    WavePaneRig::Document doc(240000);
    ASSERT_TRUE(doc.ok);
    doc.view().timeSelection.setDisplayMode(2);
    TimeRulerView pane(doc.session, nullptr, 40);
    pane.setGeometry(QRect(0, 0, 400, 60));
    doc.layout(100);
    doc.view().freqViewInput.setFrameRange(0, 240000);
    doc.update();
    pane.updateOutput(true, nullptr);
    const FrameRange window = doc.view().timeSelection.marker->position();
    ASSERT_LE(window.start, 0);
    ASSERT_GE(window.end, 240000);

    QObject* input = pane.input();
    auto* controller = static_cast<WaveViewInput*>(input)->controller();
    auto send = [&](QEvent::Type type, int x, Qt::MouseButtons buttons) {
        QMouseEvent event(type, QPointF(x, 29), QPointF(x, 29), type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton,
                          buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(input, &event);
    };
    for (const bool locked : {false, true}) {
        doc.options().lockSelection2 = locked;
        doc.view().timeSelection.clearSelection();
        send(QEvent::MouseButtonPress, 150, Qt::LeftButton);
        EXPECT_EQ(controller->currentState(), controller->stateAt(locked ? TimeRulerViewStates::moveCursor
                                                                         : TimeRulerViewStates::enterDragSelect))
            << "locked " << locked;
        EXPECT_FALSE(doc.view().timeSelection.frameDragActive);
        for (int x = 160; x <= 250; x += 10)
            send(QEvent::MouseMove, x, Qt::LeftButton);
        send(QEvent::MouseButtonRelease, 250, Qt::NoButton);
        doc.update();
        EXPECT_EQ(controller->currentState(), controller->stateAt(TimeRulerViewStates::waitState));
        EXPECT_EQ(doc.view().timeSelection.marker->position(), window) << "the window stays";
        const FrameRange selection = doc.view().timeSelection.getSelection();
        if (locked) {
            EXPECT_TRUE(selection.isEmpty()) << selection.start << ".." << selection.end;
        } else {
            const ViewRange& ruler = *pane.getViewRange();
            EXPECT_NEAR(selection.start, ruler.pixelToFrame(150), 2 * ruler.framesPerPixel) << "locked " << locked;
            EXPECT_NEAR(selection.end, ruler.pixelToFrame(250), 2 * ruler.framesPerPixel);
        }
    }
}

} // namespace TimeRulerViewTests
