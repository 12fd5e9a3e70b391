// The waveform pane driven by real mouse and wheel events on a window: a click places the cursor,
// a drag selects, Shift extends the selection, a cursor drag at the end scrolls the frequency
// views, the wheel zooms around the pointer, and a press on a track button does neither.
#include "WavePaneRig.h"

#include "views/framework/GuiControllerQt.h"
#include "views/wave/WaveView.h"
#include "views/wave/WaveViewInput.h"
#include "views/wave/WaveViewStates.h"

#include <QCoreApplication>
#include <QTest>
#include <QWheelEvent>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>

namespace WaveViewInteractionTests {

// The GPU window's input routing in small: the pane fills the window, so the window's mouse, wheel
// and leave events go to the pane's input as they are.
class PaneRouter : public QObject
{
public:
    explicit PaneRouter(WaveView* pane_) : pane(pane_) {}
    bool eventFilter(QObject*, QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::Leave:
            QCoreApplication::sendEvent(pane->input(), e);
            return true;
        default:
            return false;
        }
    }
    WaveView* pane;
};

// A 400 x 100 pane in the spectrogram mode: 400 columns of 512 frames over five seconds of a sine.
struct Interaction : ::testing::Test
{
    explicit Interaction(int channels = 1) : doc(240000, channels) {}
    void SetUp() override
    {
        ASSERT_TRUE(doc.ok);
        doc.view().timeSelection.setDisplayMode(2); // the spectrogram: the waveform takes part in selections
        pane = std::make_unique<WaveView>(doc.session, nullptr, 6);
        pane->setGeometry(QRect(0, 0, 400, 100));
        doc.layout(400);
        // The document view keeps the frequency views' window on the pane's 400 columns; at 512
        // frames a column (the opened file alone fits them at 600) there is room to scroll to the end.
        doc.view().freqViewInput.setHop(512);
        doc.view().freqViewInput.setFrameRange(0, 400 * doc.view().freqViewInput.hop);
        doc.update();
        router = std::make_unique<PaneRouter>(pane.get());
        window.resize(400, 100);
        window.installEventFilter(router.get());
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
    int frameAt(int x) const { return pane->getViewRange()->pixelToFrame(x); }
    double framesPerPixel() const { return pane->getViewRange()->framesPerPixel; }
    unsigned state() const { return static_cast<unsigned>(indexOf(controller()->currentState())); }
    GuiControllerQt* controller() const { return static_cast<WaveViewInput*>(pane->input())->controller(); }
    int indexOf(GuiState* s) const
    {
        for (unsigned i = 0; i < 5; ++i)
            if (controller()->stateAt(i) == s)
                return static_cast<int>(i);
        return -1;
    }
    void wheel(QPoint at, int delta, Qt::KeyboardModifiers modifiers)
    {
        QWheelEvent e(at, window.mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(&window, &e);
    }
    FrameRange selection() { return doc.view().timeSelection.selection; }
    int cursor() { return doc.view().timeSelection.cursorFrame; }

    WavePaneRig::Document doc;
    std::unique_ptr<WaveView> pane;
    std::unique_ptr<PaneRouter> router;
    QWindow window;
};

TEST_F(Interaction, AClickPlacesTheCursor)
{
    ASSERT_EQ(state(), WaveViewStates::waitState);
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    EXPECT_EQ(cursor(), frameAt(100));
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_EQ(state(), WaveViewStates::waitState);

    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(321, 10));
    EXPECT_EQ(cursor(), frameAt(321));
}

TEST_F(Interaction, ADragSelectsAndShiftExtends)
{
    // With lockSelection2 off a plain drag selects (with it on, only while Ctrl is held).
    doc.options().lockSelection2 = false;
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(100, 50));
    EXPECT_EQ(state(), WaveViewStates::enterDragSelect);
    for (int x = 102; x <= 200; x += 7)
        QTest::mouseMove(&window, QPoint(x, 50));
    QTest::mouseMove(&window, QPoint(200, 50));
    EXPECT_EQ(state(), WaveViewStates::dragSelect);
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(200, 50));
    EXPECT_EQ(state(), WaveViewStates::waitState);
    // The ends snap to multiples of 256 frames within 2 pixels: within 2 pixels' frames.
    const FrameRange dragged = selection();
    EXPECT_LE(std::abs(dragged.start - frameAt(100)), 2 * framesPerPixel()) << dragged.start;
    EXPECT_LE(std::abs(dragged.end - frameAt(200)), 2 * framesPerPixel()) << dragged.end;
    EXPECT_EQ(cursor(), dragged.start) << "the cursor goes to the selection's start";

    // Shift extends from the cursor to the pointer and grabs the moving edge.
    QTest::mousePress(&window, Qt::LeftButton, Qt::ShiftModifier, QPoint(300, 50));
    EXPECT_EQ(state(), WaveViewStates::modifyDragSelect);
    EXPECT_EQ(selection(), FrameRange(dragged.start, frameAt(300)));
    for (int x = 300; x <= 340; x += 5)
        QTest::mouseMove(&window, QPoint(x, 50));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(340, 50));
    EXPECT_EQ(state(), WaveViewStates::waitState);
    EXPECT_EQ(selection().start, dragged.start);
    EXPECT_LE(std::abs(selection().end - frameAt(340)), 2 * framesPerPixel());
}

