#pragma once
// SessionTimeListener: what a document hears of its panes' selection and cursor gestures after
// they went into its own time model (FileSession::selectFrames, FileSession::placeCursor,
// FileSession::finishTimeGesture). The engine implements it (AppEngineImplementation): it keeps
// the play range of a running playback and its seek, follows the cursor while its state does, and
// tells its own listeners. The document's views then hear the change through the session's view
// update pass, at once or, while the engine's tick runs the passes, on the next tick.
//
// Threads: main thread only.

#include "core/FrameRange.h"

class FileSession;

class SessionTimeListener
{
public:
    virtual ~SessionTimeListener() = default;

    /// The selection of `session` became `range` (already in its time model).
    virtual void onSessionSelectionChanged(FileSession& session, FrameRange range) = 0;
    /// The play cursor of `session` went to `frame` (already in its time model); with `seek` a
    /// running playback goes on from there.
    virtual void onSessionCursorPlaced(FileSession& session, int frame, bool seek) = 0;
    /// A selection or cursor gesture on `session` ended.
    virtual void onSessionTimeGestureFinished(FileSession& session) = 0;
    /// Whether a session's views are updated right after such a change; false while the engine's
    /// tick runs the update passes, while it is busy, and before its first state.
    virtual bool viewsUpdateOnTimeChange() const = 0;

protected:
    SessionTimeListener() = default;
    SessionTimeListener(const SessionTimeListener&) = default;
    SessionTimeListener& operator=(const SessionTimeListener&) = default;
};
