#pragma once
// PulseOutputTap: records what other programs play, through the PulseAudio server. A start loads
// a private null sink ("Lumarel Tap Aggregate", named lumarel_tap_<pid>_<n>), loops its monitor
// back to the default sink so that the tapped sound still plays, moves the tapped streams onto it
// and records its monitor at the asked rate as interleaved stereo floats. The tapped streams are
// every stream of other programs (the system tap) or every stream of one program, found by its
// binary name (application.process.binary), including streams they open while the tap runs.
// Stop moves the streams back where they were (the default sink when that sink is gone) and
// unloads both modules; a failed start does the same for whatever it had done.
//
// Tap sinks left by an instance that was killed (its process id is gone) are cleaned up at the
// next start: their streams go to the default sink, their modules are unloaded.
//
// Every module load and unload is reported through the activity callback (the device watcher sees
// these sinks come and go; the engine must not take them for device changes).
//
// Threads: start and stop on one controlling thread; the data callback runs on libpulse's loop
// thread, and so do the moves of newly opened streams.

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class PulseConnection;
struct pa_stream;

class PulseOutputTap
{
public:
    /// Interleaved float frames, their count, the channel count, and the frame count before them.
    using DataHandler = std::function<void(const float* samples, int frames, int channels, uint64_t sampleTime)>;

    enum class Result {
        Started,
        NoServer,         ///< no PulseAudio server answers
        NoProcess,        ///< the program to tap has no client on the server
        SinkFailed,       ///< the null sink would not load
        NoDefaultSink,    ///< the server names no default sink
        LoopbackFailed,   ///< the loopback would not load
        StreamFailed,     ///< the monitor could not be recorded
    };

    /// A program that can be tapped.
    struct App
    {
        std::string binary;
        std::string appName;
        long processId = 0;
        std::string processName; // from /proc, empty when unknown
        bool playing = false;    // has a stream now
    };

    PulseOutputTap();
    ~PulseOutputTap(); // stop()

    PulseOutputTap(const PulseOutputTap&) = delete;
    PulseOutputTap& operator=(const PulseOutputTap&) = delete;

    /// Whether a server answers.
    static bool isSupported();
    /// The server's clients in its order (this process left out), and the default sink's rate
    /// (48000 when unknown). False when no server answers.
    static bool listApps(std::vector<App>& apps, int& sampleRate);

    /// binary empty: the system tap. `tappedProcesses` gets the number of the program's processes;
    /// `status` the server's error text or the failed step's detail. activity: called after each
    /// module load and unload (on this thread).
    Result start(const std::string& binary, int rate, DataHandler handler, std::function<void()> activity,
                 int& tappedProcesses, std::string& status);
    /// Stops recording, moves the streams back and unloads the modules; nothing when idle.
    void stop();

    bool isRunning() const { return stream != nullptr; }
    /// The rate the monitor is recorded at (Hz), 0 when idle.
    int actualRate() const { return recordRate; }
    const std::string& sinkName() const { return tapSink; }
    uint32_t sinkModule() const { return sinkModuleIndex; }
    uint32_t loopbackModule() const { return loopbackModuleIndex; }

private:
    struct Moved
    {
        uint32_t sinkInput;
        uint32_t originalSink;
    };
    struct Callbacks;

    bool isTapped(const std::string& binary, long processId, uint32_t client, uint32_t ownerModule) const;
    void cleanUpStaleTaps(const std::string& defaultSink);
    void moveBack();
    void unloadModules();

    std::unique_ptr<PulseConnection> connection;
    std::string targetBinary;
    bool systemTap = true;
    std::string tapSink;
    std::string defaultSink;
    uint32_t sinkModuleIndex = 0xFFFFFFFFu;
    uint32_t loopbackModuleIndex = 0xFFFFFFFFu;
    uint32_t tapSinkIndex = 0xFFFFFFFFu;
    pa_stream* stream = nullptr;
    int recordRate = 0;
    uint64_t framesRead = 0;
    DataHandler dataHandler;
    std::function<void()> activityHandler;
    bool accepting = false; // new streams are moved (read and set under the loop's lock)
    std::mutex movedLock; // the moves are made from the loop's thread too
    std::vector<Moved> moved;
};
