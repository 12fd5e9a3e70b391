// The GPU window's export area, the divider band of a dragged split, and window grabs (main
// thread).
#include "rhi/RhiMdiParentWindow.h"

#include "core/Logger.h"
#include "rhi/OverlayDataModel.h"

void RhiMdiParentWindow::showExportOverlay(const QRectF& devicePixels)
{
    const double r = m_devicePixelRatio;
    const int left = int(devicePixels.left() / r);
    const int top = int(devicePixels.top() / r);
    const int right = int(devicePixels.right() / r);
    const int bottom = int(devicePixels.bottom() / r);
    m_exportRect = QRect(left, top, right - left, bottom - top);
    if (m_exportOverlayData) {
        m_exportOverlayData->setClipRect(QRectF(m_exportRect.x(), m_exportRect.y(), m_exportRect.width(),
                                                m_exportRect.height()));
        m_exportOverlayData->setVisible(true);
    }
    scheduleFrame();
}

void RhiMdiParentWindow::hideExportOverlay()
{
    if (m_exportOverlayData)
        m_exportOverlayData->setVisible(false);
    scheduleFrame();
}

void RhiMdiParentWindow::resetExportOverlay()
{
    m_exportRect = QRect();
    if (m_exportOverlayData) {
        m_exportOverlayData->setClipRect(QRectF(0, 0, 0, 0));
        m_exportOverlayData->setVisible(false);
    }
    scheduleFrame();
}

void RhiMdiParentWindow::showResizeBorder(const QRect& devicePixels)
{
    const double r = m_devicePixelRatio;
    if (m_resizeBorderData) {
        m_resizeBorderData->setClipRect(QRectF(devicePixels.left() / r, devicePixels.top() / r,
                                               (devicePixels.right() - devicePixels.left() + 1) / r,
                                               (devicePixels.bottom() - devicePixels.top() + 1) / r));
        m_resizeBorderData->setVisible(true);
    }
    scheduleFrame();
}

void RhiMdiParentWindow::hideResizeBorder()
{
    if (m_resizeBorderData)
        m_resizeBorderData->setVisible(false);
    scheduleFrame();
}

QImage RhiMdiParentWindow::grabOpaqueImage()
{
    if (heldEngineLock()) {
        // The grab waits for a synchronisation, which needs the lock this thread holds.
        logError("RhiMdiParentWindow::grabOpaqueImage - called with the engine lock held, nothing grabbed");
        return QImage();
    }
    QImage image = grabWindow();
    if (image.isNull() || image.depth() != 32)
        return image;
    for (int y = 0; y < image.height(); ++y) {
        uchar* line = image.scanLine(y);
        for (int x = 0; x < image.width(); ++x)
            line[x * 4 + 3] = 255;
    }
    return image;
}

QImage RhiMdiParentWindow::grabExportImage()
{
    if (m_exportRect.right() < m_exportRect.left() || m_exportRect.bottom() < m_exportRect.top())
        return QImage();
    const bool wasVisible = m_exportOverlayData && m_exportOverlayData->visible();
    if (m_exportOverlayData)
        m_exportOverlayData->setVisible(false);
    const QImage grab = grabOpaqueImage();
    if (m_exportOverlayData)
        m_exportOverlayData->setVisible(wasVisible);
    const double r = m_devicePixelRatio;
    const QRect scaled(QPoint(int(m_exportRect.left() * r), int(m_exportRect.top() * r)),
                       QSize(int(m_exportRect.width() * r), int(m_exportRect.height() * r)));
    const QRect area = scaled.intersected(grab.rect());
    if (grab.isNull() || area.isEmpty())
        return QImage();
    QImage result = grab.copy(area);
    result.setDevicePixelRatio(r);
    return result;
}
