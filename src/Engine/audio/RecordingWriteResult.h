#pragma once
// RecordingWriteResult: what RecordingDestination::writeRecordedBytes reports about one write.
// All values are frame counts at the recording's rate; six ints in this order.
//
// A plain value type, all zero by default. No locking: filled and read on the main thread.

struct RecordingWriteResult
{
    int fileEnd = 0;        ///< frames in the file after the write
    int framesWritten = 0;  ///< frames this write appended
    int unused = 0;         ///< not filled by the file store
    int recordedEnd = 0;    ///< recorded frames after the write
    int recordedStart = 0;  ///< recorded frames before the write
    int recordedEnd2 = 0;   ///< recorded frames after the write, again
};
