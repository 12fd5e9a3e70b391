#pragma once
// BenchmarRecorderClient: the recorder client of the system check's recording timing test. It
// counts the frames a recorder delivers, estimates from the first buffers how late the stream
// started, writes one timing line per buffer ("onNewBuffer ...") and, at finish(), a summary that
// compares the frames received with the frames the elapsed time calls for.
//
// Offsets: the first buffer sets startOffset = (its arrival - construction) - its duration, so
// that the sound time of a buffer's end is (arrival - construction) - startOffset. Buffers that
// repeat the first buffer's (non-zero) time stamp were captured with it and delivered late; each
// moves startOffset back by its duration and makes no line. The first new time stamp ends that
// adjustment for good.
//
// Threads: onRecordedData runs on the recorder's audio thread, finish and the reading of `text` on
// the caller's thread after the recorder has stopped; the two never overlap, so there is no lock.
// In verbose mode every line also goes to standard output, from the audio thread. `text` reserves
// room at construction so that the audio thread rarely allocates.
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/audio/RecorderClient.h"

#include <QString>

#include <chrono>

class DeviceOptionsManagerBase;

class BenchmarRecorderClient : public RecorderClient
{
public:
    using Clock = std::chrono::steady_clock;
    /// Where the client reads the time; tests pass a clock of their own.
    using Now = Clock::time_point (*)();

    /// The frame size is fixed from the format `formatSource` describes now.
    BenchmarRecorderClient(DeviceOptionsManagerBase* formatSource, bool verbose, Now now = &Clock::now);

    void onRecordedData(const char* bytes, unsigned byteCount, double timeStamp) override;
    /// The input format of `formatSource` (rate, bit depth type, channel count, channel format).
    RecordingFormat* getRecordingFormat() override;

    /// Appends the summary line (no line break after it).
    void finish();
    /// Starts the measurement again from now.
    void reset();

    DeviceOptionsManagerBase* formatSource = nullptr; ///< not owned
    RecordingFormat format;
    unsigned bytesPerFrame = 0;
    int bufferCount = 0;
    Clock::time_point startTime;
    double startOffset = 0.0;    ///< seconds
    double firstTimeStamp = 0.0; ///< the first buffer's time stamp
    double lastTime = 0.0;       ///< seconds of sound up to the last buffer's end
    bool adjusting = true;
    bool verbose = false;
    QString text;
    unsigned totalFrames = 0;

private:
    double secondsSinceStart() const;
    void emitLine(const char* line, bool withBreak);

    Now now;
};
