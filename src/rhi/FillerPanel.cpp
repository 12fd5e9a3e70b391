#include "rhi/FillerPanel.h"

#include "Engine/settings/ColorTable.h"
#include "rhi/RhiColorEntries.h"

#include <QPainter>

FillerPanel::FillerPanel(MultiRhiWindow* owner, int id)
    : RhiBitmapChildWindow(owner, id)
{
}

FillerPanel::FillerPanel(FileSession* session, MultiRhiWindow* owner, int id)
    : RhiBitmapChildWindow(owner, id)
{
    (void)session;
}

FillerPanel::~FillerPanel() = default;

void FillerPanel::setImage(const QImage& image)
{
    m_image = image;
    m_hasImage = true;
}

bool FillerPanel::getBackgroundColor(QRgb* out)
{
    if (m_hasImage)
        return false;
    if (out != nullptr)
        *out = ColorTable::getRgb(RhiColorEntries::scaleBackground);
    return true;
}

bool FillerPanel::paintBitmap()
{
    if (!m_hasImage || isBitmapValid())
        return false;
    QImage& target = paintBuffer();
    if (!target.isNull()) {
        // The paint buffer is the pane's own size: the image fills the local rectangle.
        const QRect& local = localRect();
        QPainter painter(&target);
        painter.drawImage(QRect(local.left(), local.top(), local.right() - local.left() + 1,
                                local.bottom() - local.top() + 1),
                          m_image);
    }
    setBitmapValid(true);
    return true;
}
