#pragma once
// DeviceOptionsManagerBase: the device settings a file store reads while its own format is not set.
//
// Threads: main thread.

class DeviceOptionsManagerBase
{
public:
    virtual ~DeviceOptionsManagerBase() = default;

    /// The selected input is a Core Audio tap source.
    virtual bool isInputCoreAudioTap() const = 0;
    /// Input channel format 0-5 (Mono, Stereo, StereoLeft, StereoRight, AudioLeftEggRight,
    /// AudioRightEggLeft).
    virtual int getInputChannelFormat() const = 0;
    /// 0 16-bit, 1 24-bit, 2 32-bit float.
    virtual int getInputBitDepthType() const = 0;
    /// Input sampling rate in Hz.
    virtual int getInputSamplingRate() const = 0;
};
