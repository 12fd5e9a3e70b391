#pragma once
// RecordingFormat: the format of a recording as the engine, the device back ends and the file store
// agree on it, with the free helpers and name tables for bit depths and channel formats.
//
// Two channel counts meet here: the device side (inputChannelFormat: what the input delivers, 1 or
// 2 channels per frame) and the stored side (channels / channelFormat: what goes into the files).
// StereoLeft/StereoRight take one channel of a two-channel input and store it alone;
// AudioLeftEggRight/AudioRightEggLeft store both channels, one of them an electroglottograph (EGG)
// signal that is not played as audio.
//
// A plain value type (five ints, in this order); all zero by default. No locking: its owners lock.

struct SF_INFO; // libsndfile's format record; include <sndfile.h> to call toSfInfo()

struct RecordingFormat
{
    enum BitDepthType : int {
        BitDepth16 = 0,      ///< "16-bit": 16-bit PCM files, 16-bit integer device samples
        BitDepth24 = 1,      ///< "24-bit": 24-bit PCM files, 32-bit float device samples
        BitDepthFloat32 = 2, ///< "32-bit-float": float files, 32-bit float device samples
    };

    enum ChannelFormat : int {
        Mono = 0,
        Stereo = 1,
        StereoLeft = 2,
        StereoRight = 3,
        AudioLeftEggRight = 4,
        AudioRightEggLeft = 5,
    };

    int sampleRate = 0;         ///< samples per second (Hz)
    int bitDepthType = 0;       ///< a BitDepthType value
    int channels = 0;           ///< channels of the stored audio: 0 unknown, 1 or 2
    int channelFormat = 0;      ///< channel format of the stored audio (setChannelFormat)
    int inputChannelFormat = 0; ///< channel format of the input device (kept consistent by set())

    /// Stores rate, bit depth and channels as given and the input channel format fitted to the
    /// channel count: kept for 0 channels; for 1 channel kept when StereoLeft/StereoRight, else
    /// Mono; for more channels kept when AudioLeftEggRight/AudioRightEggLeft, else Stereo.
    /// channelFormat is left alone.
    void set(int rate, int bitDepth, int channelCount, int inputFormat);
    /// One channel, both channel formats Mono; rate and bit depth unchanged.
    void setMono();
    /// Two channels, both channel formats Stereo; rate and bit depth unchanged.
    void setStereo();
    /// Stores channelFormat. Returns whether recording must restart: false when the value is
    /// unchanged or only swaps StereoLeft<->AudioLeftEggRight or StereoRight<->AudioRightEggLeft
    /// (the same input channel is stored; only whether the other one is kept as EGG differs).
    bool setChannelFormat(int format);

    /// Device channels per frame of inputChannelFormat: 1 for Mono, else 2.
    int getChannelCount() const;
    /// Device bytes per frame: getChannelCount() x 4 for 24-bit and float (the device delivers
    /// 32-bit floats), x 2 for 16-bit.
    int getBytesPerFrame() const;
    /// paFloat32 (1) for 24-bit and float, else paInt16 (8).
    unsigned long getPortAudioSampleFormat() const;
    /// RTAUDIO_FLOAT32 (0x10) for 24-bit and float, else RTAUDIO_SINT16 (2).
    unsigned long getRtAudioFormat() const;
    /// The file store's read path: 7 when channels is 0 (no path), 0 for one channel; with two
    /// channels 2 (left only) for StereoLeft/AudioLeftEggRight, 3 (right only) for
    /// StereoRight/AudioRightEggLeft, 1 (both) otherwise.
    int getChannelSelection() const;
    /// Channels played as audio: channels when below 2; else 1 when channelFormat is one of
    /// StereoLeft..AudioRightEggLeft, 2 otherwise.
    int getAudioChannelCount() const;
    /// Stored bytes per second: sampleRate x channels x bytesForBitDepth(bitDepthType).
    int getBytesPerSecond() const;
    /// Write format for libsndfile: frames 0, the rate, channels, wavFormatForBitDepth(bitDepthType),
    /// sections 0, seekable 0.
    SF_INFO toSfInfo() const;
};

// Bit depth types. Values outside 0..2 behave as 16-bit, except for the name.
/// "16-bit", "24-bit", "32-bit-float"; "unknown bitdepth" for any other value.
const char* bitDepthName(int bitDepthType);
/// 16, 24, 32.
int bitsForBitDepth(int bitDepthType);
/// Bytes per stored sample: 2, 3, 4.
int bytesForBitDepth(int bitDepthType);
/// libsndfile format: WAV with PCM_16 (0x010002), PCM_24 (0x010003) or FLOAT (0x010006).
int wavFormatForBitDepth(int bitDepthType);
/// 32 bits -> 2, 24 bits -> 1, anything else -> 0.
int bitDepthFromBits(int bits);

// Channel formats.
/// "Mono", "Stereo", "StereoLeft", "StereoRight", "AudioLeftEggRight", "AudioRightEggLeft";
/// "unknown channelformat" for any other value.
const char* channelFormatName(int channelFormat);
/// Which channels of a two-channel file are audio: bit 0 left, bit 1 right. 1 for StereoLeft and
/// AudioLeftEggRight, 2 for StereoRight and AudioRightEggLeft, 3 for anything else.
int audioChannelMask(int channelFormat);
/// The format with left and right exchanged (Mono and Stereo map to themselves); 0 beyond 5.
int mirroredChannelFormat(int channelFormat);
/// 2 for stereo, else 1.
int channelCountFor(bool stereo);
/// Inverse of audioChannelMask, looking only at the two low bits: 1 -> StereoLeft (or
/// AudioLeftEggRight with egg), 2 -> StereoRight (or AudioRightEggLeft), 0 and 3 -> Stereo.
int channelFormatFromMask(int mask, bool egg);
