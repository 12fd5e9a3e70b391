#pragma once
// RecorderClient: what a recorder delivers captured audio to (the engine's waiting and recording
// states, the benchmark's client).
//
// Threads: onRecordedData runs on the recorder's audio thread and must only copy the bytes into a
// buffer of the client's own without waiting for another thread (a lock-free ring, or a mutex no
// other thread takes while the recorder runs; never the engine mutex), no allocation, no logging;
// getRecordingFormat runs on the thread that opens the recorder's stream (the main thread).
//
// No virtual destructor on purpose: implementations are owned and destroyed through their own class,
// never through this interface.

struct RecordingFormat;

class RecorderClient
{
public:
    /// Raw interleaved bytes just captured, in the format getRecordingFormat asked for. streamTime
    /// is the buffer's stream time in seconds in the back end's own time base.
    virtual void onRecordedData(const char* bytes, unsigned byteCount, double streamTime) = 0;
    /// The format (rate, bit depth type, channel format) the client wants delivered; asked when the
    /// recorder opens its stream. Owned by the client.
    virtual RecordingFormat* getRecordingFormat() = 0;

protected:
    RecorderClient() = default;
    ~RecorderClient() = default;
    RecorderClient(const RecorderClient&) = default;
    RecorderClient& operator=(const RecorderClient&) = default;
};
