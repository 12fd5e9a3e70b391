#include "widgets/HTabPaneContainer.h"

#include "Engine/session/MdiPaneManager.h"

#include <QColor>
#include <QPainter>
#include <QTimer>

#include <cmath>

HTabPaneContainer::HTabPaneContainer(MdiPaneManager* paneManager, QWidget* leftTabBar, QWidget* rightTabBar)
    : QWidget(nullptr)
    , m_paneManager(paneManager)
    , m_leftTabBar(leftTabBar)
    , m_rightTabBar(rightTabBar)
{
}

HTabPaneContainer::~HTabPaneContainer()
{
    // The tab bars belong to the owner: never let the widget tree delete them with the strip.
    if (m_leftTabBar != nullptr && m_leftTabBar->parentWidget() == this)
        m_leftTabBar->setParent(nullptr);
    if (m_rightTabBar != nullptr && m_rightTabBar->parentWidget() == this)
        m_rightTabBar->setParent(nullptr);
}

void HTabPaneContainer::setSplit(bool on)
{
    m_sideBySide = on;
    if (!on)
        return;
    m_leftTabBar->setParent(this);
    m_rightTabBar->setParent(this);
    setFixedHeight(m_leftTabBar->height());
    // The strip's own width is known only once the owner's layout placed it.
    QTimer::singleShot(0, this, [this] { updateLayout(); });
}

void HTabPaneContainer::relayout()
{
    if (m_sideBySide)
        updateLayout();
}

void HTabPaneContainer::updateLayout()
{
    m_leftWidth = 0;
    m_gapStart = 0;
    m_rightWidth = 0;
    if (m_paneManager == nullptr
        || !m_paneManager->columnGeometry(width(), m_leftWidth, m_gapStart, m_rightWidth, devicePixelRatioF()))
        return;
    const int height = m_leftTabBar->height();
    m_leftTabBar->setGeometry(0, 0, static_cast<int>(std::floor(m_leftWidth)), height);
    m_leftTabBar->show();
    m_rightTabBar->setGeometry(static_cast<int>(std::ceil(m_gapStart)), 0,
                               static_cast<int>(std::lround(m_rightWidth)), height);
    update();
}

void HTabPaneContainer::paintEvent(QPaintEvent* event)
{
    (void)event;
    const double gap = m_gapStart - m_leftWidth;
    if (!m_sideBySide || m_paneManager == nullptr || !(m_leftWidth > 0) || !(m_rightWidth > 0) || !(gap > 0))
        return;
    const double px = 1.0 / devicePixelRatioF(); // one device pixel
    const double h = height();
    const auto& colors = m_paneManager->separatorColors();
    QPainter painter(this);
    painter.fillRect(QRectF(m_leftWidth, 0, px, h), QColor::fromRgb(colors[0]));
    if (gap - 2 * px > 0)
        painter.fillRect(QRectF(m_leftWidth + px, 0, gap - 2 * px, h), QColor::fromRgb(colors[1]));
    painter.fillRect(QRectF(m_leftWidth + gap - px, 0, px, h), QColor::fromRgb(colors[2]));
}
