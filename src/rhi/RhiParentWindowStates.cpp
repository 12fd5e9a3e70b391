#include "rhi/RhiParentWindowStates.h"

#include "Engine/settings/SkarnelOptions.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiLiveEngine.h"
#include "rhi/RhiMdiParentWindow.h"

#include <QDebug>
#include <QMetaEnum>
#include <QNativeGestureEvent>
#include <QTouchEvent>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace RhiParentWindowStates {

namespace {

const char* pointStateWord(QEventPoint::State state)
{
    switch (state) {
    case QEventPoint::Pressed:
        return "pressed";
    case QEventPoint::Updated:
        return "moved";
    case QEventPoint::Stationary:
        return "still";
    case QEventPoint::Released:
        return "RELEASED";
    default:
        return "unknown";
    }
}

TouchSample sampleOf(QPointF a, QPointF b)
{
    TouchSample s;
    s.span = QPointF(std::abs(a.x() - b.x()), std::abs(a.y() - b.y()));
    s.centre = (a + b) / 2.0;
    s.diagonalDown = (a.x() - b.x()) * (a.y() - b.y()) > 0.0;
    return s;
}

double distance(QPointF p)
{
    return std::hypot(p.x(), p.y());
}

std::int64_t viewUpdateCounter()
{
    AppEngine* engine = rhiLiveEngine();
    return engine != nullptr ? engine->getViewUpdateCounter() : 0;
}

class IdleState : public State
{
public:
    using State::State;
    void onTouch(const TouchSample&) override
    {
        // Fingers already scrolling: the touch machine joins the running pan.
        if (controller.panActive && controller.panLive && controller.panConfirmed)
            controller.setState(Controller::Pan);
        else
            controller.setState(Controller::Detecting);
    }
    bool onWheel(QWheelEvent*) override { return false; }
};

class DetectingState : public State
{
public:
    using State::State;
    void enter() override
    {
        controller.reference = controller.sample;
        controller.sampleCount = 0;
        controller.lastHorizontalSteps = 0;
        controller.lastVerticalSteps = 0;
        owner->hideGestureHelp();
    }
    void onTouch(const TouchSample& s) override
    {
        const TouchSample& ref = controller.reference;
        const double dx = std::abs(s.span.x() - ref.span.x());
        const double dy = std::abs(s.span.y() - ref.span.y());
        const double c = std::hypot(dx, dy);
        // The centre's movement counts double.
        const double d = 2.0 * distance(s.centre - ref.centre);
        if (++controller.sampleCount <= 2)
            return;
        if (c < 3.0 && d < 3.0)
            return;
        if ((c > d && c < 1.5 * d) || (d > c && d < 1.5 * c))
            return;
        if (c < d) {
            controller.setState(Controller::Pan);
            return;
        }
        if (c < 8.0)
            return;
        AppEngine* engine = rhiLiveEngine();
        const bool directional = engine == nullptr || engine->getOptions().enableDirectionalPinch;
        controller.pinchUniform = !directional;
        if (directional) {
            controller.pinchHorizontal = !(dy > 1.4 * dx);
            controller.pinchVertical = !(dx > 1.4 * dy);
        } else {
            controller.pinchHorizontal = false;
            controller.pinchVertical = true;
        }
        controller.setState(Controller::Pinch);
    }
    bool onWheel(QWheelEvent*) override { return false; }
};

class PinchState : public State
{
public:
    using State::State;
    void enter() override
    {
        if (controller.pinchUniform) {
            owner->showUniformPinchHelp();
            return;
        }
        const TouchSample& s = controller.sample;
        const TouchSample& ref = controller.reference;
        owner->showPinchHelp(controller.pinchHorizontal, controller.pinchVertical,
                             std::abs(s.span.x() - ref.span.x()) >= std::abs(s.span.y() - ref.span.y()),
                             s.diagonalDown);
    }
    void exit() override { owner->hideGestureHelp(); }
    void onTouch(const TouchSample& s) override
    {
        AppEngine* engine = rhiLiveEngine();
        const int sensitivity = engine != nullptr ? engine->getOptions().pinchSensitivityPercent : 100;
        const int steps = Controller::pinchSteps(distance(s.span), distance(controller.reference.span), sensitivity);
        const int h = controller.pinchHorizontal ? steps : 0;
        const int v = controller.pinchVertical ? steps : 0;
        if (h == controller.lastHorizontalSteps && v == controller.lastVerticalSteps)
            return;
        const int dh = h - controller.lastHorizontalSteps;
        const int dv = v - controller.lastVerticalSteps;
        controller.lastHorizontalSteps = h;
        controller.lastVerticalSteps = v;
        if (controller.pinchUniform)
            owner->postUniformPinchZoom(dv);
        else
            owner->postPinchZoom(dh, dv);
    }
    // The system's scrolling must not pan while the fingers pinch.
    bool onWheel(QWheelEvent* event) override { return event->phase() != Qt::NoScrollPhase; }
};

class PanState : public State
{
public:
    using State::State;
    void onTouch(const TouchSample&) override {}
    bool onWheel(QWheelEvent*) override { return false; }
};

} // namespace

