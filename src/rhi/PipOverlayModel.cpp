#include "rhi/PipOverlayModel.h"

#include <algorithm>

namespace {
// One side of the frame: at least the minimum; otherwise the wanted extent within the room left
// by the margins, but never below the minimum.
double fitSide(double wanted, double room)
{
    if (wanted < PipOverlayModel::minimumSide)
        return PipOverlayModel::minimumSide;
    return std::max(PipOverlayModel::minimumSide, std::min(wanted, room));
}
} // namespace

PipOverlayModel::PipOverlayModel(QObject* parent)
    : QObject(parent)
{
}

PipOverlayModel::~PipOverlayModel() = default;

QRectF PipOverlayModel::clipRect() const
{
    const double defaultWidth = m_containerRect.width() / 3.0;
    const double wantedWidth = m_frameWidth > 0 ? m_frameWidth : defaultWidth;
    const double wantedHeight = m_frameHeight > 0 ? m_frameHeight : defaultWidth * 9.0 / 16.0;
    const double width = fitSide(wantedWidth, m_containerRect.width() - 2 * m_margin);
    const double height = fitSide(wantedHeight, m_containerRect.height() - 2 * m_margin);
    return QRectF(m_containerRect.x() + m_containerRect.width() - m_margin - width, m_containerRect.y() + m_margin,
                  width, height);
}

QSizeF PipOverlayModel::defaultFrameSize() const
{
    const double width = m_containerRect.width() / 3.0;
    return QSizeF(fitSide(width, m_containerRect.width() - 2 * m_margin),
                  fitSide(width * 9.0 / 16.0, m_containerRect.height() - 2 * m_margin));
}

void PipOverlayModel::setContainerRect(const QRectF& rect)
{
    if (rect == m_containerRect)
        return;
    m_containerRect = rect;
    if (m_frameWidth <= 0 && m_frameHeight <= 0 && rect.width() > 0) {
        m_frameWidth = rect.width() / 3.0;
        m_frameHeight = rect.width() / 3.0 * 9.0 / 16.0;
    }
    emit changed();
}

void PipOverlayModel::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    emit changed();
}

void PipOverlayModel::setPlaceholder(bool placeholder, const QColor& color)
{
    if (placeholder == m_placeholder && color == m_placeholderColor)
        return;
    m_placeholder = placeholder;
    m_placeholderColor = color;
    emit changed();
}

void PipOverlayModel::setFrameSize(double width, double height)
{
    if (width == m_frameWidth && height == m_frameHeight)
        return;
    m_frameWidth = width;
    m_frameHeight = height;
    emit changed();
}

void PipOverlayModel::setSize(double width, double height)
{
    m_frameWidth = width;
    m_frameHeight = height;
    emit changed();
    emit resizeRequested(width, height);
}

void PipOverlayModel::beginResize(int mode)
{
    emit resizeBegan(mode);
}

void PipOverlayModel::endResize()
{
    emit resizeEnded();
}
