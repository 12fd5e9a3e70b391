#pragma once
// StatusbarSource: a pane that reports what lies under the pointer to the main window's status bar.
// The status-bar host asks it for its session's hover record, clears that record (all but the
// time) and lets the pane fill it.
//
// Threads: main thread.

class StatusbarInfo;

class StatusbarSource
{
public:
    /// The session's hover record (the view data's StatusbarInfo); null when the pane has none.
    virtual StatusbarInfo* getFileSession() = 0;
    /// Writes the readout of the point under the pointer into `info`.
    virtual void fillStatusbarInfo(StatusbarInfo* info) = 0;

protected:
    ~StatusbarSource() = default;
};
