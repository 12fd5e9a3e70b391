#pragma once
// RightArrowButton: a tool button drawn as the style's right-pointing (closed) tree-branch arrow, hover-lit
// at the next repaint.
//
// Threads: GUI thread only.
#include <QToolButton>

class RightArrowButton : public QToolButton
{
public:
    explicit RightArrowButton(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int hovered = 0;
};
