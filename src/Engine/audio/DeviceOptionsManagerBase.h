#pragma once
// DeviceOptionsManagerBase: what the engine, the recorders, the players and the file store read of
// the device settings: the chosen input and output devices and the input recording format.
//
// DeviceOptionsManager (DeviceOptionsManager.h) is the one real implementation. The operations
// beyond the four the file store reads have neutral default bodies (no device, no format) so that
// test doubles only override what they need.
//
// Threads: main thread. The back ends read it when they open a stream, which the engine does on
// the main thread as well. Pointers handed out stay valid only until the next device enumeration.

class DeviceInfo;

class DeviceOptionsManagerBase
{
public:
    virtual ~DeviceOptionsManagerBase() = default;

    /// The selected input is the tone generator's pseudo input (device type 6). Default: false.
    virtual bool isInputSoundGenerator() const { return false; }
    /// The selected input is a system-audio tap source (device type 3). No such sources exist on
    /// Linux, so DeviceOptionsManager answers false unless a tap entry is selected.
    virtual bool isInputCoreAudioTap() const = 0;
    /// Input channel format 0-5 (Mono, Stereo, StereoLeft, StereoRight, AudioLeftEggRight,
    /// AudioRightEggLeft).
    virtual int getInputChannelFormat() const = 0;
    /// 0 16-bit, 1 24-bit, 2 32-bit float.
    virtual int getInputBitDepthType() const = 0;
    /// Input sampling rate in Hz.
    virtual int getInputSamplingRate() const = 0;
    /// Channels recorded for the channel format: 1 for Mono, StereoLeft, StereoRight, else 2.
    virtual int getInputChannelCount() const;
    /// First device channel to record; 0 here.
    virtual int getInputFirstChannel() const { return 0; }
    /// The chosen input, or null when none (or the index lies outside the list). Default: null.
    virtual DeviceInfo* getSelectedInputDevice() const { return nullptr; }
    /// The chosen output, or null. Default: null.
    virtual DeviceInfo* getSelectedOutputDevice() const { return nullptr; }
    /// Number of output devices of the last enumeration. Default: 0.
    virtual int getOutputDeviceCount() const { return 0; }
    /// The PortAudio device index of the output chosen for `which` (1: the signal output, any
    /// other value: the main output) when that index lies inside the output list and the entry is
    /// a PortAudio device; `hostApiType` then receives its PortAudio host-API type id. Otherwise -1
    /// and `hostApiType` is left unchanged. Default: -1.
    virtual int getPortAudioOutputDevice(int& hostApiType, int which) const;
};

/// Channels recorded for a channel format: 1, 2, 1, 1 for formats 0 to 3, 2 for every other value.
int channelCountForFormat(int channelFormat);
