// What a frequency pane does with the pointer: the wheel rules, the context menu kinds, presses
// that start selections or cursor drags, the edge auto-scroll and the snapping of dragged frames
// and frequencies.
#include "FrequencyPaneRig.h"

#include "engine/SessionTestSupport.h"

#include "core/MainApp.h"
#include "views/framework/EdgeAutoScroll.h"
#include "views/frequency/FrequencyViewInput.h"
#include "views/frequency/states/FreqViewDragStates.h"
#include "views/frequency/states/FreqViewState.h"

#include <QWheelEvent>

#include <gtest/gtest.h>

namespace FrequencyPointerTests {

using FrequencyPaneRig::Document;
using namespace FreqViewStates;

struct Pointer : ::testing::Test, Document
{
    /// The document gets `frames` recorded frames, so that a pane's selection has frames to
    /// select in.
    bool recordFrames(int frames)
    {
        return SessionTestSupport::recordFrames(*session->getImplementation(), 0, frames);
    }
    FrameRange selection() const { return session->getTimeSelection().getSelection(); }

    static std::vector<std::string> wheel(FrequencyView& pane, QPointF at, QPoint angle, Qt::KeyboardModifiers mods,
                                          Qt::MouseEventSource source, FakeFreqViewNavigation& nav)
    {
        nav.calls.clear();
        QWheelEvent event(at, at, QPoint(), angle, Qt::NoButton, mods, Qt::NoScrollPhase, false, source);
        pane.onWheel(&event, false);
        return nav.calls;
    }
};

TEST_F(Pointer, WheelRules)
{
    FrequencyViewSpectrogram pane(session.get(), nullptr, nullptr, 2);
    place(pane, 400, 300);
    const auto plain = Qt::MouseEventNotSynthesized;
    const auto gesture = Qt::MouseEventSynthesizedByApplication;
    using V = std::vector<std::string>;
    // The frequency pixel of y = 100 on a vertical axis of 300 pixels is 199 (mirrored).
    EXPECT_EQ(wheel(pane, {0, 100}, {0, 120}, {}, plain, navigation), V{}) << "x = 0 lies outside";
    EXPECT_EQ(wheel(pane, {1, 100}, {0, 120}, {}, plain, navigation), V{"time 120 1 0"});
    EXPECT_EQ(wheel(pane, {399, 100}, {0, 120}, {}, plain, navigation), V{"time 120 399 0"});
    EXPECT_EQ(wheel(pane, {400, 100}, {0, 120}, {}, plain, navigation), V{}) << "beyond the extent - 1";
    EXPECT_EQ(wheel(pane, {50, 100}, {0, -120}, Qt::ControlModifier, plain, navigation), V{"time -120 50 1"})
        << "Command zooms by pages";
    EXPECT_EQ(wheel(pane, {50, 100}, {0, 120}, Qt::ShiftModifier | Qt::AltModifier, plain, navigation),
              (V{"time 120 50 0", "frequency 199 199 120"}))
        << "Shift+Alt: both axes, the vertical delta";
    EXPECT_EQ(wheel(pane, {50, 100}, {-240, 120}, Qt::AltModifier, plain, navigation), V{"frequency 199 199 -240"})
        << "Alt: the frequency axis, the horizontal delta first";
    EXPECT_EQ(wheel(pane, {50.5, 100.4}, {0, 120}, Qt::AltModifier, plain, navigation), V{"frequency 199 199 120"})
        << "positions round half away from zero";
    EXPECT_EQ(wheel(pane, {50, 100}, {60, -120}, {}, gesture, navigation), (V{"time 60 50 0", "frequency 199 199 -120"}))
        << "a trackpad gesture zooms each axis by its own component";

    // With a frequency cursor the frequency zoom keeps the cursor's frequency in place.
    pane.frequencyCursorValid = true;
    pane.cursorFrequency = 440.0;
    const double cursorPixel = pane.getFrequencyConverter()->frequencyToPixel(440.0);
    EXPECT_EQ(wheel(pane, {50, 100}, {0, 120}, Qt::AltModifier, plain, navigation),
              V{QStringLiteral("frequency %1 199 120").arg(cursorPixel).toStdString()});
}

TEST_F(Pointer, TheSpectrumsWheelZoomsFrequencyOrItsLevelAxis)
{
    FrequencyViewSpectrum pane(session.get(), nullptr, true, nullptr, 3);
    place(pane, 400, 300, false); // frequency along x, level along y
    using V = std::vector<std::string>;
    const auto plain = Qt::MouseEventNotSynthesized;
    const auto gesture = Qt::MouseEventSynthesizedByApplication;
    EXPECT_EQ(wheel(pane, {80, 100}, {0, 120}, {}, plain, navigation), V{"frequency 80 80 120"})
        << "a mouse wheel zooms the frequency only";
    EXPECT_EQ(wheel(pane, {80, 100}, {10, -120}, {}, gesture, navigation), V{"level 0 100 -120"})
        << "a vertical gesture runs along the level axis";
    EXPECT_EQ(wheel(pane, {80, 100}, {-120, 10}, {}, gesture, navigation), V{"frequency 80 80 -120"});
}

class MenuApp : public MainApp
{
public:
    bool showViewContextMenu(int contextId, QPoint, RhiChildWindow* view, bool) override
    {
        kinds.push_back(contextId);
        views.push_back(view);
        return true;
    }
    std::vector<int> kinds;
    std::vector<RhiChildWindow*> views;
};

TEST_F(Pointer, ContextMenuKinds)
{
    FrequencyViewSpectrogram spectrogram(session.get(), nullptr, nullptr, 2);
    FrequencyViewSpectrum side(session.get(), nullptr, true, nullptr, 3);
    place(spectrogram, 400, 300);
    place(side, 400, 300);
    EXPECT_EQ(spectrogram.contextMenuKind(QPoint(200, 280)), FrequencyView::spectrogramMenu);
    EXPECT_EQ(navigation.anchorFrame, 20000) << "the zoom anchor is the frame under the pointer";
    EXPECT_EQ(side.contextMenuKind(QPoint(200, 280)), FrequencyView::spectrumMenu);

    Slider& slider = addSlider(spectrogram);
    side.drawSliderOverlay(); // each pane lays the slider out for itself, as every frame does
    spectrogram.drawSliderOverlay();
    const int y = int(std::lround(spectrogram.frequencyPixelOf(slider.fundamental)));
    EXPECT_EQ(spectrogram.contextMenuKind(QPoint(200, y)), FrequencyView::sliderInSpectrogramMenu);
    EXPECT_EQ(spectrogram.getHitSlider(), &slider);
    EXPECT_EQ(side.contextMenuKind(QPoint(200, y)), FrequencyView::sliderInSpectrumMenu);
    EXPECT_EQ(spectrogram.contextMenuKind(QPoint(200, 290)), FrequencyView::spectrogramMenu);
    EXPECT_EQ(spectrogram.getHitSlider(), nullptr) << "each menu starts from an empty hit";

    MenuApp app;
    handle->setMainApp(&app);
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(200, y), QPoint(1200, 700));
    spectrogram.contextMenuEvent(&event);
    handle->setMainApp(nullptr);
    EXPECT_EQ(app.kinds, std::vector<int>{FrequencyView::sliderInSpectrogramMenu});
    EXPECT_EQ(app.views, std::vector<RhiChildWindow*>{&spectrogram});
}

