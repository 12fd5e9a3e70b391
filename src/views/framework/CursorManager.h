#pragma once
// CursorManager: the one place where views, splitters, sliders and dialogs set the mouse cursor,
// by a small cursor type. It keeps at most one application override cursor pushed and replaces
// it in place, so a type change never stacks cursors.
//
// Cursor types: 0 none (the override cursor is removed), 1 vertical resize, 2 horizontal resize,
// 3 and 11 size-all, 4 split vertical, 5 split horizontal, 6 and 7 open hand, 8, 9 and 13 closed
// hand, 10 pointing hand, 12 the transcription pen, 14 forbidden, 15 wait. Any other type is
// logged at debug level and treated as 0.
//
// While a WaitCursor is alive every request is ignored, so that no view replaces the wait cursor
// half-way through a long operation. The wait nesting count is kept here; WaitCursor moves it.
//
// Threads: GUI thread only; the count is a plain integer.

class CursorManager
{
public:
    /// The process-wide object; it holds no state, every operation is static.
    static CursorManager& instance();

    static void setCursor(unsigned type);
    /// Forgets every pending wait and removes the override cursor (before a warning box, so that
    /// the box is never covered by a wait cursor).
    static void reset();

    /// The number of WaitCursor objects counted as alive (0 after reset).
    static int waitNesting();

private:
    friend class WaitCursor;
    static void beginWait();
    static void endWait();
};
