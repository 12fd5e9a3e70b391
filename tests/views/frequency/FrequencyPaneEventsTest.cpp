// A spectrogram pane in a real window under the display server, driven by real mouse, wheel, key
// and gesture events: the hover shows the note readout, a press on a note slider's label plays
// its line while a drag by the line itself moves the slider in frequency, the wheel zooms the
// frequency axis around the pointer, a pinch zooms the time axis, and an arrow key's release does
// not step a second time.
#include "FrequencyPaneRig.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/settings/AnalyzerDisplayType.h"
#include "Engine/settings/FrequencyConverter.h"
#include "views/frequency/FrequencyViewInput.h"
#include "views/frequency/states/FreqViewState.h"

#include <QCoreApplication>
#include <QNativeGestureEvent>
#include <QPointingDevice>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <algorithm>

namespace FrequencyPaneEventsTests {

using FrequencyPaneRig::Document;

class Spectrogram : public FrequencyViewSpectrogram
{
public:
    using FrequencyViewSpectrogram::FrequencyViewSpectrogram;
    int textLineHeight() const override { return 12; }
};

// Hands the window's pointer, wheel, key and gesture events to the pane's input, as the document
// view does for the pane under the pointer (the pane fills the window).
class PaneWindow : public QWindow
{
public:
    explicit PaneWindow(FrequencyView& p) : pane(p) {}

protected:
    bool event(QEvent* e) override
    {
        switch (e->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseMove:
        case QEvent::Wheel:
        case QEvent::KeyPress:
        case QEvent::KeyRelease:
        case QEvent::Leave:
        case QEvent::NativeGesture:
            QCoreApplication::sendEvent(pane.input(), e);
            return true;
        default:
            return QWindow::event(e);
        }
    }

private:
    FrequencyView& pane;
};

struct Events : ::testing::Test, Document
{
    Events()
    {
        fake = FreqViewNavigation::install(nullptr); // the engine's own navigation
        AppEngineImplementation* impl = handle->getImplementation();
        impl->fileSessions.push_back(session.get());
        impl->currentSession = session.get();
        session->getViewData().freqViewInput.setUseHoverCursor(true);
        display = *options().analyzerDisplayType;
        Options::AnalyzerDisplayType& d = *options().analyzerDisplayType;
        d.trackPitchOn2ndSpectrum = d.showFreqOn2ndSpectrum = d.showIntensityOn2ndSpectrum = d.pitchCursorLabel = true;
        place(pane, 400, 300);
        window.resize(400, 300);
        window.show();
    }
    ~Events() override
    {
        window.hide();
        *options().analyzerDisplayType = display;
        AppEngineImplementation* impl = handle->getImplementation();
        impl->fileSessions.clear();
        impl->currentSession = nullptr;
        FreqViewNavigation::install(fake);
    }

    GuiControllerQt& controller() { return pane.frequencyInput()->controller(); }

    Spectrogram pane{session.get(), nullptr, nullptr, 2};
    PaneWindow window{pane};
    FreqViewNavigation* fake = nullptr;
    Options::AnalyzerDisplayType display;
};

TEST_F(Events, HoverShowsTheNoteReadout)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const int y = int(std::lround(pane.frequencyPixelOf(440.0)));
    QTest::mouseMove(&window, QPoint(150, y));
    QTest::mouseMove(&window, QPoint(160, y));
    EXPECT_TRUE(pane.hoverActive);
    EXPECT_TRUE(pane.frequencyCursorValid);
    ASSERT_NEAR(pane.cursorFrequency, 440.0, 440.0 * 0.01) << "one pixel is about 2 % of an octave";
    const auto lines = pane.readoutLines(0.0f, 0.0f);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(lines[0].second, QStringLiteral("Cursor:"));
    EXPECT_EQ(lines[1].second, FrequencyViewRenderer::noteText(pane.cursorFrequency));
    EXPECT_TRUE(lines[1].second.startsWith(QString::fromStdString(FrequencyConverter::getInstance().getNoteName(57))))
        << lines[1].second.toStdString();
    EXPECT_EQ(lines[2].second, QString::number(pane.cursorFrequency, 'f', 0) + QStringLiteral(" Hz"));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&window, &leave);
    EXPECT_FALSE(pane.hoverActive);
    EXPECT_LT(pane.frequencyPixel, 0.0);
}

