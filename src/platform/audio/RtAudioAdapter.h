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
// error callback given at construction (on the calling thread; for problems RtAudio meets on its
// own audio thread, on that thread).
//
// Threads: one instance is used from one thread at a time (its owner serialises), except that the
// stream callback runs on RtAudio's audio thread and isStreamRunning/getStreamTime may be asked
// from any thread.

#include <functional>
#include <memory>
#include <string>
#include <vector>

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

    /// An instance of the given API (UNSPECIFIED: the first compiled API that finds devices).
    /// An API that is not compiled into the library gives an instance of the dummy API, and the
    /// error callback hears about it.
    explicit RtAudioAdapter(int api = UNSPECIFIED, ErrorCallback errorCallback = {});
    ~RtAudioAdapter(); // closes an open stream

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
    bool isStreamOpen() const;
    bool isStreamRunning() const;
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
    std::unique_ptr<Impl> d;
};
