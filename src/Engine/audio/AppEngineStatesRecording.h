#pragma once
// AppEngineStates::Recording: the engine records a take into the recording session.
//
// Two halves on two threads. The recorder's audio thread calls onRecordedData, which only copies
// the raw interleaved bytes into pendingBytes, a lock-free ring sized at enter for reservedSeconds
// of the take's format: the callback never waits for the main thread (a main thread preempted
// while it held a lock for the hand-over made callbacks miss their period on a loaded machine)
// and never allocates. A block that finds the ring full is dropped whole, counted, and logged by
// the main thread at its next hand-over. On each frame the main thread moves what waits to the
// take's writer (prepareTick, WITHOUT the engine mutex; see RecordingWriter), which writes the
// bytes to the session's file store on a thread of its own (the store grows the document and
// rewrites the file's header under its own mutex) and converts the frames written to one float a
// frame. The main thread takes what the writer wrote -- at the tick, or when the writer's queued
// notice arrives while ticks stall -- and hands those floats on (engine mutex held) to the level
// meter and the session's caches, which the render thread reads; it moves the cursor smoothly at
// the display's frame rate. So a slow disk holds neither the mutex the render thread takes for
// every frame nor the main thread, which Qt Quick's render loop needs for every frame too. Writes
// and hand-overs keep the order of the bytes; only frames that reached the file reach the caches.
//
// The take also reaches the writer without the tick: ticks come with the GPU window's frames, and
// a slow renderer (a software rasterizer on a loaded machine) can leave seconds between two, which
// a crash would lose. A timer on the main thread hands over what waits whenever no tick has come
// for diskWriteGapNs; the tick goes on drawing as before. A tick called on its own (without
// prepareTick) hands over itself.
//
// Entering the state either succeeds completely or undoes every flag and resource it set (the
// engine then re-enters the waiting state). Leaving it first lets the recorder drain the device's
// queue, then hands everything still pending to the writer and waits for it (at most
// stopWaitMs; a disk that does not answer by then is reported like a failed write, and the
// leave still waits for the write in progress, which holds the store), so the last samples reach
// the file; the take then
// becomes an undoable record command and the file's header is current. A recorder that stops
// delivering on its own (the device failed or went away) ends the take the same way, with what
// was recorded. So does one that still runs but hands over nothing for a whole second (a device
// the sound server refused, a generator that renders nowhere); the user is then told why, once
// the state is left, instead of finding a silent take. The reason names what was recorded: the
// device, or the tone generator, which hands over only what the sound generator, the piano or the
// note sliders play. A take that got no frame at all leaves the document as it was; when the take
// needed a new document in place of an open file, that file is opened again (and the box shows
// over it). A sound server that does not answer (stopped: it delivers nothing and holds the
// stream's stop) ends the take the same way without holding the window: the recorder gives its
// stream up after a bound, and the user is told that the server does not answer (not while the
// program shuts down).
//
// Units: frames at the recording's rate; tick time stamps in nanoseconds on the engine's elapsed
// timer; displayRate in Hz.
//
// Threads: the AppEngineState operations on the main thread (pendingBytes' consumer), prepareTick
// and the disk timer's hand-over without the engine mutex, the rest with it; the disk writes on
// the take's writer thread;
// onRecordedData on the recorder's audio thread (its producer, no lock); getRecordingFormat on the
// thread that opens the recorder's stream (the main thread). The ring is sized only at enter, when
// the recorder is stopped (the engine stops it before every state switch; enter makes sure).

#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/RecorderClient.h"
#include "Engine/audio/RecordingWriter.h"
#include "core/SpscRing.h"

#include <QTimer>

#include <atomic>

#include <cstdint>
#include <string>
#include <vector>

class FileSession;
class QString;
class RecorderBase;

