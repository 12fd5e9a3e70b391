#include "widgets/MdiChildWidget.h"

#include "rhi/MdiParentWindow.h"
#include "rhi/RhiAccessibility.h"

#include <QTimerEvent>

namespace MdiChildWidgetTiming {
constexpr int resizeQuietMs = 100;
}

MdiChildWidget::MdiChildWidget(QWidget* parent)
    : QWidget(parent)
{
}

MdiChildWidget::~MdiChildWidget()
{
    if (m_resizeTimer.isActive())
        m_resizeTimer.stop();
}

void MdiChildWidget::setWindow(MdiParentWindow* gpuWindow)
{
    window = gpuWindow;
    m_active = false;
    RhiAccessibility::setPanesParent(this);
}

void MdiChildWidget::setActive(bool on)
{
    const bool wasActive = m_active;
    m_active = on;
    if (!on || wasActive)
        return;
    if (window != nullptr)
        window->setRenderingEnabled(true);
    if (m_active) {
        m_resizeTimer.stop();
        if (window != nullptr)
            pushGeometry();
    }
}

void MdiChildWidget::updateWindow()
{
    if (window != nullptr)
        window->update();
    update();
}

void MdiChildWidget::pushGeometry()
{
    if (!m_active)
        return;
    m_resizeTimer.stop();
    if (window == nullptr)
        return;
    const QPoint topLeft = container != nullptr ? mapTo(container, QPoint(0, 0)) : QPoint(0, 0);
    window->setGeometry(QRect(topLeft, size()));
}

void MdiChildWidget::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    if (window != nullptr)
        m_resizeTimer.start(MdiChildWidgetTiming::resizeQuietMs, Qt::CoarseTimer, this);
}

void MdiChildWidget::timerEvent(QTimerEvent* event)
{
    if (event->timerId() != m_resizeTimer.timerId() || !m_active) {
        QWidget::timerEvent(event);
        return;
    }
    m_resizeTimer.stop();
    pushGeometry();
}
