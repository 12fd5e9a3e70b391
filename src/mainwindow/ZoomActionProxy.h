#pragma once
// ZoomActionProxy: an event filter on the actions Zoom In and Zoom Out. When one of them fires from
// its keyboard shortcut, the zoom happens around the current position (the main window's
// zoom-at-the-mouse commands) instead of the plain zoom that the same action runs from a menu or a
// toolbar button.
//
// Threads: main thread only.
#include <QObject>

class MainWindow;

class ZoomActionProxy : public QObject
{
    Q_OBJECT
public:
    explicit ZoomActionProxy(MainWindow* window);

    /// A shortcut event on the Zoom In / Zoom Out action runs the zoom-at-the-mouse handler and is
    /// consumed; everything else goes on as usual.
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    MainWindow* m_window;
};
