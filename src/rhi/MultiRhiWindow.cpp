// The document window on the main thread: panes, area, slot, listeners, mapping and forwarding.
#include "rhi/MultiRhiWindow.h"

#include "Engine/audio/AppEngine.h"
#include "rhi/RhiChildWindow.h"
#include "rhi/RhiMdiParentWindow.h"
#include "rhi/RhiWindowPixels.h"

#include <QQuickWindow>

#include <algorithm>

MultiRhiWindow::MultiRhiWindow(QQuickWindow* parentWindow, MultiOpenGLParentView* parentView, FileSession* session)
    : m_parentWindow(parentWindow)
    , m_parentView(parentView)
    , m_session(session)
{
}

MultiRhiWindow::~MultiRhiWindow()
{
    if (RhiMdiParentWindow* parent = parentWindow())
        parent->clearOverlays();
    const std::vector<RhiChildWindow*> children = std::move(m_children);
    m_children.clear();
    for (RhiChildWindow* child : children) {
        child->clearOwner();
        delete child;
    }
    m_cleanupHook.detach();
}

RhiMdiParentWindow* MultiRhiWindow::parentWindow() const
{
    return qobject_cast<RhiMdiParentWindow*>(m_parentWindow.data());
}

void MultiRhiWindow::setArea(const QRect& area)
{
    if (area == m_area)
        return;
    m_area = area;
    m_sizeHasChanged = true;
    m_needToRebuildRectTables = true;
    m_sessionOffset = QPoint(0, 0);
    m_areaRight = -1;
}

void MultiRhiWindow::addChildWindow(RhiChildWindow* child)
{
    if (std::find(m_children.begin(), m_children.end(), child) == m_children.end())
        m_children.push_back(child);
    m_needToRebuildRectTables = true;
}

void MultiRhiWindow::removeChildWindow(RhiChildWindow* child)
{
    const auto found = std::find(m_children.begin(), m_children.end(), child);
    if (found != m_children.end())
        m_children.erase(found);
    m_needToRebuildRectTables = true;
}

void MultiRhiWindow::sortChildWindows()
{
    std::stable_sort(m_children.begin(), m_children.end(),
                     [](const RhiChildWindow* a, const RhiChildWindow* b) { return a->id() < b->id(); });
}

RhiChildWindow* MultiRhiWindow::childWindowById(int id) const
{
    for (RhiChildWindow* child : m_children)
        if (child->id() == id)
            return child;
    return nullptr;
}

RhiChildWindow* MultiRhiWindow::fillingChild() const
{
    for (RhiChildWindow* child : m_children)
        if (child->coversArea())
            return child;
    return nullptr;
}

void MultiRhiWindow::setPaneIndex(int index)
{
    m_paneIndex = index;
    if (m_parentView == nullptr)
        return;
    if (RhiMdiParentWindow* parent = parentWindow())
        parent->setCursorInfoRect(index, m_parentView->cursorInfoRect());
    if (index == 0)
        m_parentView->refreshLabelAtlas();
}

void MultiRhiWindow::onCurrentFileSessionChanged(FileSession* session)
{
    if (session != nullptr && session == m_session)
        setPaneIndex(m_paneIndex);
}

void MultiRhiWindow::onToneGeneratorChanged(bool flag)
{
    (void)flag;
    m_rulersDirty = true;
    if (RhiMdiParentWindow* parent = parentWindow())
        parent->requestUpdate();
}

QPoint MultiRhiWindow::mapToGlobal(const QPoint& point, bool devicePixels) const
{
    QQuickWindow* window = m_parentWindow.data();
    if (window == nullptr)
        return point;
    if (!devicePixels)
        return window->mapToGlobal(point);
    const double ratio = window->devicePixelRatio();
    const QPointF local(rhiRoundToInt(point.x() / ratio), rhiRoundToInt(point.y() / ratio));
    const QPointF global = window->mapToGlobal(local);
    return QPoint(rhiRoundToInt(global.x()), rhiRoundToInt(global.y()));
}

QPoint MultiRhiWindow::mapFromGlobal(const QPoint& point) const
{
    QQuickWindow* window = m_parentWindow.data();
    return window != nullptr ? window->mapFromGlobal(point) : point;
}

void MultiRhiWindow::scheduleDeferredFrame()
{
    if (RhiMdiParentWindow* parent = parentWindow())
        parent->scheduleDeferredFrame();
}

void MultiRhiWindow::setOverlayFont(int index, const QFont& font)
{
    if (RhiMdiParentWindow* parent = parentWindow())
        parent->setOverlayFont(index, font);
}

void MultiRhiWindow::showExportOverlay(const QRectF& devicePixels)
{
    if (RhiMdiParentWindow* parent = parentWindow())
        parent->showExportOverlay(devicePixels);
}

void MultiRhiWindow::resetExportOverlay()
{
    if (RhiMdiParentWindow* parent = parentWindow())
        parent->resetExportOverlay();
}

void MultiRhiWindow::addOverlayText(int list, QPoint position, const QString& text, RhiChildWindow* pane, int value)
{
    if (RhiMdiParentWindow* parent = parentWindow())
        parent->addOverlayText(list, position, text, pane, value, m_paneIndex);
}

bool MultiRhiWindow::event(QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
    case QEvent::Leave:
    case QEvent::Wheel:
    case QEvent::ContextMenu:
        return m_parentView != nullptr && m_parentView->handleEvent(event);
    default:
        return QObject::event(event);
    }
}

void MultiRhiWindow::drawAtlasLabel(QPoint position, int kind, int index, const QRect& clip)
{
    if (RhiMdiParentWindow* gpu = parentWindow())
        gpu->drawAtlasLabel(position, kind, index, clip);
}

void MultiRhiWindow::drawHarmonicLabel(const QPoint& point, int index, bool orientation, const QRect& clip,
                                       bool rulerLabel)
{
    if (RhiMdiParentWindow* gpu = parentWindow())
        gpu->drawHarmonicLabel(point, index, orientation, clip, rulerLabel);
}
