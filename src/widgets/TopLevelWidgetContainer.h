#pragma once
// TopLevelWidgetContainer: a frameless tool window that carries one widget and keeps it at its own
// size (the voice-range chart floats its schema controls in two of them).
//
// Threads: GUI thread only.
#include <QWidget>

class TopLevelWidgetContainer : public QWidget
{
public:
    explicit TopLevelWidgetContainer(QWidget* parent = nullptr);

    /// Takes w as the contained widget and becomes its parent.
    void setWidget(QWidget* w);
    QWidget* widget() const { return contained; }

protected:
    void resizeEvent(QResizeEvent* event) override;
    /// The pointer coming over from a pane may still carry that pane's cursor: back to the normal one.
    void enterEvent(QEnterEvent* event) override;

private:
    QWidget* contained = nullptr;
};
