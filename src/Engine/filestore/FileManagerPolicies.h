#pragma once
// FileManagerPolicies: the eight sample-format policies of a file store, in policy-index order
// (the order in which the store creates and keeps them):
//
//   index  class                          T      scale  channel format           bits  channels
//   0      FileManagerPolicy16BitMono     short  32768  ChannelFormatMono         16    1
//   1      FileManagerPolicyFloatMono     float  1      ChannelFormatMono         32    1
//   2      FileManagerPolicy16BitStereo   short  32768  ChannelFormatStereo       16    2
//   3      FileManagerPolicyFloatStereo   float  1      ChannelFormatStereo       32    2
//   4      FileManagerPolicy16BitLeftOnly short  32768  ExtractSingleChannel<0>   16    1
//   5      FileManagerPolicyFloatLeftOnly float  1      ExtractSingleChannel<0>   32    1
//   6      FileManagerPolicy16BitRightOnly short 32768  ExtractSingleChannel<1>   16    1
//   7      FileManagerPolicyFloatRightOnly float 1      ExtractSingleChannel<1>   32    1
//
// All of them are FileManagerPolicyImpl, which implements every operation once; see
// FileManagerPolicy.h for the operations' contracts and the thread rules.
//
// Besides the interface, FileManagerPolicyImpl offers the same work over an explicit block list,
// lead-in and file-key lookup (readRawFrom, readFramesFrom) and over an explicit recording file
// (writeRawTo); the store-bound operations are these applied to the owning store.

#include "Engine/filestore/FileManagerPolicy.h"
#include "Engine/filestore/SoundFile.h"

#include <cstdint>
#include <functional>

namespace FileManagerPolicies {

/// Resolves a file key of a block list to the handle a read goes through; null reads as silence.
using SoundFileLookup = std::function<SoundFile*(int fileKey)>;

// A channel format fixes the channels of an input frame (raw device side), the channels of the
// store's files that the policy writes, and the channels of the files that its reads go through.
// The formats have no state.

/// One channel everywhere; reads take the file's frames directly.
struct ChannelFormatMono
{
    static constexpr int inputChannels = 1;
    static constexpr int fileChannels = 1;
    static constexpr int readChannels = 1;
};

/// Two channels everywhere; reads take both channels, or their mean when one sample a frame is
/// wanted.
struct ChannelFormatStereo
{
    static constexpr int inputChannels = 2;
    static constexpr int fileChannels = 2;
    static constexpr int readChannels = 2;
};

/// Two-channel input of which channel `Channel` (0 left, 1 right) is kept: one-channel files are
/// written, and reads take two-channel files and keep that channel.
template<int Channel>
struct ExtractSingleChannel
{
    static_assert(Channel == 0 || Channel == 1);
    static constexpr int channel = Channel;
    static constexpr int inputChannels = 2;
    static constexpr int fileChannels = 1;
    static constexpr int readChannels = 2;
};

template<typename T, int Scale, sf_count_t (SoundFile::*Read)(T*, sf_count_t),
         sf_count_t (SoundFile::*Write)(const T*, sf_count_t), typename ChannelFormat>
class FileManagerPolicyImpl : public FileManagerPolicy
{
public:
    using Sample = T;
    static constexpr int fullScale = Scale;
    /// Frames per copyFrames chunk.
    static constexpr int32_t copyChunkFrames = 80000;

    int bitsPerSample() const override;
    int sndfileFormat() const override;
    int channelCount() const override;

    int32_t readRaw(void* dest, int32_t frames, int32_t start, PolicyScratchBuffer& scratch) override;
    void readFloatFrames(float* dest, int32_t start, int32_t frames, bool oneChannel,
                         PolicyScratchBuffer& scratch, const BlockList* list = nullptr) override;
    void readShortFrames(short* dest, int32_t start, int32_t frames, bool oneChannel,
                         PolicyScratchBuffer& scratch, const BlockList* list = nullptr) override;
    void applyGain(float* buffer, int32_t frames, int32_t startIndex, const FadeCurveTable* curve) const override;
    int32_t writeRaw(const void* source, int32_t bytes, PolicyScratchBuffer& scratch) override;
    bool toFloat(const void* source, int32_t bytes, float* dest, int32_t frames) const override;
    int32_t bytesToFrames(int32_t bytes) const override;
    int64_t framesToBytes(int32_t frames) const override;
    bool copyFrames(SoundFile& source, SoundFile& dest, int32_t frames, CopyProgress* progress,
                    PolicyScratchBuffer& scratch) const override;

