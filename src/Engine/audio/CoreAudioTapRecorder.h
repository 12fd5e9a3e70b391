#pragma once
// CoreAudioTapRecorder: records what other programs play instead of a microphone -- every other
// program's sound (the system tap) or one program's, chosen by its identifier (its binary name on
// this system) -- through the sound server's tap (PulseOutputTap: a private sink whose monitor is
// recorded, looped back to the default sink so the tapped sound still plays). The tapped float
// frames are mixed to the client's channel count, converted to its sample format and handed to
// the RecorderClient as the other recorders do. Made by DeviceOptionsManager::createRecorder for
// the recording API 3.
//
// The process-wide tap state (active taps, the time of the last tap activity) lets the engine
// ignore the device changes that a tap's sinks cause: isTapActivityRecent.
//
// Conversion (per buffer of s source channels, F frames, C target channels): at most 16 source
// channels are used; C = 1 takes the mean of the sources, C = 2 takes source min(j, s - 1) for
// channel j (a mono source on both). The mixed frames go to the client as 32-bit floats whatever
// the take's bit depth: the engine's file store reads a tap's samples as floats and converts them
// into the file's format itself.
//
// Threads: start, stop and the destructor on the main thread under the recorder's mutex; the
// input callbacks run on the sound server's loop thread without a lock: stop ends the stream
// before any buffer is touched. The buffers only grow.

#include "Engine/audio/AudioRecorderBase.h"

#include <QString>

#include <atomic>
#include <cstdint>
#include <memory>
#include <vector>

class PulseOutputTap;

class CoreAudioTapRecorder : public AudioRecorderBase
{
public:
    /// An entry of the tappable-program list: display name, identifier (empty for the system
    /// entry), sampling rate in Hz.
    struct TappableApp
    {
        QString displayName;
        QString bundleId;
        int sampleRate = 0;
    };

    /// Device changes within this time after a tap activity are the tap's own.
    static constexpr int64_t activityWindowMs = 3000;
    /// Source channels used at most.
    static constexpr int maxSourceChannels = 16;

    explicit CoreAudioTapRecorder(DeviceOptionsManager* deviceOptions);
    ~CoreAudioTapRecorder() override;

    /// Whether a sound server answers.
    static bool isSupported();
    /// "System audio (all apps)" first, then one "App audio: <name>" entry per program with a
    /// binary name on the server (this program left out, each binary once); logs each client.
    static void listTappableApps(std::vector<TappableApp>& apps);
    /// A tap runs, or the last tap activity lies less than activityWindowMs back.
    static bool isTapActivityRecent();
    /// Marks a tap activity now (module loads and unloads).
    static void stampTapActivity();
    /// The number of running taps.
    static int activeTapCount();

    bool acceptsMode(int deviceType) override { return deviceType == 3; }
    /// True exactly when taps are supported, whatever the format.
    bool testFormat(const FormatRequest& request) override;
    bool isRecording() override { return running; }
    bool start() override;
    void stop(bool restart) override;

    /// Sets the target format and actual rate without a start (tests of the conversion).
    void configureProcessing(int targetRate, int channels, int bitDepthType, int bytesPerFrame, int actualRate);
    /// One interleaved input buffer of `channels` channels (the tap's callback).
    void onInterleavedInput(const float* data, int channels, int frames, uint64_t sampleTime);
    /// Planar input: `bufferCount` buffers of `frames` floats each, one per channel.
    void onPlanarInput(const float* const* buffers, int bufferCount, int frames, uint64_t sampleTime);

    uint64_t callbackCount() const { return callbacks; }
    uint64_t frameCount() const { return frames; }
    int getActualRate() const { return actualRate; }

private:
    void process(int sourceChannels, int frameCount, double streamTime);
    void teardown();

    std::unique_ptr<PulseOutputTap> tap;
    bool running = false;
    int targetRate = 0;
    int targetChannels = 0;
    int bitDepthType = 0;
    int bytesPerFrame = 0;
    int actualRate = 0;
    bool counted = false;
    uint64_t callbacks = 0;
    uint64_t frames = 0;
    uint64_t lastLoggedSecond = 0;
    bool firstCallbackLogged = false;
    std::vector<float> planar;
    std::vector<float> mixed;
    std::vector<char> output;
};