TEST_F(Events, ALabelPressPlaysItsLineAndADragByTheLineMovesItsFrequency)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    Slider& slider = addSlider(pane);
    const Line* fundamental = slider.findLine(0);
    ASSERT_NE(fundamental, nullptr);
    const QRect label = fundamental->labelRect[0];
    ASSERT_FALSE(label.isEmpty()) << "the slider overlay laid the label out";
    ASSERT_GT(label.center().x(), 8);
    // On the line two pixels off it, right of the label and of the handles in the slider's middle.
    const QPoint onLine(320, fundamental->pixel[0] + 2);
    ASSERT_FALSE(label.contains(onLine));

    struct Press
    {
        const char* what;
        QPoint at;
        int cursor;
        FreqViewStates::StateIndex state;
    };
    const Press presses[] = {
        {"the label: the pointing hand, and the press plays the line", label.center(), 10,
         FreqViewStates::playFocusFrequencyState},
        {"the line: resize along the frequency axis, and the press moves the slider", onLine, 1,
         FreqViewStates::moveState},
    };
    for (const Press& p : presses) {
        SCOPED_TRACE(p.what);
        QTest::mouseMove(&window, p.at);
        EXPECT_EQ(pane.getCursorType(), p.cursor);
        QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, p.at);
        EXPECT_EQ(controller().currentState(), controller().stateAt(p.state));
        QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, p.at);
        EXPECT_EQ(controller().currentState(), controller().stateAt(FreqViewStates::waitState));
        EXPECT_FLOAT_EQ(slider.fundamental, 440.0f) << "a press alone leaves the frequency";
    }

    options().snapMode = 0;
    const QPoint target = onLine - QPoint(0, 40); // 40 pixels up: higher
    QTest::mouseMove(&window, onLine);
    QTest::mousePress(&window, Qt::LeftButton, Qt::NoModifier, onLine);
    QTest::mouseMove(&window, onLine - QPoint(0, 20));
    QTest::mouseMove(&window, target);
    const float expected = float(pane.frequencyAt(target));
    EXPECT_NEAR(slider.fundamental, expected, expected * 1e-4);
    EXPECT_GT(slider.fundamental, 440.0f * 1.3f) << "40 pixels at 49 pixels per octave";
    QTest::mouseRelease(&window, Qt::LeftButton, Qt::NoModifier, target);
    EXPECT_EQ(controller().currentState(), controller().stateAt(FreqViewStates::waitState));
}

TEST_F(Events, TheWheelZoomsTheFrequencyAxisAroundThePointer)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    const QPoint at(200, 90);
    const double before = pane.frequencyAt(at);
    const double span = pane.getFrequencyConverter()->getValueSpan();
    QTest::mouseMove(&window, QPoint(200, 300 - 1));
    pane.frequencyCursorValid = false;
    QWheelEvent wheel(QPointF(at), window.mapToGlobal(QPointF(at)), QPoint(), QPoint(0, 240), Qt::NoButton,
                      Qt::AltModifier, Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(&window, &wheel);
    EXPECT_LT(pane.getFrequencyConverter()->getValueSpan(), span * 0.9) << "two notches zoom in by 1.1 squared";
    EXPECT_NEAR(pane.frequencyAt(at), before, before * 0.02) << "the frequency under the pointer stays";
    EXPECT_NE(pane.frequencyAt(QPoint(200, 250)), before);
}

TEST_F(Events, APinchStepZoomsTheTimeAxisAndAWindowPinchIsNotTheViews)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    FreqViewModelInput& input = session->getViewData().freqViewInput;
    input.setVisibleColumns(400, 200000);
    input.setFrameRange(0, 400000);
    const FrameRange before = input.getFrameRange();
    // The window system's own pinch is the GPU window's (its gesture controller turns it into
    // zoom steps); the pane does not zoom a second time on it.
    QNativeGestureEvent pinch(Qt::ZoomNativeGesture, QPointingDevice::primaryPointingDevice(), 2, QPointF(200, 150),
                              QPointF(200, 150), window.mapToGlobal(QPointF(200, 150)), 0.25, QPointF(), 0);
    QCoreApplication::sendEvent(&window, &pinch);
    EXPECT_EQ(input.getFrameRange(), before);
    // A horizontal pinch step of the gesture controller zooms time along x.
    QWheelEvent step(QPointF(200, 150), window.mapToGlobal(QPointF(200, 150)), QPoint(), QPoint(240, 0), Qt::NoButton,
                     Qt::NoModifier, Qt::NoScrollPhase, false, Qt::MouseEventSynthesizedByApplication);
    QCoreApplication::sendEvent(&window, &step);
    const FrameRange after = input.getFrameRange();
    EXPECT_LT(after.end - after.start, before.end - before.start) << "a spreading pinch zooms time in";
}

TEST_F(Events, AnArrowKeyStepsOnceNotAgainOnItsRelease)
{
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    addSlider(pane);
    addSlider(pane);
    SliderData& sliders = session->getSliderData();
    sliders.focusSlider = 0;
    sliders.focusLine = 0;
    QTest::keyPress(&window, Qt::Key_Up);
    const int afterPress = sliders.focusLine;
    EXPECT_NE(afterPress, 0) << "Up selects the next line of the focused slider";
    QTest::keyRelease(&window, Qt::Key_Up);
    EXPECT_EQ(sliders.focusLine, afterPress) << "the release is no second press";
    EXPECT_TRUE(pane.frequencyInput()->toneTimer.isActive()) << "the slider tone plays for 2 s";
}

} // namespace FrequencyPaneEventsTests
