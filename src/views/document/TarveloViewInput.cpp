// The document view's input: every pointer event of the GPU window over the document passes
// through the view's interaction states, which either drag a splitter or hand the event to the
// pane under the pointer.
#include "views/document/TarveloView.h"

#include "Engine/session/FileSession.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/audio/AppEngine.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiChildWindowInput.h"
#include "views/document/states/DeferToChildView.h"
#include "views/document/states/ResizeGeneric.h"
#include "views/document/states/SKVWaitState.h"
#include "views/framework/CursorManager.h"
#include "views/framework/GuiControllerQt.h"

#include <QApplication>

using namespace SkarnelViewStates;

void TarveloView::installInputStates()
{
    m_controller = std::make_unique<GuiControllerQt>(false);
    GuiControllerQt* c = m_controller.get();
    c->addState(waitStateIndex, new SKVWaitState(c, this));
    c->addState(resizeStateIndex, new ResizeGeneric(c, this));
    c->addState(deferStateIndex, new DeferToChildView(c, this));
    c->setState(waitStateIndex);
}

bool TarveloView::handleEvent(QEvent* event)
{
    if (event->type() == QEvent::MouseMove &&
        (QApplication::activeModalWidget() != nullptr || QApplication::activePopupWidget() != nullptr)) {
        CursorManager::setCursor(0);
        return false;
    }
    auto* state = static_cast<SkarnelViewState*>(m_controller->currentState());
    if (state != nullptr && state->preFilterEvent(event))
        return true;
    return m_controller->eventFilter(this, event);
}

void TarveloView::deferToChildView(QObject* child)
{
    auto* defer = static_cast<DeferToChildView*>(m_controller->stateAt(deferStateIndex));
    defer->setTarget(child);
}

QObject* TarveloView::inputOf(RhiChildWindow* pane) const
{
    if (pane == nullptr)
        return nullptr;
    if (RhiChildWindowInput* input = pane->input())
        return input;
    return pane;
}

bool TarveloView::isTimeRulerOnTop() const
{
    const int placement = m_session != nullptr ? m_session->getUICursorValue() : 0;
    if (placement == 1)
        return true;
    if (placement == 2)
        return false;
    return m_engine != nullptr && m_engine->getOptions().windowLayout.timeRulerOnTop;
}
