#include "rhi/MultiRhiWindow.h"

MultiRhiWindow::MultiRhiWindow(QWindow* parent)
    : QWindow(parent)
{
}

MultiRhiWindow::~MultiRhiWindow() = default;

QPoint MultiRhiWindow::mapToGlobal(const QPoint& point, bool devicePixels) const
{
    QPoint local = point;
    if (devicePixels) {
        const qreal ratio = devicePixelRatio();
        if (ratio > 0)
            local = QPoint(qRound(point.x() / ratio), qRound(point.y() / ratio));
    }
    return QWindow::mapToGlobal(local);
}

void setWindowContinuousRendering(MultiRhiWindow* window, bool on)
{
    if (window == nullptr)
        return;
    window->m_continuous = on;
    QObject::disconnect(window->m_redrawConnection);
    window->m_redrawConnection = {};
    if (on) {
        window->m_redrawConnection =
            QObject::connect(window, &MultiRhiWindow::frameSwapped, window, &QWindow::requestUpdate);
        window->requestUpdate();
    }
}
