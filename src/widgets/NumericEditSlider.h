#pragma once
// NumericEditSlider: the horizontal slider the numeric editor's arrow button pops up under the
// pointer; a frameless tool window 200 pixels wide and as high as the style's slider handle.
//
// Threads: GUI thread only.
#include <QSlider>

class NumericEditSlider : public QSlider
{
    Q_OBJECT
public:
    explicit NumericEditSlider(QWidget* parent = nullptr);

    /// The style's rectangle of the handle, in slider coordinates.
    QRect handleRect() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
