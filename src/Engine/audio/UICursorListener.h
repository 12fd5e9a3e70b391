#pragma once
// UICursorListener: a pane that shows the shared cursor of one file session (the pointer position
// that the session's views and scales publish to each other).
//
// The constructor stores the session and adds the object once to its cursor-listener list
// (FileSession::registerUICursorListener); the destructor removes it from the stored session. A
// null session registers nothing. The session must outlive the listener.
//
// Threads: main thread only.

class FileSession;

class UICursorListener
{
public:
    explicit UICursorListener(FileSession* session);
    virtual ~UICursorListener();

    UICursorListener(const UICursorListener&) = delete;
    UICursorListener& operator=(const UICursorListener&) = delete;

    /// Another view or scale of the session moved the shared cursor: flag bits, a pixel value,
    /// the time (s) and the frequency (Hz) under it.
    virtual void onUICursorMoved(unsigned flags, unsigned value, double time, double frequency) = 0;

protected:
    /// The session this listener registered with (may be null).
    FileSession* getUICursorSession() const { return uiCursorSession; }

private:
    FileSession* uiCursorSession;
};
