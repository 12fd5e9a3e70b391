#pragma once
// RtAudioAdapter: the RtAudio interface the engine is written against (device ids, error codes
// returned from every call, an error callback, API numbers that do not depend on the installed
// library), implemented over the RtAudio 5 library that the system provides. RtAudio's own header
// stays inside RtAudioAdapter.cpp.
//
// API numbers (fixed, whatever the library's own enumeration):
//   0 unspecified, 1 Core Audio, 2 ALSA, 3 JACK, 4 PulseAudio, 5 OSS, 6 ASIO, 7 WASAPI,
//   8 DirectSound, 9 dummy.
// Device ids are 1-based positions in the library's current device list (0 is "no device").
// Errors: every call that can fail returns an RtAudioErrorType; the library's exceptions and
// errors reported on the caller's thread never escape. Each error and warning is also handed to the
// error callback given at construction (on the calling thread, on the worker below for what the
// stream calls meet; for problems RtAudio meets on its own audio thread, on that thread).
//
// Stream calls (open, start, stop, abort, close) are made on a thread of the instance's own (a
// StreamCallWorker); the caller waits for each at most openLimitMs (open) or callLimitMs (the
// others). A sound server that stops answering holds these calls until it runs again (a stopped
// PulseAudio: RtAudio's stop waits for its audio thread, which waits in a read from the server).
// A call that does not return in time gives the stream up: the call returns RTAUDIO_SYSTEM_ERROR
// (the error callback hears that the sound server does not answer), the stream counts as closed
// at once, its callback is no longer called (once a callback in progress has returned), and the
// late call goes on on the worker, which closes the stream once it returns. Until then the
// instance is stalled (isStalled): further stream calls fail at once the same way instead of
// waiting behind it. The library object is never destroyed while the worker still uses it: a
// stalled instance that is destroyed leaves it to the worker, which destroys it once done.
//
// Threads: one instance is used from one thread at a time (its owner serialises), except that the
// stream callback runs on RtAudio's audio thread, the error callback also on the worker and on
// that thread, and isStalled/hasStreamFailed may be asked from any thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

class StreamCallWorker;

enum RtAudioErrorType : int {
    RTAUDIO_NO_ERROR = 0,
    RTAUDIO_WARNING,
    RTAUDIO_UNKNOWN_ERROR,
    RTAUDIO_NO_DEVICES_FOUND,
    RTAUDIO_INVALID_DEVICE,
    RTAUDIO_DEVICE_DISCONNECT,
    RTAUDIO_MEMORY_ERROR,
    RTAUDIO_INVALID_PARAMETER,
    RTAUDIO_INVALID_USE,
    RTAUDIO_DRIVER_ERROR,
    RTAUDIO_SYSTEM_ERROR,
    RTAUDIO_THREAD_ERROR,
};

/// "NO_ERROR", "WARNING", "UNKNOWN_ERROR", ... "THREAD_ERROR"; "UNKNOWN_ERROR" outside the table.
const char* rtAudioErrorTypeName(int type);

class RtAudioAdapter
{
public:
    enum Api : int {
        UNSPECIFIED = 0,
        MACOSX_CORE = 1,
        LINUX_ALSA = 2,
        UNIX_JACK = 3,
        LINUX_PULSE = 4,
        LINUX_OSS = 5,
        WINDOWS_ASIO = 6,
        WINDOWS_WASAPI = 7,
        WINDOWS_DS = 8,
        RTAUDIO_DUMMY = 9,
    };

    /// Sample formats (bit values as RtAudio defines them).
    static constexpr unsigned long SINT8 = 0x1;
    static constexpr unsigned long SINT16 = 0x2;
    static constexpr unsigned long SINT24 = 0x4;
    static constexpr unsigned long SINT32 = 0x8;
    static constexpr unsigned long FLOAT32 = 0x10;
    static constexpr unsigned long FLOAT64 = 0x20;

    struct DeviceInfo
    {
        unsigned int id = 0;
        std::string name;
        unsigned int outputChannels = 0;
        unsigned int inputChannels = 0;
        unsigned int duplexChannels = 0;
        bool isDefaultOutput = false;
        bool isDefaultInput = false;
        std::vector<unsigned int> sampleRates; ///< Hz
        unsigned int currentSampleRate = 0;    ///< Hz; 0 when the library cannot tell
        unsigned int preferredSampleRate = 0;  ///< Hz
        unsigned long nativeFormats = 0;       ///< bit mask of the sample formats above
        int coreAudioDeviceId = 0;             ///< always 0 here (no Core Audio)
    };

    struct StreamParameters
    {
        unsigned int deviceId = 0; ///< an id from getDeviceIds()
        unsigned int nChannels = 0;
        unsigned int firstChannel = 0;
    };

