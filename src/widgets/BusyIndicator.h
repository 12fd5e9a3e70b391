#pragma once
// BusyIndicator: a small spinning activity indicator (a ring of fading bars or dots, or a gradient
// arc) shown while background work runs. It turns by 30 degrees every 50 ms from construction to
// destruction, hidden or not; the owner shows and hides it.
//
// Each frame is drawn once per (class, size, angle, style, colour) into QPixmapCache and blitted
// afterwards; refreshTheme empties that cache, so frames are drawn again after a scheme change.
//
// Threads: GUI thread only.
#include <QColor>
#include <QTimer>
#include <QWidget>

class BusyIndicator : public QWidget
{
    Q_OBJECT
public:
    enum Style
    {
        Bars = 0,
        Dots = 1,
        Arc = 2,
    };

    explicit BusyIndicator(QWidget* parent = nullptr);
    ~BusyIndicator() override;

    /// 0 bars, 1 dots, 2 arc (the default); any other value draws nothing. Repaints.
    void setIndicatorStyle(int style);
    int indicatorStyle() const { return style; }

    /// The colour of the drawing (the palette's WindowText when made). No repaint of its own; the
    /// next turn shows it.
    void setColor(const QColor& color) { this->color = color; }
    QColor indicatorColor() const { return color; }

    /// Degrees, a multiple of 30 below 360.
    int angle() const { return currentAngle; }

    QSize sizeHint() const override { return QSize(hintSize, hintSize); }
    QSize minimumSizeHint() const override { return QSize(hintSize, hintSize); }
    int heightForWidth(int width) const override { return width; }

    /// The frame of the current angle, style and colour, side x side pixels.
    QPixmap generatePixmap(int side) const;

public slots:
    /// One step: angle + 30 (mod 360), then a repaint.
    void rotate();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString cacheKey() const;

    int hintSize = 30;
    QTimer timer;
    int currentAngle = 0;
    int style = Arc;
    QColor color;
};
