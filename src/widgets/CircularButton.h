#pragma once
// CircularButton: an icon-only tool button without frame or bevel (the help button of the settings
// sheet). While pressed its icon is shown darker and more saturated, shifted like a pressed button.
//
// Threads: GUI thread only.
#include <QToolButton>

class CircularButton : public QToolButton
{
public:
    explicit CircularButton(QWidget* parent = nullptr);

    /// The pressed look of an icon pixmap: per pixel, hue and alpha kept, saturation doubled (at
    /// most 100), value halved.
    static QImage pressedImage(const QPixmap& pixmap);

protected:
    void paintEvent(QPaintEvent* event) override;
};
