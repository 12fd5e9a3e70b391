#pragma once
// FormantPathTimeline2: the tone generator's resonance path along time: a strip with a time scale
// from 0 to the generated sound's duration, one node per path node at its time fraction (dragged
// along the strip; the first node stays), arrows between them and a cursor line. Pressing and
// dragging on the strip with no node selected plays the path: the resonances interpolated at the
// cursor's time go into the options' default node and the engine is told at each step.
//
// The track runs from x = 15 to x = w - 16 (length t = w - 31, centre pixel (w - 1) / 2); a
// fraction f lies at 15 + f x t. Presses and moves outside 15 .. w - 15 are clamped onto it.
//
// Threads: main thread.

#include "Engine/filestore/CustomUIListener.h"
#include "Engine/generator/FormantPath.h"
#include "core/FrameNumberFormatter.h"
#include "views/scales/ScaleValueMap.h"
#include "views/vowelchart/GraphWidget.h"

#include <QImage>
#include <QPen>

#include <functional>
#include <memory>

class ScalePainter;

class FormantPathTimeline2 : public GraphWidget, public CustomUIListener
{
public:
    /// On the registered engine's tone generator options; the engine is told of each scrub step.
    explicit FormantPathTimeline2(QWidget* parent);
    /// On given options; `changed` is called at each scrub step (the engine's notification).
    FormantPathTimeline2(QWidget* parent, Options::ToneGeneratorOptions* options, std::function<void()> changed);
    ~FormantPathTimeline2() override;

    void updateLayout();
    void refresh();
    void rebuildNodes();

    void nodeMoved(Node* node) override;
    void customUIChanged() override;

    static constexpr int leftMargin = 15;
    static constexpr int rightMargin = 15;

    double getCursorX() const { return cursorX; }
    bool isDragging() const { return dragging; }
    /// Pixel of a time fraction on the track, and back (clamped to 0 .. 1).
    double fractionToX(double fraction) const;
    double xToFraction(double x) const;

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void drawBackground(QPainter* painter, const QRectF& rect) override;
    void drawForeground(QPainter* painter, const QRectF& rect) override;

private:
    void setUp();
    void renderBackground();
    void applyPathAtCursor();
    QPointF clampedPosition(const QPointF& position) const;
    double selectedOrClampedX(const QPointF& clamped) const;

    std::function<void()> toneGeneratorChanged;
    double duration = 0.0;
    ScaleValueMap timeMap;
    ScaleValueMap fractionMap;
    FrameNumberFormatter timeFormatter{true, false, 0.0};
    std::unique_ptr<ScalePainter> scalePainter;
    QImage background;
    QPen cursorPen;
    double cursorX = -1.0;
    bool dragging = false;
    FormantPath path;
};

/// A small swatch of the selected path node's colour (fixed 16 x 16).
class SelectedPathNodeImage : public QWidget
{
public:
    explicit SelectedPathNodeImage(QWidget* parent);
    QColor color;

protected:
    void paintEvent(QPaintEvent* event) override;
};
