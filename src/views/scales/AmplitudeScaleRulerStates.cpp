#include "views/scales/AmplitudeScaleMoveRulerState.h"
#include "views/scales/AmplitudeScaleWaitState.h"

#include "Engine/session/FileSession.h"
#include "Engine/session/SliderData.h"
#include "views/framework/GuiControllerQt.h"
#include "views/scales/AmplitudeScale.h"

namespace ScaleWindowStates {

namespace {

RulerData& amplitudeRulers(ScaleWindow* scale)
{
    return scale->getFileSession()->getSliderData().amplitudeRulers;
}

int along(const ScaleWindow* scale, const QPoint& point)
{
    return scale->isHorizontal() ? point.x() : point.y();
}

} // namespace

RulerData::Entry* AmplitudeScaleWaitState::rulerAt(const QPoint& point) const
{
    return amplitudeRulers(scale).findNearestRuler(along(scale, point), scale->rulerColumn());
}

bool AmplitudeScaleWaitState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (!scale->isInsideAxis(point))
        return false;
    if (rulerAt(point) != nullptr)
        return true;
    return SWWaitState::onMouseMove(modifiers, point);
}

bool AmplitudeScaleWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (RulerData::Entry* ruler = rulerAt(point)) {
        scale->draggedRuler = ruler;
        controller->setState(moveRulerIndex);
        return true;
    }
    return SWWaitState::onLeftButtonDown(modifiers, point);
}

bool AmplitudeScaleMoveRulerState::enter()
{
    removePending = false;
    startValue = scale->draggedRuler != nullptr ? scale->draggedRuler->value : 0.0;
    return true;
}

bool AmplitudeScaleMoveRulerState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    const int d = along(scale, point);
    removePending = !scale->isInsideAxis(point);
    if (RulerData::Entry* ruler = scale->draggedRuler) {
        ruler->value = static_cast<float>(static_cast<AmplitudeScale*>(scale)->levelAtPanePoint(point));
        (scale->rulerColumn() == 1 ? ruler->pixelB : ruler->pixelA) = d;
    }
    return true;
}

bool AmplitudeScaleMoveRulerState::exit(int nextIndex)
{
    (void)nextIndex;
    RulerData& rulers = amplitudeRulers(scale);
    RulerData::Entry* ruler = scale->draggedRuler;
    bool modified = false;
    if (removePending && ruler != nullptr) {
        rulers.removeRuler(ruler);
        modified = true;
    } else {
        modified = ruler != nullptr && ruler->value != startValue;
        rulers.sortFreeRulers();
    }
    if (modified)
        scale->getFileSession()->setModified();
    scale->draggedRuler = nullptr;
    return true;
}

} // namespace ScaleWindowStates
