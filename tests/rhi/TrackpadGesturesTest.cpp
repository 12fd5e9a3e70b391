// Trackpad gestures over the GPU window, with real events through the window system interface:
// touchpad touches and the window system's native pinch drive the pinch/pan detection, the pinch
// posts zoom wheels back to the window, phased wheels form pan sessions, and the badge model
// follows.
#include "NullScene.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/GestureHelpModel.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiParentWindowStates.h"

#include <gtest/gtest.h>

#include <QCursor>
#include <QPointingDevice>
#include <QTest>
#include <qpa/qwindowsysteminterface.h>

namespace TrackpadGesturesTest_detail {

using Controller = RhiParentWindowStates::Controller;

class GesturePane : public RhiChildWindow
{
public:
    GesturePane(MultiRhiWindow* owner, const QRect& geometry) : RhiChildWindow(owner, 1) { setGeometry(geometry); }
    int gestureKind() const override { return kind; }
    void scrollByPixels(double dx, double dy) override { scrolls.push_back(QPoint(int(dx), int(dy))); }
    void pinchZoomKinds(int* h, int* v) const override
    {
        *h = 1;
        *v = 2;
    }
    int pinchAxisMode(int, int) const override { return mode; }
    void gestureHelpKinds(int* h, int* v) const override
    {
        *h = 9;
        *v = 10;
    }
    int kind = 1;
    int mode = 2;
    std::vector<QPoint> scrolls;
};

struct TrackpadGestures : ::testing::Test
{
    TrackpadGestures()
    {
        pane = new GesturePane(doc.window.get(), QRect(QPoint(0, 0), QPoint(399, 299)));
        doc.view.paneUnderPointer = pane;
        options().enableDirectionalPinch = true;
        options().pinchSensitivityPercent = 100;
        options().showTouchGestureHelp = true;
        QCursor::setPos(scene.window->mapToGlobal(QPoint(200, 150)));
        touchpad = QTest::createTouchDevice(QInputDevice::DeviceType::TouchPad);
    }

    Options::SkarnelOptions& options() { return scene.engine.handle->getOptions(); }
    Controller& controller() { return scene.window->gestureController(); }
    GestureHelpModel& badge() { return *scene.window->gestureHelpData(); }

    /// Two fingers at centre (200, 150) spread by (sx, sy), as one touch event.
    void fingers(double sx, double sy, QPointF centre = QPointF(200, 150))
    {
        const QPointF a = centre - QPointF(sx / 2, sy / 2);
        const QPointF b = centre + QPointF(sx / 2, sy / 2);
        auto seq = QTest::touchEvent(scene.window.get(), touchpad);
        if (!down) {
            seq.press(0, a.toPoint()).press(1, b.toPoint());
            down = true;
        } else {
            seq.move(0, a.toPoint()).move(1, b.toPoint());
        }
    }
    void lift()
    {
        QTest::touchEvent(scene.window.get(), touchpad).release(0, QPoint(1, 1)).release(1, QPoint(2, 2));
        down = false;
    }
    /// The posted zoom wheels reach the document's view: their angle deltas added up.
    QPoint postedZoom()
    {
        QCoreApplication::processEvents();
        QPoint sum;
        for (const SceneView::Wheel& w : doc.view.wheels)
            sum += w.angle;
        return sum;
    }
    bool phasedWheel(Qt::ScrollPhase phase, QPoint pixels, Qt::MouseEventSource source = Qt::MouseEventNotSynthesized)
    {
        const size_t before = doc.view.wheels.size();
        QWindowSystemInterface::handleWheelEvent(
            scene.window.get(), QPointF(200, 150), scene.window->mapToGlobal(QPointF(200, 150)), pixels, pixels,
            Qt::NoModifier, phase, source);
        QWindowSystemInterface::flushWindowSystemEvents();
        return doc.view.wheels.size() == before; // true: the controller took it
    }

