#pragma once
// FileSessionHandle: the interface through which the other subsystems reach one open document in
// one document window (implemented by FileSession).
//
// Threads: main thread only.

#include <QRect>
#include <QString>

class FileSession;
class MainView;

class FileSessionHandle
{
public:
    /// The handle's identity: a process-wide running number from 0, never reused within a run.
    virtual int getSessionId() const = 0;
    /// The document's file name with suffix; ":n" added while the document has several windows.
    virtual QString getTitle() = 0;
    /// The document's full path (the project folder for a project), empty for a new document.
    virtual QString getFileText() = 0;
    /// The window's layout rectangle (inclusive corners; empty is 0, 0, -1, -1).
    virtual QRect* getUICursorState() = 0;
    virtual MainView* getMainView() = 0;
    virtual bool getUICursorFlag() = 0;
    /// Stores the layout rectangle, both flags and the value; answers whether the layout changed
    /// (or what the main view's relayout answers while the first flag is set).
    virtual bool setUICursorState(const QRect& rect, bool flag, bool flag2, int value) = 0;
    /// Makes this window the document's current view; answers this handle.
    virtual FileSession* activate() = 0;
    virtual ~FileSessionHandle() = default;
};
