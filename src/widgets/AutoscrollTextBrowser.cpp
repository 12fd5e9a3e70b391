#include "widgets/AutoscrollTextBrowser.h"

#include <QScrollBar>
#include <QTimer>

AutoscrollTextBrowser::AutoscrollTextBrowser(QWidget* parent) : QTextBrowser(parent)
{
    connect(verticalScrollBar(), &QScrollBar::sliderPressed, this, &AutoscrollTextBrowser::scrollbarPressed);
    m_animation.setTargetObject(verticalScrollBar());
    m_animation.setPropertyName("value");
    m_animation.setStartValue(0);
    m_animation.setEndValue(endValue);
    m_animation.setDuration(durationMs);
    // The animation is the timer's context, so the start never runs after the browser is gone.
    QTimer::singleShot(startDelayMs, Qt::CoarseTimer, &m_animation, [this] { startScrolling(); });
}

// A touch before the start delay ends counts too: a stopped browser never starts scrolling.
void AutoscrollTextBrowser::scrollbarPressed()
{
    m_animation.stop();
    m_stopped = true;
}

void AutoscrollTextBrowser::startScrolling()
{
    if (!m_stopped && m_animation.state() == QAbstractAnimation::Stopped)
        m_animation.start();
}

void AutoscrollTextBrowser::mousePressEvent(QMouseEvent* event)
{
    scrollbarPressed();
    QTextBrowser::mousePressEvent(event);
}

void AutoscrollTextBrowser::wheelEvent(QWheelEvent* event)
{
    scrollbarPressed();
    QTextBrowser::wheelEvent(event);
}
