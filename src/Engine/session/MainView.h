#pragma once
// MainView: a document window's main view as the sessions reach it. The main document view
// implements it and registers itself with its handle (FileSession::setMainView); the session layer
// never knows the view's class.
//
// Every operation does nothing by default (false where it answers), so that a partial
// implementation (a test's) is enough.
//
// Threads: main thread only.

#include <QRect>

class MultiRhiWindow;
class RhiChildWindow;

class MainView
{
public:
    virtual ~MainView() = default;

    /// Lays the view out again in `rect` (inclusive corners, device pixels); `force` asks for it
    /// even without a change. Answers whether anything changed.
    virtual bool relayout(bool force, bool flag, bool flag2, int value, const QRect& rect)
    {
        (void)force;
        (void)flag;
        (void)flag2;
        (void)value;
        (void)rect;
        return false;
    }
    /// The width (device pixels) that the voice-range chart and the keyboard take beside the
    /// analyzer; with onlyWhenFrequencyVertical, 0 unless the analyzer's frequency axis is vertical.
    /// Two split panes share this extent as one scale column.
    virtual int sidePanelExtent(bool onlyWhenFrequencyVertical)
    {
        (void)onlyWhenFrequencyVertical;
        return 0;
    }
    /// The view's session became the engine's current session.
    virtual void onSessionActivated(int value) { (void)value; }
    virtual void redraw() {}
    /// The document's audio changed.
    virtual void onDataModified() {}
    /// The frequency scale changed (the new range is the session's).
    virtual void onScaleChanged() {}
    /// A transparency setting changed (`kind` says which, `value` its new value).
    virtual void onTransparencyChanged(int kind, int value)
    {
        (void)kind;
        (void)value;
    }
    /// The engine's playback status changed.
    virtual void onPlaybackStatus(int status) { (void)status; }
    /// A toolbar command's state changed; the view forwards it to the main window.
    virtual void onToolbarCommand(int commandId, int state)
    {
        (void)commandId;
        (void)state;
    }
    /// Forgets the remembered pane layout state.
    virtual void clearHoverPane() {}
    /// Runs the save prompt of the view's document: true when the prompt was cancelled or the
    /// save failed.
    virtual bool saveIfModified() { return false; }
    /// The view's document window in the GPU window (null until the view made it).
    virtual MultiRhiWindow* getMultiRhiWindow() { return nullptr; }
    /// The pane under a point of the GPU window (device pixels), splitters first; null for none.
    virtual RhiChildWindow* childWindowAt(const QPoint& point) const
    {
        (void)point;
        return nullptr;
    }
    /// The view's close request: true when the view agreed to close.
    virtual bool queryClose() { return true; }
    /// A take into the view's session starts / ended.
    virtual void onRecordingStarted() {}
    virtual void onRecordingStopped() {}
    /// A pane's context menu opens over a note slider (the pane keeps the hit).
    virtual void onSliderHit(RhiChildWindow* pane) { (void)pane; }
    /// The transcribe tool of a frequency pane ended.
    virtual void onTranscribeToolEnded() {}
};
