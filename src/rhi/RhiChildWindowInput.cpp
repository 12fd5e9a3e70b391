#include "rhi/RhiChildWindowInput.h"

#include "rhi/RhiChildWindow.h"

#include <QContextMenuEvent>

RhiChildWindowInput::RhiChildWindowInput(RhiChildWindow* owner)
    : m_owner(owner)
{
    m_repeatTimer.setInterval(repeatIntervalMs);
    connect(&m_repeatTimer, &QTimer::timeout, this, [this] {
        if (!m_busy)
            onTimer();
    });
}

RhiChildWindowInput::~RhiChildWindowInput() = default;

bool RhiChildWindowInput::event(QEvent* event)
{
    if (event->type() == QEvent::ContextMenu) {
        if (!m_busy)
            onContextMenu(static_cast<QContextMenuEvent*>(event));
        return true;
    }
    return QObject::event(event);
}

void RhiChildWindowInput::cancel()
{
    m_repeatTimer.stop();
}

void RhiChildWindowInput::onContextMenu(QContextMenuEvent* event)
{
    if (m_owner != nullptr && !m_busy)
        m_owner->contextMenuEvent(event);
}
