// The interaction state machine: how Qt events reach the current state, Shift fine dragging at
// 8 % of the real motion, moves to the same pixel swallowed, wheel deltas, focus events only for
// widgets, and state switching.
#include "views/framework/GuiControllerQt.h"
#include "views/framework/GuiState.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QTimerEvent>
#include <QWheelEvent>
#include <QWidget>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace GuiControllerQtTests {

// A state that writes down every call with the point or value it was handed.
class Recorder : public GuiState
{
public:
    Recorder(GuiControllerQt* c, std::vector<std::string>* log, const char* name)
        : GuiState(c), log(log), name(name)
    {
    }
    bool fine = false;
    QPoint last{-999, -999};
    int lastValue = 0;

    bool enter() override { return note("enter"); }
    bool exit(int next) override { return note("exit " + std::to_string(next)); }
    bool onLeftButtonDown(Qt::KeyboardModifiers, const QPoint& p) override { return at("leftDown", p); }
    bool onLeftButtonUp(Qt::KeyboardModifiers, const QPoint& p) override { return at("leftUp", p); }
    bool onLeftButtonDoubleClick(Qt::KeyboardModifiers, const QPoint& p) override { return at("leftDouble", p); }
    bool onRightButtonDown(Qt::KeyboardModifiers, const QPoint& p) override { return at("rightDown", p); }
    bool onMouseMove(Qt::KeyboardModifiers, const QPoint& p) override { return at("move", p); }
    bool onMouseWheel(Qt::KeyboardModifiers, int delta, const QPoint& p) override
    {
        lastValue = delta;
        return at("wheel", p);
    }
    bool onKeyDown(int key, int, Qt::KeyboardModifiers) override
    {
        lastValue = key;
        return note("keyDown");
    }
    bool onKeyUp(int, int, Qt::KeyboardModifiers) override { return note("keyUp"); }
    bool onSetFocus() override { return note("focusIn"); }
    bool onKillFocus() override { return note("focusOut"); }
    bool onMouseLeave() override { return note("leave"); }
    bool onTimer(int id) override
    {
        lastValue = id;
        return note("timer");
    }
    bool allowsFineDrag() override { return fine; }

private:
    bool note(const std::string& what)
    {
        log->push_back(std::string(name) + "." + what);
        return true;
    }
    bool at(const char* what, const QPoint& p)
    {
        last = p;
        return note(what);
    }
    std::vector<std::string>* log;
    const char* name;
};

struct Controller : ::testing::Test
{
    std::vector<std::string> log;
    GuiControllerQt controller{false};
    QObject pane; // a pane's input object: not a widget
    Recorder* first = new Recorder(&controller, &log, "first");
    Recorder* second = new Recorder(&controller, &log, "second");

    void SetUp() override
    {
        ASSERT_TRUE(controller.addState(0, first));
        ASSERT_TRUE(controller.addState(2, second));
        ASSERT_TRUE(controller.setState(0));
        log.clear();
    }

