#pragma once
// MultiRhiWindow: the GPU window that draws the panes of every open document, and the
// redraw-on-every-frame switch of the application.
//
// For now it is a plain QWindow (created by the document area when the views land); it knows how
// to map its points to global coordinates and counts swapped frames for continuous rendering.
// Threads: main thread.
#include <QPoint>
#include <QWindow>

class MultiRhiWindow : public QWindow
{
    Q_OBJECT
public:
    explicit MultiRhiWindow(QWindow* parent = nullptr);
    ~MultiRhiWindow() override;

    /// Maps a point of this window to global coordinates; `devicePixels` says the point is in
    /// device pixels (divided by the device pixel ratio first).
    QPoint mapToGlobal(const QPoint& point, bool devicePixels) const;

    bool continuousRendering() const { return m_continuous; }

signals:
    /// A frame was presented (emitted by the renderer).
    void frameSwapped();

private:
    friend void setWindowContinuousRendering(MultiRhiWindow* window, bool on);
    bool m_continuous = false;
    QMetaObject::Connection m_redrawConnection;
};

/// Continuous rendering of the GPU window: stores the flag; when on, every swapped frame requests
/// another update (and one is requested now); when off, that connection is removed. Null does
/// nothing.
void setWindowContinuousRendering(MultiRhiWindow* window, bool on);
