#pragma once
// ToolTipLabel: a label window that looks and places itself like the platform's tool tip. HVSlider
// shows one above its handle while it is dragged. Although it has a parent (which owns it), it is a
// top-level tool-tip window.
//
// Threads: GUI thread only.
#include <QLabel>

class ToolTipLabel : public QLabel
{
public:
    explicit ToolTipLabel(QWidget* parent);

    /// Sets the text (word wrap exactly for rich text) and resizes the label to fit it.
    void setTipText(const QString& text);
    /// Moves the label to `globalPos`, kept on the screen at that point: flipped to the left by its
    /// width + 4 at the right edge, up by its height + 24 at the bottom edge, then clamped.
    void placeAt(const QPoint& globalPos);
    /// Places the label beside the pointer at `globalPos` as the platform places its tool tips:
    /// below the cursor (or beside it when the cursor is more than twice as tall as the label),
    /// flipped left or up at the screen's edges and kept on the screen. `near` picks the screen
    /// (its screen, or the sibling screen holding the point).
    void placeBesidePointer(const QPoint& globalPos, const QWidget* near);
    /// The position placeBesidePointer gives a label of `labelSize` on a screen of full geometry
    /// `screen` with a cursor of `cursorSize` (device-independent pixels).
    static QPoint besidePointer(const QPoint& globalPos, const QSize& labelSize, const QRect& screen,
                                const QSize& cursorSize);

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
};

/// The available geometry of the screen at `pos`, or of the first screen when no screen holds it.
QRect screenGeometryAt(const QPoint& pos);
