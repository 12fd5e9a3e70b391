#pragma once
// FillerPanel: a bitmap pane that fills an empty corner of a document's pane layout (where a
// horizontal and a vertical scale meet) with the "Scale Background" colour, or with an image the
// main document view hands it.
//
// Threads: setImage on the main thread; paintBitmap on the render thread during the
// synchronisation (main thread blocked), like every bitmap pane.
#include "rhi/RhiBitmapChildWindow.h"

#include <QImage>

class FileSession;

class FillerPanel : public RhiBitmapChildWindow
{
    Q_OBJECT

public:
    FillerPanel(MultiRhiWindow* owner, int id);
    /// The session is not used.
    FillerPanel(FileSession* session, MultiRhiWindow* owner, int id);
    ~FillerPanel() override;

    /// Stores the image; does not ask for a repaint (the owner does).
    void setImage(const QImage& image);
    bool hasImage() const { return m_hasImage; }

    /// Without an image: colour-table entry 69 "Scale Background" and true.
    bool getBackgroundColor(QRgb* out) override;
    /// With an image the bitmap is copied into the document's atlas.
    bool isBitmapVisible() const override { return m_hasImage; }
    /// Draws the whole image scaled into the pane once per invalidation.
    bool paintBitmap() override;

private:
    bool m_hasImage = false;
    QImage m_image;
};
