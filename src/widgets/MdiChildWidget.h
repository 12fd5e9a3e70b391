#pragma once
// MdiChildWidget: an empty placeholder in the main window's widget layout over which the GPU window
// (a native window, not a widget) is kept. Wherever the layout puts the placeholder, its area is
// pushed to the GPU window as its geometry, so the GPU window follows the central widget, the tab
// bars and the docks. Resizes are forwarded after 100 ms of quiet, once.
//
// Threads: GUI thread only.
#include <QBasicTimer>
#include <QWidget>

class MdiParentWindow;

class MdiChildWidget : public QWidget
{
    Q_OBJECT

public:
    explicit MdiChildWidget(QWidget* parent = nullptr);
    ~MdiChildWidget() override;

    /// The widget in whose coordinates the GPU window's geometry is given (not owned).
    QWidget* container = nullptr;
    /// The GPU window's interface (not owned, may be null).
    MdiParentWindow* window = nullptr;

    /// Stores the GPU window and makes the placeholder inactive until the next setActive(true).
    /// The placeholder becomes the accessible parent of the GPU window's documents.
    void setWindow(MdiParentWindow* gpuWindow);
    /// The first switch to active turns the GPU window's rendering on and places it at once;
    /// while active, resizes are forwarded. Switching on again while active does nothing.
    void setActive(bool on);
    bool isActive() const { return m_active; }
    /// Asks the GPU window for a frame and repaints the placeholder.
    void updateWindow();
    /// While active: places the GPU window over the placeholder now (stopping a pending resize).
    void pushGeometry();
    /// A resize waits for its quiet time before the GPU window follows.
    bool hasPendingResize() const { return m_resizeTimer.isActive(); }

protected:
    void resizeEvent(QResizeEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    bool m_active = false;
    QBasicTimer m_resizeTimer;
};
