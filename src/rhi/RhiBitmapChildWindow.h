#pragma once
// RhiBitmapChildWindow: a pane that paints a QImage with QPainter (scales, keyboard, charts,
// filler corners) instead of registering drawables. The document window (MultiRhiWindow) asks it
// to repaint at each frame, and copies a repainted image into its bitmap atlas, one texture for
// all bitmap panes of the document.
//
// Triple buffering: three paint images, used in turn. paintBitmap paints the image at the write
// index when the bitmap is invalid; the document window then takes that index as the upload index
// and moves the write index on (0, 1, 2, 0, ...), so the next repaint never touches an image whose
// copy may still be pending.
//
// Threads: main thread for construction, setGeometry and requestUpdate; paintBitmap and the upload
// bookkeeping on the render thread during the synchronisation (main thread blocked).
#include "rhi/RhiChildWindow.h"

#include <QImage>

#include <array>

class RhiBitmapChildWindow : public RhiChildWindow
{
    Q_OBJECT

public:
    RhiBitmapChildWindow(MultiRhiWindow* owner, int id);
    ~RhiBitmapChildWindow() override;

    bool needsBackgroundFill() const override { return false; }
    bool isBitmapVisible() const override { return true; }
    /// Repaints the image at the write index when the bitmap is not valid (then marks it valid and
    /// answers true); answers false when it is valid.
    virtual bool paintBitmap() = 0;
    /// Three new images of r's size (RGB32, pixel ratio 1, transparent), bitmap invalid, then the
    /// base rectangles and onResize.
    void setGeometry(const QRect& r) override;
    /// Invalidates the bitmap, then the GPU window's frame request.
    void requestUpdate() override;

    /// The write index, which then advances (0, 1, 2, 0, ...).
    int nextPaintBuffer();
    int writeIndex() const { return m_writeIndex; }
    /// The image the next paint goes into.
    QImage& paintBuffer() { return m_buffers[static_cast<std::size_t>(m_writeIndex)]; }
    const QImage& buffer(int index) const { return m_buffers[static_cast<std::size_t>(index)]; }
    bool isBitmapValid() const { return m_bitmapValid; }
    void setBitmapValid(bool valid) { m_bitmapValid = valid; }

    // ---- upload bookkeeping of the document window ----
    bool isUploadPending() const { return m_uploadPending; }
    int uploadIndex() const { return m_uploadIndex; }
    void markUploadPending(int index)
    {
        m_uploadPending = true;
        m_uploadIndex = index;
    }
    void clearUploadPending() { m_uploadPending = false; }

private:
    bool m_bitmapValid = false;
    bool m_uploadPending = false;
    int m_uploadIndex = 0;
    std::array<QImage, 3> m_buffers;
    int m_writeIndex = 0;
};