    NullScene scene{QSize(400, 300)};
    NullScene::Document& doc = scene.addDocument();
    GesturePane* pane = nullptr;
    QPointingDevice* touchpad = nullptr;
    bool down = false;
};

TEST(PinchSteps, FollowTheFingersAtTheSensitivity)
{
    struct Case
    {
        double current, reference;
        int sensitivity, steps;
    } const cases[] = {
        {110, 100, 100, 120},  // 10 % wider is one notch at 100 %
        {100, 110, 100, -120}, // and back
        {110, 100, 400, 480},  {110, 100, 1000, 480}, // clamped to 400
        {110, 100, 25, 30},    {110, 100, 10, 30},    // clamped to 25
        {121, 100, 100, 240},  {5, 12, 100, 0},       // distances under 12 count as 12
        {105, 100, 100, 61},   // 1259.047 * ln 1.05 = 61.43
    };
    for (const Case& c : cases)
        EXPECT_EQ(Controller::pinchSteps(c.current, c.reference, c.sensitivity), c.steps)
            << c.current << "/" << c.reference << " at " << c.sensitivity;
}

TEST_F(TrackpadGestures, AHorizontalPinchPostsDirectionalStepsAndRaisesTheBadge)
{
    fingers(100, 0);
    EXPECT_EQ(controller().stateIndex(), Controller::Detecting) << "the first two-finger sample starts detection";
    fingers(120, 0);
    fingers(120, 0);
    EXPECT_EQ(controller().stateIndex(), Controller::Detecting) << "the first two samples decide nothing";
    fingers(106, 0);
    EXPECT_EQ(controller().stateIndex(), Controller::Detecting) << "a spread change under 8 waits";
    fingers(108, 0);
    ASSERT_EQ(controller().stateIndex(), Controller::Pinch);
    EXPECT_TRUE(badge().visible());
    EXPECT_EQ(badge().axis(), 0) << "a horizontal pinch";
    EXPECT_EQ(badge().arrowSet(), 2) << "the pane tells three directions";
    EXPECT_EQ(badge().title(), QStringLiteral("Horizontal pinch"));
    EXPECT_EQ(badge().text(), QStringLiteral("Zooming the time axis"));

    fingers(110, 0);
    EXPECT_EQ(postedZoom(), QPoint(120, 0));
    for (const SceneView::Wheel& w : doc.view.wheels)
        EXPECT_EQ(w.source, Qt::MouseEventSynthesizedByApplication);
    fingers(100, 0);
    EXPECT_EQ(postedZoom(), QPoint(0, 0)) << "narrowing back takes the steps back";

    // While pinching, the system's own scrolling is swallowed; a plain wheel is not.
    EXPECT_TRUE(phasedWheel(Qt::ScrollUpdate, QPoint(0, 30)));
    EXPECT_TRUE(pane->scrolls.empty());
    EXPECT_FALSE(phasedWheel(Qt::NoScrollPhase, QPoint(0, 120)));

    QWindowSystemInterface::handleTouchCancelEvent<QWindowSystemInterface::SynchronousDelivery>(scene.window.get(),
                                                                                                 touchpad);
    down = false;
    EXPECT_EQ(controller().stateIndex(), Controller::Idle);
    EXPECT_FALSE(badge().visible()) << "the pinch's exit drops the badge";
}

TEST_F(TrackpadGestures, SensitivityAndTheSimplePinch)
{
    struct Case
    {
        bool directional;
        int sensitivity;
        QPoint zoom;
        Qt::MouseEventSource source;
    } const cases[] = {
        {true, 400, QPoint(480, 0), Qt::MouseEventSynthesizedByApplication},
        {true, 10, QPoint(30, 0), Qt::MouseEventSynthesizedByApplication},
        {false, 100, QPoint(0, 120), Qt::MouseEventNotSynthesized}, // an ordinary wheel step
    };
    for (const Case& c : cases) {
        options().enableDirectionalPinch = c.directional;
        options().pinchSensitivityPercent = c.sensitivity;
        doc.view.wheels.clear();
        fingers(100, 0);
        fingers(100, 0);
        fingers(100, 0);
        fingers(108, 0);
        ASSERT_EQ(controller().stateIndex(), Controller::Pinch);
        fingers(110, 0);
        EXPECT_EQ(postedZoom(), c.zoom) << c.sensitivity;
        ASSERT_FALSE(doc.view.wheels.empty());
        EXPECT_EQ(doc.view.wheels.back().source, c.source);
        if (!c.directional) {
            EXPECT_EQ(badge().title(), QStringLiteral("Pinch")) << "one arrow for the simple pinch";
        }
        lift();
        EXPECT_EQ(controller().stateIndex(), Controller::Idle);
    }
}

TEST_F(TrackpadGestures, AWindowSystemPinchZoomsInTheSameSteps)
{
    auto native = [&](Qt::NativeGestureType type, double value) {
        QWindowSystemInterface::handleGestureEventWithRealValue(
            scene.window.get(), 0, touchpad, type, value, QPointF(200, 150),
            scene.window->mapToGlobal(QPointF(200, 150)), 2);
        QWindowSystemInterface::flushWindowSystemEvents();
    };
    native(Qt::BeginNativeGesture, 0);
    EXPECT_EQ(controller().stateIndex(), Controller::Detecting);
    native(Qt::ZoomNativeGesture, 0.0);
    native(Qt::ZoomNativeGesture, 0.0);
    native(Qt::ZoomNativeGesture, 0.05);
    ASSERT_EQ(controller().stateIndex(), Controller::Pinch) << "a 5 % spread of 200 is 10 pixels";
    EXPECT_EQ(badge().axis(), 2) << "no direction: both axes";
    native(Qt::ZoomNativeGesture, 0.1 / 1.05 + 1.0 / 1.05 - 1.0); // accumulated 1.1
    EXPECT_EQ(postedZoom(), QPoint(120, 120));
    native(Qt::EndNativeGesture, 0);
    EXPECT_EQ(controller().stateIndex(), Controller::Idle);
    EXPECT_FALSE(badge().visible());
}

TEST_F(TrackpadGestures, MovingFingersPanAndTheSwipeLocksToOneAxis)
{
    fingers(100, 0);
    fingers(100, 0, QPointF(200, 150));
    fingers(100, 0, QPointF(200, 150));
    fingers(100, 0, QPointF(210, 150));
    ASSERT_EQ(controller().stateIndex(), Controller::Pan);
    EXPECT_FALSE(badge().visible());

    // A diagonal swipe keeps accumulating: (50, 40) after five events.
    EXPECT_TRUE(phasedWheel(Qt::ScrollBegin, QPoint(10, 8)));
    for (int i = 0; i < 4; ++i)
        EXPECT_TRUE(phasedWheel(Qt::ScrollUpdate, QPoint(10, 8)));
    EXPECT_TRUE(pane->scrolls.empty());
    EXPECT_TRUE(controller().panActive);
    EXPECT_FALSE(controller().axisLocked);
    EXPECT_TRUE(phasedWheel(Qt::ScrollEnd, QPoint(0, 0)));
    EXPECT_FALSE(controller().panActive);

    // (50, 10) after the fifth locks horizontal and scrolls the whole amount at once.
    for (int i = 0; i < 5; ++i)
        phasedWheel(i == 0 ? Qt::ScrollBegin : Qt::ScrollUpdate, QPoint(10, 2));
    ASSERT_EQ(pane->scrolls, std::vector<QPoint>{QPoint(50, 0)});
    EXPECT_TRUE(badge().visible());
    EXPECT_EQ(badge().title(), QStringLiteral("Horizontal swipe"));
    EXPECT_EQ(badge().text(), QStringLiteral("Scrolling in time"));
    phasedWheel(Qt::ScrollMomentum, QPoint(7, 30));
    EXPECT_EQ(pane->scrolls.back(), QPoint(7, 0)) << "locked: only x";
    phasedWheel(Qt::ScrollEnd, QPoint());
    EXPECT_FALSE(badge().visible());
}

TEST_F(TrackpadGestures, PanKindsAndAViewRebuildEndingThePan)
{
    struct Case
    {
        int kind;
        QPoint scroll;
    } const cases[] = {{2, QPoint(5, 0)}, {3, QPoint(0, 7)}, {4, QPoint(5, 7)}};
    for (const Case& c : cases) {
        pane->kind = c.kind;
        pane->scrolls.clear();
        phasedWheel(Qt::ScrollBegin, QPoint(5, 7));
        EXPECT_EQ(pane->scrolls, std::vector<QPoint>{c.scroll}) << c.kind;
        phasedWheel(Qt::ScrollEnd, QPoint());
    }

    pane->kind = 4;
    pane->scrolls.clear();
    phasedWheel(Qt::ScrollBegin, QPoint(1, 1));
    scene.engine.handle->incrementViewUpdateCounter();
    EXPECT_TRUE(phasedWheel(Qt::ScrollUpdate, QPoint(2, 2))) << "the step is still the session's";
    EXPECT_FALSE(controller().panActive) << "the rebuilt views end the session";
    EXPECT_EQ(pane->scrolls, std::vector<QPoint>{QPoint(1, 1)});

    // A pane without a gesture kind scrolls nothing.
    pane->kind = 0;
    pane->scrolls.clear();
    phasedWheel(Qt::ScrollBegin, QPoint(3, 3));
    phasedWheel(Qt::ScrollUpdate, QPoint(3, 3));
    EXPECT_TRUE(pane->scrolls.empty());
}

TEST_F(TrackpadGestures, APlainWheelIsNeverTheControllers)
{
    // Idle, Detecting, Pinch and Pan: an ordinary mouse wheel reaches the document.
    EXPECT_FALSE(phasedWheel(Qt::NoScrollPhase, QPoint(0, 120)));
    fingers(100, 0);
    EXPECT_FALSE(phasedWheel(Qt::NoScrollPhase, QPoint(0, 120)));
    fingers(100, 0);
    fingers(100, 0);
    fingers(120, 0);
    ASSERT_EQ(controller().stateIndex(), Controller::Pinch);
    EXPECT_FALSE(phasedWheel(Qt::NoScrollPhase, QPoint(0, 120)));
    lift();
    fingers(100, 0);
    fingers(100, 0);
    fingers(100, 0);
    fingers(100, 0, QPointF(230, 150));
    ASSERT_EQ(controller().stateIndex(), Controller::Pan);
    EXPECT_FALSE(phasedWheel(Qt::NoScrollPhase, QPoint(0, 120)));
}

} // namespace TrackpadGesturesTest_detail