    /// readRaw over `list` with `leadIn` frames of silence before its frame 0, resolving files
    /// through `files`. Returns `frames`.
    int32_t readRawFrom(const BlockList& list, int32_t leadIn, const SoundFileLookup& files, T* dest,
                        int32_t frames, int32_t start, PolicyScratchBuffer& scratch) const;
    /// The frame read of readFloatFrames / readShortFrames over `list` from `start` (negative
    /// counts as 0 after the lead-in is taken off) for `frames` frames; `leadIn` 0 for an explicit
    /// list.
    void readFramesFrom(const BlockList& list, int32_t leadIn, const SoundFileLookup& files, T* dest,
                        int32_t start, int32_t frames, bool oneChannel, PolicyScratchBuffer& scratch) const;
    /// writeRaw into `file`.
    int32_t writeRawTo(SoundFile& file, const void* source, int32_t bytes, PolicyScratchBuffer& scratch) const;

private:
    // readFloatFrames / readShortFrames for the policy's own sample type: over `list`, else over
    // the store's document (after its lead-in), else silence.
    void readStoreFrames(T* dest, int32_t start, int32_t frames, bool oneChannel, PolicyScratchBuffer& scratch,
                         const BlockList* list);

    [[no_unique_address]] ChannelFormat format;
};

template<typename ChannelFormat>
using FileManagerPolicy16BitBase =
    FileManagerPolicyImpl<short, 32768, &SoundFile::readf_short, &SoundFile::writef_short, ChannelFormat>;

template<typename ChannelFormat>
using FileManagerPolicyFloatBase =
    FileManagerPolicyImpl<float, 1, &SoundFile::readf_float, &SoundFile::writef_float, ChannelFormat>;

extern template class FileManagerPolicyImpl<short, 32768, &SoundFile::readf_short, &SoundFile::writef_short,
                                            ChannelFormatMono>;
extern template class FileManagerPolicyImpl<float, 1, &SoundFile::readf_float, &SoundFile::writef_float,
                                            ChannelFormatMono>;
extern template class FileManagerPolicyImpl<short, 32768, &SoundFile::readf_short, &SoundFile::writef_short,
                                            ChannelFormatStereo>;
extern template class FileManagerPolicyImpl<float, 1, &SoundFile::readf_float, &SoundFile::writef_float,
                                            ChannelFormatStereo>;
extern template class FileManagerPolicyImpl<short, 32768, &SoundFile::readf_short, &SoundFile::writef_short,
                                            ExtractSingleChannel<0>>;
extern template class FileManagerPolicyImpl<float, 1, &SoundFile::readf_float, &SoundFile::writef_float,
                                            ExtractSingleChannel<0>>;
extern template class FileManagerPolicyImpl<short, 32768, &SoundFile::readf_short, &SoundFile::writef_short,
                                            ExtractSingleChannel<1>>;
extern template class FileManagerPolicyImpl<float, 1, &SoundFile::readf_float, &SoundFile::writef_float,
                                            ExtractSingleChannel<1>>;

class FileManagerPolicy16BitMono : public FileManagerPolicy16BitBase<ChannelFormatMono> {};
class FileManagerPolicyFloatMono : public FileManagerPolicyFloatBase<ChannelFormatMono> {};
class FileManagerPolicy16BitStereo : public FileManagerPolicy16BitBase<ChannelFormatStereo> {};
class FileManagerPolicyFloatStereo : public FileManagerPolicyFloatBase<ChannelFormatStereo> {};
class FileManagerPolicy16BitLeftOnly : public FileManagerPolicy16BitBase<ExtractSingleChannel<0>> {};
class FileManagerPolicyFloatLeftOnly : public FileManagerPolicyFloatBase<ExtractSingleChannel<0>> {};
class FileManagerPolicy16BitRightOnly : public FileManagerPolicy16BitBase<ExtractSingleChannel<1>> {};
class FileManagerPolicyFloatRightOnly : public FileManagerPolicyFloatBase<ExtractSingleChannel<1>> {};

} // namespace FileManagerPolicies