TEST_F(Pointer, PressesStartSelectionsOrCursorDrags)
{
    FrequencyViewSpectrogram pane(session.get(), nullptr, nullptr, 2);
    place(pane, 400, 300);
    GuiControllerQt& controller = pane.frequencyInput()->controller();
    auto pressFromWait = [&](Qt::KeyboardModifiers mods, QPoint at) {
        controller.setState(waitState);
        controller.currentState()->onLeftButtonDown(mods, at);
        return controller.currentState() == controller.stateAt(waitState) ? 0 : [&] {
            for (unsigned i = 0; i < 17; ++i)
                if (controller.stateAt(i) == controller.currentState())
                    return int(i);
            return -1;
        }();
    };
    options().lockSelection2 = true;
    EXPECT_EQ(pressFromWait({}, {200, 150}), int(moveCursorState)) << "a locked selection: a press moves the cursor";
    EXPECT_EQ(pressFromWait(Qt::ControlModifier, {200, 150}), int(enterDragSelectState));
    options().lockSelection2 = false;
    EXPECT_EQ(pressFromWait({}, {200, 150}), int(enterDragSelectState));

    ASSERT_TRUE(recordFrames(40000));
    session->getTimeSelection().publishedCursor = 10000;
    EXPECT_EQ(pressFromWait(Qt::ShiftModifier, {300, 150}), int(modifyDragSelectState));
    EXPECT_EQ(selection(), FrameRange(10000, 30000)) << "Shift extends from the cursor to the press";

    RangedViewBase::edgeGrabDistance = 4;
    session->getTimeSelection().setSelection(FrameRange(10000, 30000));
    EXPECT_EQ(pressFromWait({}, {101, 150}), int(modifyDragSelectState)) << "near a selection edge";
    EXPECT_EQ(pressFromWait({}, {2, 150}), int(enterDragSelectState)) << "the margin never hits an edge or slider";

    // A spectrum alone takes no part in time selections: a press traces only over a peak.
    session->getViewData().freqViewInput.setDisplayMode(1, 0);
    FrequencyViewSpectrum spectrum(session.get(), nullptr, false, nullptr, 2);
    place(spectrum, 400, 300, false);
    GuiControllerQt& sc = spectrum.frequencyInput()->controller();
    sc.currentState()->onLeftButtonDown({}, QPoint(200, 150));
    EXPECT_EQ(sc.currentState(), sc.stateAt(waitState));
    spectrum.peakCount = 1;
    sc.currentState()->onLeftButtonDown({}, QPoint(200, 150));
    EXPECT_EQ(sc.currentState(), sc.stateAt(traceSpectrumState));
}