TEST_F(Interaction, ACursorDragAtTheEndScrollsTheFrequencyViewsAndCarriesTheCursor)
{
    // With lockSelection2 on a plain drag moves the cursor. Near the pane's end (within 15 pixels)
    // each timer tick scrolls the frequency views' window towards the end and moves the cursor by
    // as many frames.
    doc.options().lockSelection2 = true;
    FreqViewModelInput& input = doc.view().freqViewInput;
    ASSERT_EQ(input.getFirstVisibleColumn(), 0);
    ASSERT_LT(input.getEndVisibleColumn(), input.totalColumns - 15) << "room to scroll towards the end";
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(300, 50));
    EXPECT_EQ(state(), WaveViewStates::moveCursor);
    QTest::mouseMove(&window, QPoint(380, 50));
    const int placed = cursor();
    EXPECT_EQ(placed, frameAt(380));
    QTest::mouseMove(&window, QPoint(395, 50)); // 10 pixels deep in the zone: 5 columns a tick
    EXPECT_TRUE(pane->input()->isTimerActive());
    EXPECT_EQ(cursor(), placed) << "in the zone the pointer no longer places the cursor";
    controller()->currentState()->onTimer(0);
    EXPECT_EQ(input.pendingColumnRange.start, 5);
    EXPECT_EQ(cursor(), placed + 5 * input.hop);
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(395, 50));
    EXPECT_EQ(state(), WaveViewStates::waitState);
    EXPECT_FALSE(pane->input()->isTimerActive());
}

TEST_F(Interaction, APressNearASelectionEdgeMovesThatEdge)
{
    doc.view().timeSelection.setSelection(FrameRange(frameAt(100), frameAt(200)));
    doc.update();
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, QPoint(201, 50));
    EXPECT_EQ(state(), WaveViewStates::modifyDragSelect);
    EXPECT_EQ(pane->pointerShape, WaveViewBase::pointerSplitHorizontal);
    for (int x = 201; x <= 260; x += 6)
        QTest::mouseMove(&window, QPoint(x, 50));
    QTest::mouseMove(&window, QPoint(260, 50));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, QPoint(260, 50));
    EXPECT_EQ(selection().start, frameAt(100)) << "the start stays";
    EXPECT_LE(std::abs(selection().end - frameAt(260)), 2 * framesPerPixel());
}

TEST_F(Interaction, TheWheelZoomsAroundThePointer)
{
    const int pointer = 100;
    const int anchored = frameAt(pointer);
    const double before = framesPerPixel();
    for (int i = 0; i < 3; ++i)
        wheel(QPoint(pointer, 40), 120, Qt::ControlModifier);
    doc.update();
    EXPECT_LT(framesPerPixel(), before * 0.9) << "zoomed in";
    // The window is laid on whole columns of the frequency views: the anchor may move by a hop.
    const int hop = doc.view().freqViewInput.hop;
    EXPECT_LE(std::abs(frameAt(pointer) - anchored), hop) << "the frame under the pointer stays there";

    const double zoomedIn = framesPerPixel();
    wheel(QPoint(pointer, 40), -240, Qt::NoModifier);
    doc.update();
    EXPECT_GT(framesPerPixel(), zoomedIn * 1.1) << "zoomed out";
    EXPECT_LE(std::abs(frameAt(pointer) - anchored), 2 * hop);
}

TEST_F(Interaction, WheelStepsInAndOutReturnToTheSameViewExactly)
{
    // One gesture at one place: the hop steps of the engine's wheel zoom are undone exactly.
    const FreqViewModelInput& input = doc.view().freqViewInput;
    const int hop = input.hop;
    const FrameRange before = input.getFrameRange();
    for (int i = 0; i < 6; ++i)
        wheel(QPoint(250, 40), 120, Qt::NoModifier);
    EXPECT_LT(input.hop, hop);
    for (int i = 0; i < 6; ++i)
        wheel(QPoint(250, 40), -120, Qt::NoModifier);
    EXPECT_EQ(input.hop, hop);
    EXPECT_EQ(input.getFrameRange(), before);
}

struct TwoChannelInteraction : Interaction
{
    TwoChannelInteraction() : Interaction(2) {}
};

TEST_F(TwoChannelInteraction, APressOnATrackButtonNeitherSelectsNorMovesTheCursor)
{
    const int before = cursor();
    QTest::mousePress(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(10, 10)); // button 1
    EXPECT_EQ(state(), WaveViewStates::waitState);
    QTest::mouseMove(&window, QPoint(60, 10));
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::ControlModifier, QPoint(60, 10));
    EXPECT_EQ(cursor(), before);
    EXPECT_TRUE(selection().isEmpty());
    EXPECT_FALSE(pane->isChannelActive()) << "the button toggled the channel off";
}

} // namespace WaveViewInteractionTests
