#pragma once
// CopyProgress: the progress of a save's consolidation, handed to every frame copy the file store
// makes for it (FileManagerBase::copyFrames). Each copied chunk is reported with advance(frames);
// the adapter adds the frames to those done and passes done x 100 / total percent on to the
// save's progress listener, answering the listener's verdict (false = the user cancelled).
//
// Totals come from a dry run of the consolidation (CountTransferFileManager), so the percentage
// reaches 100 exactly when the last frame is copied. A total of 0 reports nothing.
//
// Threads: used on the thread of the save, which holds the store's mutex.

#include <cstdint>

class WaveViewLoadListener;

class CopyProgress
{
public:
    /// listener is not owned and must outlive the adapter; total in frames.
    CopyProgress(WaveViewLoadListener* listener, int64_t totalFrames);

    /// frames more were copied; answers the listener's onLoadProgress (true without a listener
    /// or a total).
    bool advance(int64_t frames);

    int64_t framesDone() const { return done; }
    int64_t totalFrames() const { return total; }

private:
    WaveViewLoadListener* listener;
    int64_t done = 0;
    int64_t total = 0;
};
