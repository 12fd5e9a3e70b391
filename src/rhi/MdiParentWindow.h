#pragma once
// MdiParentWindow: how the main window and the document views reach the GPU window without
// knowing its type (RhiMdiParentWindow implements it).
//
// Threads: main thread.
#include <QObject>
#include <QRect>

class MdiParentWindow
{
public:
    virtual ~MdiParentWindow() = default;
    /// Asks for a frame (nothing while continuous updates run).
    virtual void update() = 0;
    /// The window's geometry in logical pixels of its parent.
    virtual void setGeometry(const QRect& rect) = 0;
    virtual void setRenderingEnabled(bool enabled) = 0;
};

Q_DECLARE_INTERFACE(MdiParentWindow, "MdiParentWindow")
