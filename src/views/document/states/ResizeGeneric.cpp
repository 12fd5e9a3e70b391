#include "views/document/states/ResizeGeneric.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/settings/SkarnelOptions.h"
#include "rhi/MultiRhiWindow.h"
#include "rhi/RhiMdiParentWindow.h"
#include "views/document/PaneLayouter.h"
#include "views/document/TarveloView.h"
#include "views/document/states/StateInfo.h"
#include "views/framework/CDPI.h"
#include "views/framework/CursorManager.h"
#include "views/framework/GuiControllerQt.h"

namespace SkarnelViewStates {

ResizeGeneric::ResizeGeneric(GuiControllerQt* controller, TarveloView* view)
    : SkarnelViewState(controller, view), m_layout(TarveloView::layoutItemCount)
{
}

void ResizeGeneric::setSplitter(int splitterId, int regionKey, bool fromEnd, const StateInfo* info)
{
    bool horizontal = true;
    QRect region;
    if (view->layout().splitterBounds(splitterId, regionKey, &region, &horizontal)) {
        m_region = region;
        m_horizontalLine = horizontal;
    }
    m_measureFromStart = !fromEnd;
    m_info = info;
}

void ResizeGeneric::setDragFlag(bool on)
{
    MultiRhiWindow* document = view->getMultiRhiWindow();
    if (RhiMdiParentWindow* gpu = document != nullptr ? document->parentWindow() : nullptr)
        gpu->setQmlBypass(on);
}

bool ResizeGeneric::enter()
{
    setDragFlag(true);
    CursorManager::setCursor(m_horizontalLine ? 4 : 5);
    m_changed = false;
    m_layout = view->layout();
    if (view->engine() != nullptr)
        m_settings = view->engine()->getOptions().windowLayout;
    return false;
}

bool ResizeGeneric::exit(int nextIndex)
{
    (void)nextIndex;
    view->showResizeGuide(0.0, 0.0, 0.0, 0.0);
    setDragFlag(false);
    if (m_changed && view->engine() != nullptr) {
        view->engine()->getOptions().windowLayout = m_settings;
        view->engine()->requestUpdate(3, false);
    }
    m_changed = false;
    return false;
}

bool ResizeGeneric::onLeftButtonUp(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    (void)point;
    controller->setState(waitStateIndex);
    return true;
}

bool ResizeGeneric::onMouseMove(Qt::KeyboardModifiers modifiers, const QPoint& point)
{
    (void)modifiers;
    if (m_info == nullptr)
        return true;
    const int half = static_cast<int>(2.0 * CDPI::devicePixelRatio());
    const QRect& r = m_region;
    int extent = 0;
    QRect guide;
    if (m_horizontalLine) {
        const int distance = m_measureFromStart ? point.y() - r.top() : r.bottom() - point.y();
        extent = m_info->clampExtent(*view, distance);
        const int at = m_measureFromStart ? r.top() + extent : r.bottom() - extent;
        guide = QRect(r.left(), at - half, r.right() - r.left(), 2 * half);
    } else {
        const int distance = m_measureFromStart ? point.x() - r.left() : r.right() - point.x();
        extent = m_info->clampExtent(*view, distance);
        const int at = m_measureFromStart ? r.left() + extent : r.right() - extent;
        guide = QRect(at - half, r.top(), 2 * half, r.bottom() - r.top());
    }
    if (extent >= 0) {
        Options::WindowLayout trial = m_settings;
        m_info->applyExtent(m_layout, trial, extent);
        WindowLayoutManager trialLayout = m_layout;
        view->layoutInto(trial, trialLayout);
        const QRect analyzer = trialLayout.item(2).rect;
        if (PaneLayouter::widthOf(analyzer) >= minimumAnalyzerExtent &&
            PaneLayouter::heightOf(analyzer) >= minimumAnalyzerExtent) {
            m_settings = trial;
            m_layout = trialLayout;
            m_changed = true;
        }
    }
    view->showResizeGuide(guide.x(), guide.y(), guide.width(), guide.height());
    return true;
}

} // namespace SkarnelViewStates
