// The amplitude scale: the range rules every change goes through, the range it shows in each
// mode, drags and automatic scrolling through its states, wheel zoom that accumulates a gesture
// and drops steps that leave less than 1 dB, and the value under its context menu.
#include "views/scales/AmplitudeScale.h"

#include "ScaleWindowTestSupport.h"
#include "views/framework/GuiControllerQt.h"
#include "Engine/session/SliderData.h"
#include "views/scales/SWMoveState.h"

#include <QContextMenuEvent>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>

namespace AmplitudeScaleTests {

using namespace ScaleWindowTestSupport;

// A vertical channel scale 40 × 200 pixels whose axis uses the whole height.
struct Amplitude : ::testing::Test
{
    Document doc;
    Options::SkarnelOptions& o = doc.options;

    std::unique_ptr<AmplitudeScale> make(bool useDB, bool symmetric)
    {
        o.windowLayout.waveformUseDB = useDB;
        o.windowLayout.symmetricWaveform = symmetric;
        auto scale = std::make_unique<AmplitudeScale>(doc.session.get(), nullptr, 48);
        scale->setGeometry(QRect(0, 0, 40, 200));
        scale->extentOverride = 200;
        scale->paintBitmap(); // the value map of a first repaint
        return scale;
    }
    int currentState(AmplitudeScale& s)
    {
        GuiControllerQt* c = s.controller();
        for (unsigned i = 0; i < 10; ++i)
            if (c->stateAt(i) != nullptr && c->stateAt(i) == c->currentState())
                return static_cast<int>(i);
        return -1;
    }
};

TEST_F(Amplitude, EveryChangeKeepsTheRangeRules)
{
    struct Case
    {
        double rangeBefore, floorBefore, x;
        double floorAfter, rangeAfter;
        bool told;
    };
    const Case dbCases[] = {
        {200.0, -60.0, -60.0, -144.0, 150.0, true}, // a stored range of 200 becomes 150 first
        {55.0, -60.0, 0.0, -49.0, 55.0, true},      // the top stays at or below +6 dB
        {55.0, -60.0, -200.0, -150.0, 55.0, true},
        {55.0, -60.0, -60.0, -60.0, 55.0, false},   // no change, nobody told
        {0.5, -60.0, -30.0, -30.0, 1.0, true},
    };
    auto scale = make(true, false);
    for (const Case& c : dbCases) {
        o.dbRange = c.rangeBefore;
        o.dbFloor = c.floorBefore;
        AmplitudeNotices notices(o);
        EXPECT_EQ(scale->setAmplitudeValue(c.x), c.told) << c.x;
        EXPECT_DOUBLE_EQ(o.dbFloor, c.floorAfter) << c.x;
        EXPECT_DOUBLE_EQ(o.dbRange, c.rangeAfter) << c.x;
        EXPECT_EQ(notices.count, c.told ? 1 : 0) << c.x;
    }
    EXPECT_DOUBLE_EQ(scale->rangeLow, -30.0) << "the scale follows its own notice";

    struct Linear
    {
        double x, after;
        bool told;
    };
    const Linear linearCases[] = {{2.0, 1.1, true}, {0.0, 0.00005, true}, {0.00005, 0.00005, false}, {0.3, 0.3, true}};
    auto linear = make(false, false);
    for (const Linear& c : linearCases) {
        AmplitudeNotices notices(o);
        EXPECT_EQ(linear->setAmplitudeValue(c.x), c.told) << c.x;
        EXPECT_DOUBLE_EQ(o.maxAmplitude, c.after) << c.x;
        EXPECT_EQ(notices.count, c.told ? 1 : 0) << c.x;
    }
}

TEST_F(Amplitude, TheRangeFollowsTheModeAndTheSymmetry)
{
    o.maxAmplitude = 0.8;
    o.dbFloor = -70.0;
    o.dbRange = 50.0;
    struct Case
    {
        bool useDB, symmetric;
        double low, high;
        bool mirrored;
        ScaleAxisKind kind;
    };
    const Case cases[] = {
        {false, false, 0.0, 0.8, false, ScaleAxisKind::Amplitude},
        {false, true, -0.8, 0.8, false, ScaleAxisKind::Amplitude},
        {true, false, -70.0, -20.0, false, ScaleAxisKind::Intensity},
        {true, true, -70.0, -20.0, true, ScaleAxisKind::Intensity},
    };
    for (const Case& c : cases) {
        auto scale = make(c.useDB, c.symmetric);
        EXPECT_DOUBLE_EQ(scale->rangeLow, c.low);
        EXPECT_DOUBLE_EQ(scale->rangeHigh, c.high);
        EXPECT_EQ(scale->mirrored, c.mirrored);
        EXPECT_EQ(scale->scalePainter.axisKind, c.kind);
        // Mirrored: the labels take the upper half of the extent only.
        EXPECT_DOUBLE_EQ(scale->valueMap.centrePixel, c.mirrored ? 50.0 : 100.0);
    }
}

TEST_F(Amplitude, DragsFollowThePointerFromThePressAndStopAtTheLimits)
{
    o.maxAmplitude = 0.5;
    auto scale = make(false, false);
    EXPECT_EQ(currentState(*scale), 7);
    move(*scale, {20, 50});
    press(*scale, {20, 50});
    EXPECT_EQ(currentState(*scale), 1);
    EXPECT_TRUE(scale->dragging);
    move(*scale, {20, 100}, true);
    EXPECT_DOUBLE_EQ(o.maxAmplitude, 0.625) << "50 pixels down of a 200 pixel pane: × 1.25";
    move(*scale, {20, 30}, true);
    EXPECT_DOUBLE_EQ(o.maxAmplitude, 0.45) << "counted from the press, not from the last move";
    release(*scale, {20, 30});
    EXPECT_EQ(currentState(*scale), 7);
    EXPECT_FALSE(scale->dragging);

    // A whole pane height down doubles the maximum; the next cannot pass 1.1.
    o.maxAmplitude = 0.5;
    scale->controller()->setMousePosition({20, 0});
    scale->dragTo(Qt::NoModifier, 200, 0.5);
    EXPECT_DOUBLE_EQ(o.maxAmplitude, 1.0);
    scale->dragTo(Qt::NoModifier, 400, 1.0);
    EXPECT_DOUBLE_EQ(o.maxAmplitude, 1.1);

    // In dB the window scrolls by the pixels' worth of level (55 dB over 200 pixels).
    o.dbFloor = -60.0;
    o.dbRange = 55.0;
    auto db = make(true, false);
    drag(*db, {20, 50}, {{20, 70}});
    EXPECT_DOUBLE_EQ(o.dbFloor, -60.0 + 20 * 55.0 / 200.0);
}

TEST_F(Amplitude, OutsideTheBandTheAxisScrollsAndReturningContinuesFromTheEdge)
{
    o.maxAmplitude = 0.5;
    auto scale = make(false, false);
    move(*scale, {20, 100});
    press(*scale, {20, 100});
    move(*scale, {20, 195}, true); // 10 pixels below the band (it ends 15 pixels above the bottom)
    auto* moving = static_cast<ScaleWindowStates::SWMoveState*>(scale->controller()->currentState());
    EXPECT_TRUE(moving->autoScrolling);
    EXPECT_EQ(moving->autoScrollStep, -10);
    EXPECT_DOUBLE_EQ(o.maxAmplitude, 0.5) << "the axis does not follow the pointer outside the band";
    EXPECT_TRUE(scale->input()->isTimerActive());
    ASSERT_TRUE(QTest::qWaitFor([&] { return o.maxAmplitude > 0.5 * 1.05 * 1.05 - 1e-12; }, 3000));
    // Each 25 ms tick scaled the maximum by 1 + 10/200 (until the 1.1 limit).
    const double ticks = std::log(o.maxAmplitude / 0.5) / std::log(1.05);
    if (o.maxAmplitude < AmplitudeScale::highestMaxAmplitude) {
        EXPECT_NEAR(ticks, std::round(ticks), 1e-9);
    }

    const double scrolled = o.maxAmplitude;
    move(*scale, {20, 100}, true);
    EXPECT_FALSE(moving->autoScrolling);
    // Re-anchored at the bottom edge (200) with the value the scroll left: 100 pixels up halve it.
    EXPECT_DOUBLE_EQ(moving->startValue, scrolled);
    EXPECT_DOUBLE_EQ(o.maxAmplitude, scrolled * 0.5);
    release(*scale, {20, 100});
    EXPECT_FALSE(scale->input()->isTimerActive());
}

TEST_F(Amplitude, WheelStepsAccumulateAndAStepBelowOneDecibelIsDropped)
{
    o.dbFloor = -60.0;
    o.dbRange = 60.0;
    auto scale = make(true, false);
    move(*scale, {20, 100}); // the level under y 100 is -30 dB, the anchor
    wheel(*scale, {20, 100}, 120);
    EXPECT_NEAR(o.dbFloor, -30.0 - 30.0 / 1.1, 1e-9);
    EXPECT_NEAR(o.dbRange, 60.0 / 1.1, 1e-9);
    wheel(*scale, {20, 100}, 120);
    EXPECT_NEAR(o.dbFloor, -30.0 - 30.0 / (1.1 * 1.1), 1e-9) << "two notches from the gesture's start range";
    EXPECT_NEAR(o.dbRange, 60.0 / (1.1 * 1.1), 1e-9);

    const double floorBefore = o.dbFloor;
    const double rangeBefore = o.dbRange;
    wheel(*scale, {20, 100}, 120 * 60); // would leave about 0.2 dB
    EXPECT_DOUBLE_EQ(o.dbFloor, floorBefore);
    EXPECT_DOUBLE_EQ(o.dbRange, rangeBefore);
    wheel(*scale, {20, 100}, 120);
    EXPECT_NEAR(o.dbRange, 60.0 / (1.1 * 1.1 * 1.1), 1e-9) << "the dropped step does not count";

    // Zooming at the floor keeps the floor; the new span is announced all the same.
    o.dbFloor = -60.0;
    o.dbRange = 60.0;
    auto atFloor = make(true, false);
    AmplitudeNotices notices(o);
    atFloor->wheelZoom(Qt::NoModifier, -120, 200);
    EXPECT_DOUBLE_EQ(o.dbFloor, -60.0);
    EXPECT_NEAR(o.dbRange, 66.0, 1e-9);
    EXPECT_EQ(notices.count, 1);
    EXPECT_NEAR(atFloor->rangeHigh, 6.0, 1e-9);
}

TEST_F(Amplitude, TheWheelAnchorOfASymmetricDecibelScaleIsMeasuredFromTheMiddle)
{
    struct Case
    {
        bool symmetric;
        double anchor; // the level under y 50
    };
    // Symmetric: the labels take the upper 100 pixels, y 50 is 50 pixels above the middle.
    // Otherwise y 50 is 150 pixels above the bottom of 200.
    const Case cases[] = {{true, -30.0}, {false, -15.0}};
    for (const Case& c : cases) {
        o.dbFloor = -60.0;
        o.dbRange = 60.0;
        auto scale = make(true, c.symmetric);
        move(*scale, {20, 50});
        wheel(*scale, {20, 50}, 120);
        EXPECT_NEAR(o.dbFloor, c.anchor - (c.anchor + 60.0) / 1.1, 1e-9) << c.symmetric;
        EXPECT_NEAR(o.dbRange, 60.0 / 1.1, 1e-9) << c.symmetric;
    }
}

TEST_F(Amplitude, TheContextMenuTakesTheValueUnderThePointer)
{
    MenuRecorder app;
    doc.engine->setMainApp(&app);
    auto scale = make(false, false);
    scale->setGeometry(QRect(300, 20, 40, 200)); // the pane's place in the GPU window
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(10, 150), QPoint(1000, 500));
    QCoreApplication::sendEvent(scale->input(), &e);
    EXPECT_EQ(app.shown, 1);
    EXPECT_EQ(app.id, AmplitudeScale::menuId);
    EXPECT_EQ(app.pane, scale.get());
    // Axis pixel 200 - 1 - 150 = 49 of 200 over 0 .. 1.
    EXPECT_DOUBLE_EQ(scale->menuAmplitude, static_cast<double>(static_cast<float>(49.0 / 200.0)));
    EXPECT_EQ(app.at, QPoint(310, 170)) << "the menu point is in the GPU window";
    doc.engine->setMainApp(nullptr);
}

