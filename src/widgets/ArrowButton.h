#pragma once
// ArrowButton: the narrow (12 px) drop-down arrow button that sits beside a field: at rest only the
// arrow is drawn, so it reads as part of the field; hovered or pressed it looks like a tool button.
// Subclasses filter their own events and pass hover events to trackHover first.
//
// Threads: GUI thread only.
#include <QToolButton>

class ArrowButton : public QToolButton
{
public:
    explicit ArrowButton(QWidget* parent = nullptr);

protected:
    void paintEvent(QPaintEvent* event) override;
    /// For hover enter, move and leave: notes whether the pointer is inside and repaints when that
    /// changed; returns true. False for every other event.
    bool trackHover(QEvent* event);

    bool hovered = false;
};