Controller::Controller(RhiMdiParentWindow* owner) : m_owner(owner)
{
    m_states[Idle] = std::make_unique<IdleState>(*this, owner);
    m_states[Detecting] = std::make_unique<DetectingState>(*this, owner);
    m_states[Pinch] = std::make_unique<PinchState>(*this, owner);
    m_states[Pan] = std::make_unique<PanState>(*this, owner);
    m_state = m_states[Idle].get();
}

Controller::~Controller() = default;

int Controller::pinchSteps(double currentDistance, double referenceDistance, int sensitivityPercent)
{
    const double current = std::max(currentDistance, 12.0);
    const double reference = std::max(referenceDistance, 12.0);
    const double s = std::clamp(sensitivityPercent, 25, 400);
    // std::round rounds halves away from zero.
    return int(std::round(std::log(current / reference) * s / 100.0 * 120.0 / std::log(1.1)));
}

void Controller::setState(int index)
{
    if (index < Idle || index > Pan)
        return;
    m_state->exit();
    m_stateIndex = index;
    m_state = m_states[std::size_t(index)].get();
    if (index == Pan && panActive)
        panConfirmed = true;
    m_state->enter();
}

void Controller::feed(const TouchSample& touch)
{
    sample = touch;
    m_state->onTouch(sample);
}

bool Controller::handleTouchEvent(QTouchEvent* event)
{
    const QEvent::Type type = event->type();
    const qsizetype count = event->pointCount();
    if (!(type == QEvent::TouchUpdate && count == 2)) {
        QString line = QStringLiteral("[gesture] type=%1 points=%2 machineState=%3")
                           .arg(QString::fromLatin1(QMetaEnum::fromType<QEvent::Type>().valueToKey(type)))
                           .arg(count)
                           .arg(m_stateIndex);
        for (const QEventPoint& point : event->points())
            line += QStringLiteral(" id=%1/%2").arg(point.id()).arg(QString::fromLatin1(pointStateWord(point.state())));
        qDebug().noquote() << line;
        if (type == QEvent::TouchEnd || type == QEvent::TouchCancel) {
            if (m_stateIndex != Idle)
                setState(Idle);
            return true;
        }
    }
    if (count == 2)
        feed(sampleOf(event->point(0).position(), event->point(1).position()));
    else if (m_stateIndex != Idle)
        setState(Idle);
    return true;
}

bool Controller::handleNativeGesture(QNativeGestureEvent* event)
{
    // The window system measured the pinch itself and reports only its zoom: two fingers on a
    // diagonal through the gesture's position stand for it, spread by the accumulated zoom.
    switch (event->gestureType()) {
    case Qt::BeginNativeGesture:
        m_nativeScale = 1.0;
        m_nativeCentre = event->position();
        break;
    case Qt::ZoomNativeGesture:
        m_nativeScale = std::max(m_nativeScale * (1.0 + event->value()), 0.01);
        break;
    case Qt::EndNativeGesture:
        m_nativeScale = 1.0;
        if (m_stateIndex != Idle)
            setState(Idle);
        return true;
    default:
        return false;
    }
    const double half = nativePinchSpan * m_nativeScale / (2.0 * std::sqrt(2.0));
    feed(sampleOf(m_nativeCentre - QPointF(half, half), m_nativeCentre + QPointF(half, half)));
    return true;
}