    bool mouse(QEvent::Type type, QPointF at, Qt::MouseButton button = Qt::LeftButton,
               Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        QMouseEvent e(type, at, at, button, button, modifiers);
        return controller.eventFilter(&pane, &e);
    }
    bool move(QPointF at, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
    {
        return mouse(QEvent::MouseMove, at, Qt::NoButton, modifiers);
    }
    int wheel(QPoint angle, Qt::KeyboardModifiers modifiers, Qt::MouseEventSource source)
    {
        QWheelEvent e(QPointF(5, 5), QPointF(5, 5), QPoint(), angle, Qt::NoButton, modifiers, Qt::NoScrollPhase,
                      false, source);
        first->lastValue = 12345;
        controller.eventFilter(&pane, &e);
        return first->lastValue;
    }
};

TEST_F(Controller, AShiftDragMovesAtEightPercentFromWhereShiftWasFirstSeen)
{
    first->fine = true;
    mouse(QEvent::MouseButtonPress, QPointF(10, 10));
    move(QPointF(20, 10), Qt::ShiftModifier);
    EXPECT_EQ(first->last, QPoint(20, 10)) << "the first Shift move anchors at the real position";
    move(QPointF(120, 60), Qt::ShiftModifier);
    EXPECT_EQ(first->last, QPoint(28, 14)) << "anchor + (100, 50) × 0.08";
    EXPECT_TRUE(controller.isFineDragActive());
    mouse(QEvent::MouseButtonRelease, QPointF(120, 60), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(first->last, QPoint(28, 14)) << "the release lands where the fine drag left the pointer";

    move(QPointF(130, 60));
    EXPECT_EQ(first->last, QPoint(130, 60)) << "letting go of Shift jumps back to the real position";
    EXPECT_FALSE(controller.isFineDragActive());

    // A state that does not allow fine drags sees the real positions, Shift or not.
    first->fine = false;
    move(QPointF(230, 70), Qt::ShiftModifier);
    EXPECT_EQ(first->last, QPoint(230, 70));
}

TEST_F(Controller, PositionsAndTheAnchor)
{
    mouse(QEvent::MouseButtonPress, QPointF(10.5, -2.5));
    EXPECT_EQ(first->last, QPoint(11, -3)) << "rounded half away from zero";
    EXPECT_EQ(controller.anchor(), QPoint(11, -3));

    EXPECT_TRUE(move(QPointF(40, 40)));
    log.clear();
    EXPECT_TRUE(move(QPointF(40.2, 39.8))) << "the same pixel again is consumed";
    EXPECT_TRUE(log.empty()) << "without reaching the state";

    mouse(QEvent::MouseButtonDblClick, QPointF(70, 70));
    EXPECT_EQ(log.back(), "first.leftDouble");
    EXPECT_EQ(controller.anchor(), QPoint(11, -3)) << "a double click leaves the anchor";

    log.clear();
    EXPECT_FALSE(mouse(QEvent::MouseButtonPress, QPointF(90, 95), Qt::BackButton));
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(controller.anchor(), QPoint(90, 95)) << "any press moves the anchor";
    EXPECT_EQ(controller.lastMousePosition(), QPoint(90, 95));
}

TEST_F(Controller, WheelDeltas)
{
    EXPECT_EQ(wheel(QPoint(0, 240), Qt::AltModifier, Qt::MouseEventNotSynthesized), 0)
        << "with Alt the horizontal delta, even 0";
    EXPECT_EQ(wheel(QPoint(-120, 30), Qt::NoModifier, Qt::MouseEventSynthesizedByApplication), -120)
        << "a synthesized wheel: the larger component";
    EXPECT_EQ(wheel(QPoint(-120, 30), Qt::NoModifier, Qt::MouseEventNotSynthesized), 30);
}

TEST_F(Controller, KeysFocusLeaveAndTimers)
{
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Left, Qt::NoModifier);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier);
    EXPECT_TRUE(controller.eventFilter(&pane, &press));
    EXPECT_TRUE(controller.eventFilter(&pane, &release));
    EXPECT_EQ(log, (std::vector<std::string>{"first.keyDown", "first.keyUp"}))
        << "a release reaches onKeyUp, never onKeyDown (which would repeat the press's step)";
    EXPECT_EQ(first->lastValue, Qt::Key_Left) << "the release did not act as a second press";

    log.clear();
    QFocusEvent focusIn(QEvent::FocusIn);
    QFocusEvent focusOut(QEvent::FocusOut);
    EXPECT_FALSE(controller.eventFilter(&pane, &focusIn));
    EXPECT_FALSE(controller.eventFilter(&pane, &focusOut));
    EXPECT_TRUE(log.empty()) << "a pane's input object is no widget";
    QWidget widget;
    EXPECT_TRUE(controller.eventFilter(&widget, &focusIn));
    EXPECT_TRUE(controller.eventFilter(&widget, &focusOut));
    EXPECT_EQ(log, (std::vector<std::string>{"first.focusIn", "first.focusOut"}));

    QEvent leave(QEvent::Leave);
    QTimerEvent timer(7);
    EXPECT_TRUE(controller.eventFilter(&pane, &leave));
    EXPECT_TRUE(controller.eventFilter(&pane, &timer));
    EXPECT_EQ(first->lastValue, 7);
    EXPECT_EQ(controller.currentEvent(), &timer);
}

TEST_F(Controller, SwitchingStates)
{
    EXPECT_FALSE(controller.setState(0)) << "the current state is neither left nor entered again";
    EXPECT_FALSE(controller.setState(1)) << "an empty entry";
    EXPECT_FALSE(controller.setState(9)) << "past the table";
    EXPECT_TRUE(log.empty());
    EXPECT_TRUE(controller.setState(2));
    EXPECT_EQ(log, (std::vector<std::string>{"first.exit 2", "second.enter"}));
    EXPECT_EQ(controller.currentState(), second);

    Recorder* spare = new Recorder(&controller, &log, "spare");
    EXPECT_FALSE(controller.addState(2, spare)) << "a taken entry stays; the caller keeps the state";
    delete spare;

    // A controller without a current state consumes nothing.
    GuiControllerQt idle(false);
    QEvent leave(QEvent::Leave);
    EXPECT_FALSE(idle.eventFilter(&pane, &leave));
}

} // namespace GuiControllerQtTests
