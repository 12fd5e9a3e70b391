#pragma once
// PipOverlayModel: the floating picture-in-picture video frame of one pane slot of the GPU
// window's QML overlay, anchored to the top-right corner of its pane (the container).
//
// clipRect is computed at each read: the stored frame size (or, while none is stored, a third of
// the container's width at 16:9), each side at least 80 and at most the container's extent less
// twice the margin (but never below 80), placed at the container's top right inset by the margin.
// Geometry is in logical pixels of the window.
//
// Threads: lives on the main thread, where QML reads it and calls setSize, beginResize and
// endResize; the GPU window writes it there and during its synchronisation on the render thread
// while the main thread is blocked.
#include <QColor>
#include <QObject>
#include <QRectF>
#include <QSizeF>

class PipOverlayModel : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QRectF containerRect READ containerRect WRITE setContainerRect NOTIFY changed)
    Q_PROPERTY(QRectF clipRect READ clipRect NOTIFY changed)
    Q_PROPERTY(double margin READ margin NOTIFY changed)
    Q_PROPERTY(double radius READ radius NOTIFY changed)
    Q_PROPERTY(QColor borderColor READ borderColor NOTIFY changed)
    Q_PROPERTY(bool visible READ visible WRITE setVisible NOTIFY changed)
    Q_PROPERTY(bool placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(QColor placeholderColor READ placeholderColor NOTIFY changed)

public:
    /// Smallest side of the frame (logical pixels).
    static constexpr double minimumSide = 80.0;

    explicit PipOverlayModel(QObject* parent = nullptr);
    ~PipOverlayModel() override;

    QRectF containerRect() const { return m_containerRect; }
    QRectF clipRect() const;
    double margin() const { return m_margin; }
    double radius() const { return m_radius; }
    QColor borderColor() const { return m_borderColor; }
    bool visible() const { return m_visible; }
    bool placeholder() const { return m_placeholder; }
    QColor placeholderColor() const { return m_placeholderColor; }
    double frameWidth() const { return m_frameWidth; }
    double frameHeight() const { return m_frameHeight; }
    /// The frame size while none is chosen: a third of the container's width at 16:9, fitted as
    /// clipRect fits every size.
    QSizeF defaultFrameSize() const;

    /// Also stores a third of the container's width at 16:9 as the frame size while none is
    /// stored.
    void setContainerRect(const QRectF& rect);
    void setVisible(bool visible);
    void setPlaceholder(bool placeholder, const QColor& color);
    void setFrameSize(double width, double height);

    /// From QML: stores the size even when unchanged, then changed and resizeRequested.
    Q_INVOKABLE void setSize(double width, double height);
    /// From QML: 0 for an edge (crops), 1 for the corner (scales keeping the aspect).
    Q_INVOKABLE void beginResize(int mode);
    Q_INVOKABLE void endResize();

signals:
    void changed();
    void resizeRequested(double width, double height);
    void resizeBegan(int mode);
    void resizeEnded();

private:
    QRectF m_containerRect{0, 0, 1000, 600};
    double m_margin = 16.0;
    double m_radius = 4.0;
    QColor m_borderColor{245, 245, 245, 220};
    bool m_visible = false;
    bool m_placeholder = false;
    QColor m_placeholderColor;
    double m_frameWidth = 0.0;
    double m_frameHeight = 0.0;
};
