#pragma once
// RhiMdiParentWindow: the one GPU window; every pane of every open document is drawn into it, and
// its QML scene (with the RhiViewport item as its lowest child) is drawn over the panes.
//
// Least form for the render driver: the continuous-update signal that the viewport follows, and
// the render-thread entry that fills each frame from the document windows (MultiRhiWindow) laid
// over it. Until the pane layout exists, the visible document windows are all document windows
// made over this window, in the order they were made.
//
// Threads: the window and its document-window list live on the main thread;
// synchronizeRenderThread runs on the render thread while the main thread is blocked.
#include <QQuickView>

#include <vector>

class MultiRhiWindow;
struct RhiRenderContext;

class RhiMdiParentWindow : public QQuickView
{
    Q_OBJECT

public:
    explicit RhiMdiParentWindow(QWindow* parent = nullptr);
    ~RhiMdiParentWindow() override;

    /// Per frame (render thread, main thread blocked): nothing while the engine's tick is
    /// suspended; otherwise collects the document windows when the list is empty and lets each
    /// synchronise and register its panes.
    void synchronizeRenderThread(RhiRenderContext& ctx);
    /// Rebuilds the list of visible document windows.
    void collectDocumentWindows();
    /// Empties the list of visible document windows; the next frame collects it again.
    void forgetDocumentWindows();

    /// A document window made over this window (MultiRhiWindow's constructor and destructor).
    void attachDocumentWindow(MultiRhiWindow* window);
    void detachDocumentWindow(MultiRhiWindow* window);

signals:
    /// Continuous updates were switched (the viewport item follows it).
    void continuousUpdateChanged(bool enableContinuousUpdates);

private:
    std::vector<MultiRhiWindow*> m_documentWindows;
    std::vector<MultiRhiWindow*> m_visibleDocumentWindows;
};
