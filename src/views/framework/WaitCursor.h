#pragma once
// WaitCursor: a scoped busy cursor around a long operation on the GUI thread.
//
// The first live WaitCursor shows Qt::WaitCursor as the application's override cursor (replacing an
// override cursor that is already set, so at most one is pushed) and lets the event loop run once so
// that the cursor is on screen before the work blocks; nested ones only count. The end of the
// outermost one (or reset()) removes the override cursor. While one is alive CursorManager ignores
// every other cursor request.
//
// Threads: GUI thread only; the nesting count (kept by CursorManager) is a plain integer.

class WaitCursor
{
public:
    WaitCursor();
    ~WaitCursor();

    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

    /// Ends every wait at once: the count becomes 0 and an override cursor, if set, is removed.
    /// WaitCursor objects still alive then end without effect on the count (it stays 0), though
    /// each still removes an override cursor set in the meantime.
    static void reset();

    /// The number of WaitCursor objects counted as alive (0 after reset).
    static int nestingCount();
    static bool isWaiting() { return nestingCount() > 0; }
};
