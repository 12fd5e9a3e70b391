#pragma once
// RecorderBase: a recording back end. It takes samples from the selected input device and hands
// raw interleaved bytes, in the format its client asks for, to a RecorderClient on its own audio
// thread. Made by DeviceOptionsManager::createRecorder; back ends: PortAudioRecorder (0),
// RtAudioRecorder (1), ToneGeneratorRecorder (the sound-generator pseudo input).
//
// Threads: all operations on the main thread; the client is called on the back end's audio thread.

class RecorderClient;

/// A probe for RecorderBase::testFormat.
struct FormatRequest
{
    int sampleRate = 0;    ///< Hz
    int channelFormat = 0; ///< 0 Mono, 1 Stereo, 2 StereoLeft, 3 StereoRight, 4/5 audio + EGG
    int bitDepthType = 0;  ///< 0 16-bit, 1 24-bit, 2 32-bit float
};

class RecorderBase
{
public:
    RecorderBase() = default;
    virtual ~RecorderBase() = default; // a back end stops capture and releases the device

    RecorderBase(const RecorderBase&) = delete;
    RecorderBase& operator=(const RecorderBase&) = delete;

    /// Whether this recorder serves a selected input device of that type (0 PortAudio, 1 RtAudio,
    /// 3 Core Audio tap).
    virtual bool acceptsMode(int deviceType) { (void)deviceType; return false; }
    /// Whether the selected input device can record the requested format. Opens and closes a test
    /// stream in some back ends: only while this recorder has no stream running.
    virtual bool testFormat(const FormatRequest& request) { (void)request; return false; }
    virtual bool isRecording() { return false; }
    /// Starts capture into the client; false on failure (the back end logs the failure).
    virtual bool start() = 0;
    /// Stops capture; with restart true the call is start() instead.
    virtual void stop(bool restart) = 0;
    virtual void setClient(RecorderClient* client) = 0;
    /// Suppresses the start log line and the one-time "no recording devices" message.
    virtual void setQuiet(bool quiet) { (void)quiet; }
    /// The device's sound server does not answer: a stream call (a stop, say) did not return in
    /// time and still runs off the caller's thread. The stream was given up; starts fail until the
    /// call has returned.
    virtual bool isStalled() { return false; }

    /// The format the client asked for when capture last started (all zero before the first
    /// start): what a running capture delivers, since a held stream keeps it until stopped.
    const FormatRequest& startedFormat() const { return m_startedFormat; }

protected:
    /// Back ends note the client's format at each start that opens the capture.
    void noteStartedFormat(int sampleRate, int channelFormat, int bitDepthType)
    {
        m_startedFormat = FormatRequest{sampleRate, channelFormat, bitDepthType};
    }

private:
    FormatRequest m_startedFormat;
};