TEST_F(Pointer, EdgeAutoScroll)
{
    struct Case
    {
        int t, extent, first, end, columns;
        bool active, towardsEnd;
        int distance;
    };
    const Case cases[] = {
        {5, 30, 100, 200, 1000, false, false, 0},   // narrower than 31: never
        {14, 400, 16, 200, 1000, true, false, -1},  // data before: towards the start
        {14, 400, 15, 200, 1000, false, false, 0},  // nothing before
        {15, 400, 100, 200, 1000, false, false, 0},
        {390, 400, 100, 200, 1000, true, true, -5}, // towards the end
        {390, 400, 100, 990, 1000, false, false, 0},// nothing after
    };
    for (const Case& c : cases) {
        EdgeAutoScroll s;
        EXPECT_EQ(s.update(c.t, c.extent, c.first, c.end, c.columns), c.active) << c.t << "/" << c.extent;
        EXPECT_EQ(s.active, c.active);
        if (c.active) {
            EXPECT_EQ(s.towardsEnd, c.towardsEnd);
            EXPECT_EQ(s.distance, c.distance);
            EXPECT_FALSE(s.update(c.t, c.extent, c.first, c.end, c.columns)) << "already scrolling";
        }
    }
    struct Step
    {
        int distance, selection, cursor;
    };
    for (const Step& s : {Step{-30, 15, 7}, Step{-120, 120, 60}, Step{-10, 10, 5}, Step{-1, 1, 1}}) {
        EdgeAutoScroll a;
        a.distance = s.distance;
        EXPECT_EQ(a.selectionStep(), s.selection) << s.distance;
        EXPECT_EQ(a.cursorStep(), s.cursor) << s.distance;
    }
}

