#pragma once
// CurveStyleIconEngine: a horizontal line in the colour and width of one colour-table entry, drawn
// over a wider line in the "Background" colour, as a sample of how a curve looks in the views. The
// colour RGB (0, 0, 13) is drawn dashed (it stands for "no own colour").
//
// Threads: GUI thread only.
#include <QColor>
#include <QIconEngine>

class CurveStyleIconEngine : public QIconEngine
{
public:
    CurveStyleIconEngine() = default;

    /// Takes the colour and the stored (unscaled) line width of that colour-table entry.
    void setColorIndex(int index);

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override;
    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override;
    QIconEngine* clone() const override { return new CurveStyleIconEngine(*this); }

private:
    CurveStyleIconEngine(const CurveStyleIconEngine&) = default;

    int colorIndex = -1;
    QColor color;
    float lineWidth = 1.0f;
};
