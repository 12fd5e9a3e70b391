#pragma once
// DownArrowButton: a tool button drawn as the style's down-pointing (open) tree-branch arrow, hover-lit
// at the next repaint.
//
// Threads: GUI thread only.
#include <QToolButton>

class DownArrowButton : public QToolButton
{
public:
    explicit DownArrowButton(QWidget* parent = nullptr);

protected:
    void enterEvent(QEnterEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    int hovered = 0;
};