bool Controller::handleWheelEvent(QWheelEvent* event)
{
    if (m_stateIndex == Pinch) {
        if (panActive)
            dropPanSession();
        return m_state->onWheel(event);
    }
    // A step on both axes reaches the window as two events, the second without any delta: it
    // neither starts nor restarts a session and moves nothing.
    const Qt::ScrollPhase phase = event->phase();
    const bool empty = event->pixelDelta().isNull() && event->angleDelta().isNull();
    if (phase != Qt::NoScrollPhase && phase != Qt::ScrollEnd && empty && (panActive || phase != Qt::ScrollBegin))
        return true;
    switch (phase) {
    case Qt::ScrollBegin:
        beginPanSession(event);
        panStep(event);
        return true;
    case Qt::ScrollUpdate:
    case Qt::ScrollMomentum:
        if (!panActive)
            beginPanSession(event);
        panLive = event->phase() == Qt::ScrollUpdate;
        panStep(event);
        return true;
    case Qt::ScrollEnd:
        endPanSession();
        return true;
    default:
        return false;
    }
}

void Controller::beginPanSession(QWheelEvent* event)
{
    panActive = true;
    axisLocked = false;
    lockedHorizontal = false;
    deltaCount = 0;
    accumulatedX = 0;
    accumulatedY = 0;
    helpShown = false;
    panLive = event->phase() != Qt::ScrollMomentum;
    panConfirmed = m_stateIndex == Pan;
    const QPointF p = event->position();
    panTarget = m_owner->childWindowAt(QPoint(int(std::round(p.x())), int(std::round(p.y()))));
    panKind = panTarget != nullptr ? panTarget->gestureKind() : 0;
    panViewUpdateCounter = viewUpdateCounter();
}

void Controller::showPanHelpOnce()
{
    if (helpShown || m_stateIndex != Pan)
        return;
    helpShown = true;
    m_owner->showPanHelp(panTarget, panKind, lockedHorizontal);
}

void Controller::panStep(QWheelEvent* event)
{
    // A rebuilt view may have deleted the target.
    if (viewUpdateCounter() != panViewUpdateCounter) {
        endPanSession();
        return;
    }
    if (panTarget == nullptr || panKind == 0) {
        showPanHelpOnce();
        return;
    }
    const int dx = event->pixelDelta().x();
    const int dy = event->pixelDelta().y();
    if (dx == 0 && dy == 0)
        return;
    switch (panKind) {
    case 2:
        showPanHelpOnce();
        panTarget->scrollByPixels(dx, 0);
        return;
    case 3:
        panTarget->scrollByPixels(0, dy);
        return;
    case 4:
        panTarget->scrollByPixels(dx, dy);
        return;
    default:
        break;
    }
    if (axisLocked) {
        showPanHelpOnce();
        if (lockedHorizontal)
            panTarget->scrollByPixels(dx, 0);
        else
            panTarget->scrollByPixels(0, dy);
        return;
    }
    accumulatedX += dx;
    accumulatedY += dy;
    if (++deltaCount <= 4)
        return;
    const int ax = std::abs(accumulatedX);
    const int ay = std::abs(accumulatedY);
    if ((ax > ay && ax < 3 * ay) || (ay > ax && ay < 3 * ax))
        return;
    axisLocked = true;
    lockedHorizontal = ax >= ay;
    showPanHelpOnce();
    if (lockedHorizontal)
        panTarget->scrollByPixels(accumulatedX, 0);
    else
        panTarget->scrollByPixels(0, accumulatedY);
}

void Controller::dropPanSession()
{
    // The badge belongs to the pinch now: it is not hidden here.
    helpShown = false;
    panActive = false;
    panLive = false;
    panConfirmed = false;
    panTarget = nullptr;
}

void Controller::endPanSession()
{
    if (helpShown) {
        helpShown = false;
        m_owner->hideGestureHelp();
    }
    panActive = false;
    panLive = false;
    panConfirmed = false;
    panTarget = nullptr;
}

} // namespace RhiParentWindowStates
