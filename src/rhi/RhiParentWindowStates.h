#pragma once
// RhiParentWindowStates: the GPU window's trackpad gestures. A two-finger pinch zooms the pane
// under the pointer, a two-finger swipe scrolls it, and a badge in the overlay says what the
// gesture does there.
//
// Two streams arrive through the window's event handling: the fingers' positions (touch events of
// a touchpad, or the window system's native pinch gestures turned into the same samples) drive a
// small state machine that tells a pinch from a swipe and measures the pinch; wheel events with a
// scroll phase (the system's own two-finger scrolling, momentum included) form pan sessions from
// ScrollBegin to ScrollEnd and carry the pixels a swipe moves. A pinch becomes synthetic wheel
// events posted back to the window, which the panes take as zoom steps.
//
// States: 0 Idle, 1 Detecting, 2 Pinch, 3 Pan. Idle -> Detecting at the first two-finger sample
// (straight to Pan while a live, confirmed pan session runs); Detecting -> Pinch or Pan once the
// spread change or the centre's movement clearly dominates; any state -> Idle at the end or
// cancel of the touches or a point count other than two.
//
// Threads: main thread only, inside the window's event handling.
#include <QPointF>

#include <array>
#include <cstdint>
#include <memory>

class QNativeGestureEvent;
class QTouchEvent;
class QWheelEvent;
class RhiChildWindow;
class RhiMdiParentWindow;

namespace RhiParentWindowStates {

/// Two fingers: their distance along x and y (non-negative), their midpoint, and whether they
/// lie along a line falling to the right (y down).
struct TouchSample
{
    QPointF span;
    QPointF centre;
    bool diagonalDown = false;
};

class Controller;

class State
{
public:
    State(Controller& controller, RhiMdiParentWindow* owner) : controller(controller), owner(owner) {}
    virtual ~State() = default;
    virtual void enter() {}
    virtual void exit() {}
    virtual void onTouch(const TouchSample& sample) = 0;
    /// True when the state swallows the wheel event.
    virtual bool onWheel(QWheelEvent* event) = 0;

protected:
    Controller& controller;
    RhiMdiParentWindow* owner;
};

class Controller
{
public:
    enum StateIndex { Idle = 0, Detecting = 1, Pinch = 2, Pan = 3 };
    /// Distance of the two synthetic fingers at the start of a native pinch (pixels).
    static constexpr double nativePinchSpan = 200.0;

    explicit Controller(RhiMdiParentWindow* owner);
    ~Controller();
    Controller(const Controller&) = delete;
    Controller& operator=(const Controller&) = delete;

    /// Always true: touches never reach the panes.
    bool handleTouchEvent(QTouchEvent* event);
    /// The window system's pinch (begin, zoom, end) as two fingers that spread by the gesture's
    /// accumulated zoom; true when taken (other native gestures are not).
    bool handleNativeGesture(QNativeGestureEvent* event);
    /// True when the controller consumed the wheel event (a pan session step, or a scroll while
    /// pinching); a plain mouse wheel is never consumed.
    bool handleWheelEvent(QWheelEvent* event);
    void setState(int index);
    int stateIndex() const { return m_stateIndex; }

    void beginPanSession(QWheelEvent* event);
    void panStep(QWheelEvent* event);
    void endPanSession();

    // ---- what the states share ----
    TouchSample sample;
    TouchSample reference;
    int sampleCount = 0;
    bool pinchHorizontal = false;
    bool pinchVertical = false;
    bool pinchUniform = false;
    int lastHorizontalSteps = 0;
    int lastVerticalSteps = 0;

    // ---- pan session ----
    RhiChildWindow* panTarget = nullptr;
    std::int64_t panViewUpdateCounter = 0;
    int panKind = 0;
    bool panActive = false;
    bool panLive = false;
    bool panConfirmed = false;
    bool axisLocked = false;
    bool lockedHorizontal = false;
    int deltaCount = 0;
    int accumulatedX = 0;
    int accumulatedY = 0;
    bool helpShown = false;

    /// The pinch step count of a finger distance change at a sensitivity (percent, clamped to
    /// 25..400); distances under 12 count as 12. At 100 % every 10 % of distance is one notch (120).
    static int pinchSteps(double currentDistance, double referenceDistance, int sensitivityPercent);

private:
    void feed(const TouchSample& touch);
    void dropPanSession();
    void showPanHelpOnce();

    RhiMdiParentWindow* m_owner;
    std::array<std::unique_ptr<State>, 4> m_states;
    State* m_state = nullptr;
    int m_stateIndex = Idle;
    double m_nativeScale = 1.0;
    QPointF m_nativeCentre;
};

} // namespace RhiParentWindowStates