namespace AppEngineStates {

class Recording : public AppEngineState, public RecorderClient
{
public:
    /// Seconds of recorded bytes the hand-over ring (and workBytes) hold: how long the main thread
    /// may fall behind before input is dropped.
    static constexpr int reservedSeconds = 10;
    /// Seconds between the header rewrites with a flush that the tick asks for.
    static constexpr double headerFlushSeconds = 15.0;
    /// Nanoseconds without any recorded byte after which the take ends as delivering nothing.
    static constexpr int64_t silentInputLimitNs = 1'000'000'000;
    /// Nanoseconds without a tick after which the disk timer writes what the recorder delivered.
    static constexpr int64_t diskWriteGapNs = 250'000'000;
    /// Milliseconds between the disk timer's looks.
    static constexpr int diskTimerMs = 100;
    /// Milliseconds the end of a take waits for the writer before it reports the disk as failed.
    static constexpr int stopWaitMs = 10000;
    /// What the user is told when the input delivered nothing.
    static const char* silentInputMessage();
    /// The same when the input was the tone generator: nothing was playing on it.
    static const char* silentGeneratorMessage();
    /// What the user is told when the take ended with a stop the sound server did not answer.
    static const char* serverNotAnsweringMessage();
    /// The same when the take could not start: the sound server still holds an earlier call.
    static const char* serverNotAnsweringAtStartMessage();

    explicit Recording(AppEngineImplementation* engine);
    ~Recording() override;

    bool enter() override;
    void exit() override;
    /// The views follow the take, not the engine's refresh: nothing.
    void update(UpdateLevel) override {}
    bool updatesViewsOnChange() const override { return false; }
    bool updateSessions() override { return false; }
    /// Non-zero: stops everything with fade.
    void onPlayCommand(int stop) override;
    /// Stops everything with fade (the take ends).
    void onRecordCommand() override;
    /// Consumes the command when the selected input is the sound generator's pseudo input.
    bool handleRecordCommand(bool flag) override;
    bool isWaiting() override { return false; }
    bool followsCursor() override { return false; }
    /// The views follow the recording's end again (the range freeze lifted).
    void goToEnd() override;
    /// Stops everything with fade.
    void onStopRequest() override;
    /// After a device change: a new take.
    void resume() override;
    /// While the recording session is current: freezes the analysis range when its visible end
    /// lies before the cursor, else lets it follow the take again.
    void onSelectionFinished() override;
    /// The roll-over: ends the take, removes it (only this take; earlier audio stays) and starts
    /// a new one in its place.
    void restartRecording() override;
    /// Hands what arrived to the writer, without the engine mutex (see the class comment).
    void prepareTick(int64_t nanoseconds) override;
    /// Hands on what the writer wrote (handing over first when called on its own), moves the
    /// cursor, follows the take; true while recording.
    bool tick(int64_t nanoseconds) override;

    void onRecordedData(const char* bytes, unsigned byteCount, double streamTime) override;
    RecordingFormat* getRecordingFormat() override;

