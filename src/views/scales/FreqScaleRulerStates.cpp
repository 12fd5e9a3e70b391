#include "views/scales/FreqScaleMoveRulerState.h"
#include "views/scales/FreqScaleWaitState.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/settings/NoteMath.h"
#include "views/framework/GuiControllerQt.h"
#include "views/scales/FreqViewFrequencyScale.h"

namespace ScaleWindowStates {

namespace {

RulerData& frequencyRulers(ScaleWindow* scale)
{
    FileSession* session = scale->getFileSession();
    return session->getAppEngine()->getRulerData(session);
}

int alongAxis(const ScaleWindow* scale, const QPoint& point)
{
    return scale->isHorizontal() ? point.x() : point.y();
}

int& columnPixel(RulerData::Entry& ruler, int column)
{
    return column == 1 ? ruler.pixelB : ruler.pixelA;
}

} // namespace

RulerData::Entry* FreqScaleWaitState::rulerAt(const QPoint& point) const
{
    return frequencyRulers(scale).findNearestRuler(alongAxis(scale, point), scale->rulerColumn());
}

bool FreqScaleWaitState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (!scale->isInsideAxis(point))
        return false;
    if (rulerAt(point) != nullptr) {
        scale->clearUICursor();
        return true;
    }
    return SWWaitState::onMouseMove(modifiers, point);
}

bool FreqScaleWaitState::onLeftButtonDown(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    if (RulerData::Entry* ruler = rulerAt(point)) {
        scale->draggedRuler = ruler;
        controller->setState(moveRulerIndex);
        return true;
    }
    return SWWaitState::onLeftButtonDown(modifiers, point);
}

bool FreqScaleMoveRulerState::enter()
{
    rulerData = &frequencyRulers(scale);
    removePending = false;
    startValue = scale->draggedRuler != nullptr ? scale->draggedRuler->value : 0.0;
    return true;
}

bool FreqScaleMoveRulerState::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    auto* frequencyScale = static_cast<FreqViewFrequencyScale*>(scale);
    const int d = alongAxis(scale, point);
    const float hz = static_cast<float>(NoteMath::roundToInt(frequencyScale->frequencyAt(d)));
    RulerData::Entry* ruler = scale->draggedRuler;
    removePending = !scale->isInsideAxis(point) && ruler != nullptr && ruler->index < 0;
    frequencyScale->hoverFrequency = hz;
    scale->showReadout();
    AppEngine* engine = scale->getFileSession()->getAppEngine();
    if (ruler != nullptr) {
        ruler->value = hz;
        columnPixel(*ruler, scale->rulerColumn()) = d;
    }
    // The panes draw the rulers again only when told; without this the line stayed where the
    // drag began until the button was let go.
    if (engine->hasImplementation())
        engine->moveRulerResonance(ruler != nullptr ? ruler->index : -1, hz);
    return true;
}

bool FreqScaleMoveRulerState::exit(int nextIndex)
{
    (void)nextIndex;
    RulerData::Entry* ruler = scale->draggedRuler;
    if (ruler != nullptr && ruler->index < 0 && rulerData != nullptr) {
        const bool moved = ruler->value != startValue;
        if (removePending)
            rulerData->removeRuler(ruler);
        if (removePending || moved) {
            scale->getFileSession()->setModified();
            // The window title shows the unsaved change at once, as after adding a ruler.
            if (FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow())
                window->updateWindowListActions();
        }
    }
    scale->draggedRuler = nullptr;
    rulerData = nullptr;
    AppEngine* engine = scale->getFileSession()->getAppEngine();
    if (engine->hasImplementation())
        engine->getImplementation()->notifyToneGeneratorChanged(nullptr, true);
    return true;
}

} // namespace ScaleWindowStates
