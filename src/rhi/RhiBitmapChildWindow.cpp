#include "rhi/RhiBitmapChildWindow.h"

RhiBitmapChildWindow::RhiBitmapChildWindow(MultiRhiWindow* owner, int id)
    : RhiChildWindow(owner, id)
{
}

RhiBitmapChildWindow::~RhiBitmapChildWindow() = default;

void RhiBitmapChildWindow::setGeometry(const QRect& r)
{
    const QSize size(r.right() - r.left() + 1, r.bottom() - r.top() + 1);
    for (QImage& image : m_buffers) {
        image = size.width() > 0 && size.height() > 0 ? QImage(size, QImage::Format_RGB32) : QImage();
        image.setDevicePixelRatio(1.0);
        if (!image.isNull())
            image.fill(Qt::transparent);
    }
    m_bitmapValid = false;
    RhiChildWindow::setGeometry(r);
}

void RhiBitmapChildWindow::requestUpdate()
{
    m_bitmapValid = false;
    RhiChildWindow::requestUpdate();
}

int RhiBitmapChildWindow::nextPaintBuffer()
{
    const int index = m_writeIndex;
    m_writeIndex = (m_writeIndex + 1) % 3;
    return index;
}