    /// The input device index to switch back to when the take ends; -1 none.
    void setInputDeviceToRestore(int index) { inputDeviceToRestore = index; }
    int getInputDeviceToRestore() const { return inputDeviceToRestore; }
    /// The session receiving the take; null outside the state.
    FileSession* getSession() const { return session; }
    bool isRunning() const { return running; }
    int getTakeStartFrame() const { return takeStartFrame; }
    /// Time (ns) of the last hand-over that had recorded bytes (a tick or the disk timer); the
    /// recorder's start before the first.
    int64_t getLastDeliveryTime() const { return lastDeliveryTime; }
    /// Waits until the writer wrote everything handed over, at most `timeoutMs`; answers whether
    /// it did (true outside a take). What it wrote reaches the caches with the next tick.
    bool waitUntilWritten(int timeoutMs);

private:
    /// Moves what the audio thread gathered (as much as the writer has room for) into workBytes
    /// and logs the input dropped since the last hand-over.
    void takePendingBytes();
    /// Sizes the hand-over ring and workBytes for reservedSeconds of `bytesPerSecond` (allocates
    /// only when they must grow; stops a recorder still running first) and empties the ring.
    void prepareHandOver(RecorderBase* recorder, size_t bytesPerSecond, size_t bytesPerFrame);
    /// Hands what waits to the writer (takePendingBytes, then the hand-over; a header rewrite too
    /// every headerFlushSeconds or with forceHeader). Needs no engine mutex and never waits for
    /// the disk.
    void writeTake(int64_t nanoseconds, bool forceHeader);
    /// Takes what the writer wrote since the last call: its floats into levelFloats, the ends,
    /// the first write error.
    void takeWritten();
    /// Engine mutex held: the frames the writer wrote go to the level meter and the session's
    /// caches; answers the take's end frame (the store's frame count when nothing was written).
    int handOnWritten(int64_t nanoseconds);
    /// handOnWritten, then ends the take when a write failed; answers false then. `*endFrame`
    /// (may be null) receives the take's end frame.
    bool handOnWrittenOrStop(int64_t nanoseconds, int* endFrame);
    /// The disk timer's work when no tick has come for diskWriteGapNs: writeTake without the
    /// engine mutex, then handOnWrittenOrStop with it.
    void writeWhenTicksStall();
    /// The writer's queued notice: hands on what it wrote (engine mutex taken here).
    void onWriterWrote();
    /// The end of a take: hands the rest to the writer, waits for it (bounded, see stopWaitMs)
    /// and ends its thread.
    void finishWriter(int64_t nanoseconds);
    /// Ends the take when the file store could not write what it was given (a full disk): the
    /// engine leaves the recording state, what was written stays the take, and the user is told
    /// why once the tick has returned. `reason` says what the system answered.
    void stopAfterWriteFailure(const std::string& reason);
    /// Tells the user (once the tick has returned) that the take stopped because the disk failed.
    static void showWriteFailure(const std::string& reason);
    /// Shows `text` in an error box from the event loop, once the tick or enter that calls this
    /// has returned (at once without an application); `log` as showErrorMessage takes it.
    static void showWhenTickIsOver(const QString& text, bool log);
    /// After the recorder stopped: tells the user (once the tick or the stop has returned) when its
    /// sound server did not answer the stop; answers whether it did not.
    bool tellWhenServerDidNotAnswer(RecorderBase* recorder);
    /// Undoes what a failed enter set up.
    void abandonEnter(bool recorderStarted);
    /// Tells the user, once a run, when a crash would lose the take that starts: the run keeps
    /// session records (it has an application instance) but this document's record could not be
    /// written to the metadata database (locked by another program, read-only, full).
    void warnWhenNotRestorable();

    SpscRing<char> pendingBytes;    // audio thread pushes, main thread pops
    std::vector<char> workBytes;    // main thread
    std::vector<float> levelFloats; // main thread: written frames not yet handed on
    RecordingWriter::Written written; // main thread: what takeWritten received
    std::atomic<bool> writerNoticePosted{false}; // a queued start of writerNotice waits
    int writtenFileEnd = 0;         // the document's end after the last write
    int writtenFrameCount = 0;      // the store's frame count after the last write
    bool writtenUnbooked = false;   // the writer wrote since the last handOnWritten
    bool writtenBeforeTick = false; // prepareTick handed over for the coming tick
    bool recorderStoppedBeforeWrite = false; // the recorder had stopped when prepareTick handed over
    std::string writeError;         // the first write error not yet acted on
    size_t handOverBytesPerSecond = 0; // the take's bytes per second (for the dropped-input log)
    size_t handOverBytesPerFrame = 1;  // hand-overs to the writer are whole frames
    FileSession* session = nullptr;
    bool notRestorableWarned = false; ///< the warning of warnWhenNotRestorable was given this run
    bool serverNotAnsweringTold = false; ///< this take ended with a stop the server did not answer
    int takeStartFrame = 0;
    int64_t lastFlushTime = 0;
    int64_t lastDeliveryTime = 0; // time of the last hand-over that had bytes (start: the recorder's start)
    int64_t lastWriteClock = 0;   // engine clock of the last tick or disk timer hand-over
    QTimer diskTimer;
    QTimer writerNotice; // started (queued) by the writer after each write: onWriterWrote
    RecordingWriter writer; // the take's disk writes; after writerNotice, which it starts: goes first
    double displayRate = 60.0;
    double framesPerDisplayFrame = 0.0;
    int cursorBaseFrame = 0;
    double cursorBaseTime = -1.0;
    int clearLimitFrames = 0;
    int inputDeviceToRestore = -1;
    bool running = false;
};

} // namespace AppEngineStates
