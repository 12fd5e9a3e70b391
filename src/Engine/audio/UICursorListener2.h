#pragma once
// UICursorListener2: the second family of shared-cursor listeners of one file session; the
// session's typed cursor broadcast selects one of three notifications by kind 0, 1, 2.
//
// The constructor stores the session and adds the object once to its second cursor-listener list
// (FileSession::addUICursorListener); the destructor removes it from the stored session. A null
// session registers nothing. The session must outlive the listener.
//
// Threads: main thread only.

class FileSession;

class UICursorListener2
{
public:
    explicit UICursorListener2(FileSession* session);
    virtual ~UICursorListener2();

    UICursorListener2(const UICursorListener2&) = delete;
    UICursorListener2& operator=(const UICursorListener2&) = delete;

    /// Kind 0 of the typed broadcast, with its two values. Nothing by default.
    virtual void onCursorUpdate0(double a, double b)
    {
        (void)a;
        (void)b;
    }
    /// Kind 1. Nothing by default.
    virtual void onCursorUpdate1(double a, double b)
    {
        (void)a;
        (void)b;
    }
    /// Kind 2. Nothing by default.
    virtual void onCursorUpdate2(double a, double b)
    {
        (void)a;
        (void)b;
    }

protected:
    FileSession* getUICursorSession() const { return uiCursorSession; }

private:
    FileSession* uiCursorSession;
};