TEST_F(Pointer, DragSelectionScrollsAtTheEdgeAndSnapsTo256Frames)
{
    FrequencyViewSpectrogram pane(session.get(), nullptr, nullptr, 2);
    place(pane, 400, 300);
    // Ten frames per pixel: pixel p shows frame 20000 + 10 (p - 200); 256 frames are 25.6 pixels.
    FreqViewModelInput& input = session->getViewData().freqViewInput;
    input.framesPerPixel = 10.0;
    input.pixelsPerFrame = 0.1;
    ASSERT_TRUE(recordFrames(40000));
    GuiControllerQt& controller = pane.frequencyInput()->controller();
    controller.setMousePosition(QPoint(100, 150));
    controller.setState(dragSelectState);
    auto* drag = static_cast<DragSelect*>(controller.currentState());

    // Frame 19200 (75 x 256) lies on pixel 120: within 2 pixels the drag snaps to it. The
    // selection goes into the pane's own document.
    drag->onMouseMove({}, QPoint(121, 150));
    EXPECT_EQ(selection().end, 19200);
    drag->onMouseMove({}, QPoint(123, 150));
    EXPECT_EQ(selection().end, 19230) << "farther away: the pixel's own frame";
    EXPECT_EQ(selection().start, 19000) << "the press at pixel 100 is 6 pixels from a multiple";

    input.visibleColumnRange = FrameRange(100, 300);
    input.totalColumns = 1000;
    EXPECT_FALSE(pane.frequencyInput()->isTimerActive());
    drag->onMouseMove({}, QPoint(5, 150));
    EXPECT_TRUE(drag->autoScrollState().active);
    EXPECT_TRUE(pane.frequencyInput()->isTimerActive()) << "the repeat timer runs the scroll";
    session->getTimeSelection().setSelection(FrameRange(5000, 10000));
    drag->onTimer(0);
    EXPECT_EQ(selection(), FrameRange(4900, 10000)) << "10 pixels' worth towards the start";
    EXPECT_EQ(input.timeRangeInFrames(input.timeRange).start, 4900 - 150)
        << "the window asked for follows the moving start, 15 pixels' worth right of its left edge";
    controller.setState(waitState);
    EXPECT_FALSE(pane.frequencyInput()->isTimerActive());
}

// The pane's document is not the engine's current one here: a cursor drag still moves its own
// cursor (pixel p shows frame 20000 + 100 (p - 200)).
TEST_F(Pointer, ACursorDragMovesTheCursorOfThePanesOwnDocument)
{
    FrequencyViewSpectrogram pane(session.get(), nullptr, nullptr, 2);
    place(pane, 400, 300);
    ASSERT_NE(handle->getCurrentFileSession(), session.get());
    GuiControllerQt& controller = pane.frequencyInput()->controller();
    controller.setMousePosition(QPoint(200, 150));
    controller.setState(moveCursorState);
    controller.currentState()->onMouseMove({}, QPoint(250, 150));
    EXPECT_EQ(session->getTimeSelection().getCursor(), 25000);
    controller.currentState()->onMouseMove({}, QPoint(180, 150));
    EXPECT_EQ(session->getTimeSelection().getCursor(), 18000);
    controller.setState(waitState);
}

TEST_F(Pointer, SnapModesAndTheirAltPartners)
{
    struct Case
    {
        int mode;
        Qt::KeyboardModifiers mods;
        int effective;
    };
    const Case cases[] = {{0, {}, 0}, {0, Qt::AltModifier, 2}, {2, Qt::AltModifier, 0}, {1, Qt::AltModifier, 3},
                          {3, Qt::AltModifier, 1}, {1, {}, 1}, {7, Qt::AltModifier, 7}};
    for (const Case& c : cases) {
        options().snapMode = c.mode;
        EXPECT_EQ(effectiveSnapMode(c.mods), c.effective) << c.mode;
    }
}

} // namespace FrequencyPointerTests
