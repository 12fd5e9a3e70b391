#pragma once
// PlaybackCursorListener: told by the view update pass when the play cursor (or its tag) changed
// since the last report. Implemented by the frequency views and the time scales.
// Threads: main thread.

class PlaybackCursorListener
{
public:
    virtual ~PlaybackCursorListener() = default;
    virtual void onPlaybackCursorMoved() = 0;
};
