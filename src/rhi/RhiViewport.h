#pragma once
// RhiViewport: the Qt Quick item of the GPU window's scene that hosts the panes of one document.
// The program entry registers it as the QML type "RhiViewport" 1.0 (module "RhiViewport"), so that
// the scene can instantiate it and queued signals can carry "RhiViewport*".
//
// For now the item only takes its place in the scene; the panes it draws come with the GPU window.
// Threads: main thread (QML items live on the GUI thread; rendering happens on the scene graph's
// render thread through the item's node).
#include <QQuickItem>

class RhiViewport : public QQuickItem
{
    Q_OBJECT
public:
    explicit RhiViewport(QQuickItem* parent = nullptr);
    ~RhiViewport() override;

    /// Registers the QML type "RhiViewport" 1.0 under the name "RhiViewport" (also making
    /// "RhiViewport*" and "QQmlListProperty<RhiViewport>" known as meta types). Returns the QML
    /// type id.
    static int registerQmlType();
};