TEST_F(Amplitude, ARulerFollowsThePointerAndIsDeletedOutsideTheAxis)
{
    auto scale = make(false, false);
    RulerData& rulers = doc.session->getSliderData().amplitudeRulers;
    auto place = [&] {
        rulers.freeRulers.assign(2, RulerData::Entry());
        rulers.freeRulers[0].value = 0.2f;
        rulers.freeRulers[0].pixelA = 159;
        rulers.freeRulers[1].value = 0.5f;
        rulers.freeRulers[1].pixelA = 100;
    };

    place();
    move(*scale, {20, 101});
    press(*scale, {20, 101});
    EXPECT_EQ(currentState(*scale), 8) << "a press within the snap distance picks the ruler up";
    move(*scale, {20, 180}, true); // axis pixel 19 of 200: 0.095
    release(*scale, {20, 180});
    EXPECT_EQ(currentState(*scale), 7);
    ASSERT_EQ(rulers.freeRulers.size(), 2u);
    EXPECT_FLOAT_EQ(rulers.freeRulers[0].value, 0.095f) << "moved below the other ruler, put back in order";
    EXPECT_EQ(rulers.freeRulers[0].pixelA, 180);
    EXPECT_TRUE(doc.session->isModified());
    EXPECT_EQ(scale->draggedRuler, nullptr);

    place();
    drag(*scale, {20, 100}, {{20, 150}, {20, 230}}); // released below the axis
    ASSERT_EQ(rulers.freeRulers.size(), 1u);
    EXPECT_FLOAT_EQ(rulers.freeRulers[0].value, 0.2f);

    place();
    drag(*scale, {20, 40}, {{20, 60}}); // away from the rulers: a drag of the axis
    EXPECT_EQ(rulers.freeRulers.size(), 2u);
    EXPECT_DOUBLE_EQ(rulers.freeRulers[1].value, 0.5);

    // The context menu over a ruler makes it the active one and offers the ruler actions.
    MenuRecorder app;
    doc.engine->setMainApp(&app);
    QContextMenuEvent e(QContextMenuEvent::Mouse, QPoint(10, 158), QPoint(1000, 500));
    QCoreApplication::sendEvent(scale->input(), &e);
    EXPECT_TRUE(app.withRuler);
    EXPECT_EQ(rulers.activeRuler, &rulers.freeRulers[0]);
    doc.engine->setMainApp(nullptr);
}

} // namespace AmplitudeScaleTests