    /// Audio-thread callback: interleaved buffers; return 0 to continue, 1 to drain and stop,
    /// 2 to abort.
    using Callback = int (*)(void* outputBuffer, void* inputBuffer, unsigned int frames,
                             double streamTime, unsigned int status, void* userData);
    using ErrorCallback = std::function<void(RtAudioErrorType type, const std::string& text)>;

    /// Milliseconds a caller waits for a stream to open, and for each other stream call.
    static constexpr int openLimitMs = 2000;
    static constexpr int callLimitMs = 400;
    /// A call past its limit is waited for while the stream's callbacks still come (the last one
    /// less than aliveWindowMs ago), up to aliveWaitMs more: a slow but answering server.
    static constexpr int aliveWindowMs = 3000;
    static constexpr int aliveWaitMs = 8000;

    /// The library's stream, as the adapter calls it on its worker thread. Replaceable so that a
    /// test can give one whose calls block as they do when the sound server stands still. Failures
    /// are thrown (RtAudio's errors, or any std::exception).
    class Stream
    {
    public:
        virtual ~Stream() = default;
        virtual void open(const StreamParameters* output, const StreamParameters* input, unsigned long format,
                          unsigned int sampleRate, unsigned int* bufferFrames, Callback callback, void* userData) = 0;
        virtual void start() = 0;
        virtual void stop() = 0;
        virtual void abort() = 0;
        virtual void close() = 0;
        virtual bool isOpen() const = 0;
        virtual bool isRunning() const = 0;
        virtual double time() = 0;
    };

    /// An instance of the given API (UNSPECIFIED: the first compiled API that finds devices).
    /// An API that is not compiled into the library gives an instance of the dummy API, and the
    /// error callback hears about it.
    explicit RtAudioAdapter(int api = UNSPECIFIED, ErrorCallback errorCallback = {});
    /// An instance whose streams are `stream`'s; it has no devices (the device calls fail).
    RtAudioAdapter(std::unique_ptr<Stream> stream, ErrorCallback errorCallback);
    /// Closes an open stream (waiting at most callLimitMs; a stalled one is left to the worker).
    ~RtAudioAdapter();

    RtAudioAdapter(const RtAudioAdapter&) = delete;
    RtAudioAdapter& operator=(const RtAudioAdapter&) = delete;

    /// The APIs compiled into the library, in the library's order of preference.
    static std::vector<int> getCompiledApis();
    /// Display name of an API ("ALSA", "Pulse", "Jack", "CoreAudio", ...); "Unknown" otherwise.
    static std::string getApiDisplayName(int api);

    int getCurrentApi() const;
    /// Ids of the devices present now (asks the library each time).
    std::vector<unsigned int> getDeviceIds();
    /// Information of one device; an all-default record (id 0) for an unknown id.
    DeviceInfo getDeviceInfo(unsigned int id);
    /// 0 when there is none.
    unsigned int getDefaultInputDevice();
    unsigned int getDefaultOutputDevice();

    /// Opens a stream (input and/or output; null parameters for the unused side). bufferFrames is
    /// updated to the size the device chose. No stream options. On error nothing stays open.
    RtAudioErrorType openStream(const StreamParameters* output, const StreamParameters* input,
                                unsigned long format, unsigned int sampleRate,
                                unsigned int* bufferFrames, Callback callback, void* userData);
    RtAudioErrorType startStream();
    RtAudioErrorType stopStream();
    RtAudioErrorType abortStream();
    /// Stops a running stream and closes it; nothing when none is open.
    void closeStream();
    /// False for a stream given up (see above), also while its late call still runs.
    bool isStreamOpen() const;
    bool isStreamRunning() const;
    /// A stream call that did not return in time still runs on the worker: the sound server does
    /// not answer, and stream calls fail at once until it has returned.
    bool isStalled() const;
    /// The userData given to openStream while that stream is open, else null: several users of a
    /// shared instance tell their own stream from another's by it.
    void* getStreamUserData() const;
    /// True once RtAudio's own thread reported an error or warning for the open stream (a device
    /// that failed or went away; the library may keep calling back with stale buffers). Cleared by
    /// the next openStream. Any thread.
    bool hasStreamFailed() const;
    /// Seconds since the stream started; 0 when none is open.
    double getStreamTime();
    /// Text of the last error this instance reported (empty when none).
    std::string getErrorText() const;

private:
    struct Impl;
    /// Makes `call` (the stream call `name`, answering its result) on the worker, waiting at most
    /// limitMs; gives the stream up when it does not return in time. Refused while stalled.
    RtAudioErrorType streamCall(const char* name, int limitMs, std::function<RtAudioErrorType(Impl&)> call);
    void giveUpStream(const char* name, int limitMs);

    // Shared with the calls on the worker, which keep it alive while they run.
    std::shared_ptr<Impl> d;
    std::unique_ptr<StreamCallWorker> m_worker;
};
