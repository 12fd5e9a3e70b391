#pragma once
// RecordingStatusListener: told when recording starts and stops.
//
// Registration follows the object: the constructor adds it once to the registered engine handle
// (AppEngine::addRecordingStatusListener), the destructor removes it; while no handle is
// registered both do nothing and the object is never told anything.
//
// Threads: main thread only.

class RecordingStatusListener
{
public:
    RecordingStatusListener();
    virtual ~RecordingStatusListener();

    RecordingStatusListener(const RecordingStatusListener&) = delete;
    RecordingStatusListener& operator=(const RecordingStatusListener&) = delete;

    /// true when the recording state has started the recorder, false when it leaves.
    virtual void onRecordingStatusChanged(bool recording) = 0;
};
