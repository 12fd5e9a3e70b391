#pragma once
// PlaceholderWidget: an optional dock that keeps a status-bar widget exactly as wide as itself.
// The widget is watched through a guarded pointer: once it is gone, resizing does nothing.
//
// Threads: GUI thread only.
#include <QDockWidget>
#include <QPointer>

class PlaceholderWidget : public QDockWidget
{
public:
    using QDockWidget::QDockWidget;
    ~PlaceholderWidget() override;

    /// The widget whose fixed width follows the dock's width (may be null).
    void setControlledWidget(QWidget* widget) { controlled = widget; }
    QWidget* controlledWidget() const { return controlled; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QPointer<QWidget> controlled;
};
