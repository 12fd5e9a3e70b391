#pragma once
// MdiPaneManager: the panes and tabs of the document window, and so the open sessions in the order
// the window shows them. The engine owns one, built over its FileSessionManagerBase.
//
// This is the manager as far as the engine uses it: the sessions in pane order (the document
// window adds them as it shows them), dropping a closed session, activating a session's pane and
// the dirty mark. The document window adds the layout itself.
//
// Threads: main thread only.

#include <vector>

class FileSession;
class FileSessionManagerBase;

class MdiPaneManager
{
public:
    explicit MdiPaneManager(FileSessionManagerBase* sessions);

    /// The window shows `session` in a pane (once; appended to the pane order).
    void addItem(FileSession* session);
    /// The session was closed: its pane goes.
    void dropItem(FileSession* session);
    int getItemCount() const { return static_cast<int>(items.size()); }
    /// The sessions in pane order.
    const std::vector<FileSession*>& getSessionsInPaneOrder() const { return items; }
    /// The pane of the session with that id becomes the active one (remembered; nothing when the
    /// manager has no pane for it).
    void activateItem(int sessionId);
    int getActiveItemId() const { return activeItemId; }
    /// The layout must be saved again.
    void setDirty() { dirty = true; }
    bool isDirty() const { return dirty; }

private:
    FileSessionManagerBase* sessions; // not owned
    std::vector<FileSession*> items;  // not owned
    int activeItemId = -1;
    bool dirty = false;
};
