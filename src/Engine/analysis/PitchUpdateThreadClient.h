#pragma once
// PitchUpdateThreadClient: how a pitch worker (PitchCacheThread) reports to its pitch cache.
// Slices are absolute pitch-slice numbers of the recording.
// Threads: both operations are called on the worker's pool thread; the implementation must not
// block there (the pitch cache only queues signals to its own thread).

#include <QtGlobal>

class PitchUpdateThreadClient
{
public:
    /// Slices [startSlice, endSlice) are ready in the worker's local track. isFirstUpdate: the
    /// first batch of this task; isFinished: its last (the task completed its range).
    virtual void onThreadNewData(bool isFinished, bool isFirstUpdate, int threadIndex, uint updateID, int startSlice,
                                 int endSlice) = 0;
    /// The task of updateID ended, completed or stopped.
    virtual void onThreadFinished(uint updateID) = 0;

protected:
    ~PitchUpdateThreadClient() = default;
};
