#pragma once
// FileManagerPolicy: one combination of sample type (16-bit integer or 32-bit float) and channel
// format (mono, stereo, left channel only, right channel only) through which a file store moves
// audio across its three borders: raw device bytes in and out, float buffers for meters, analysis
// and views, and the frames of its temporary sound files.
//
// A file store (FileManager) owns one instance of each of the eight policies
// (FileManagerPolicies.h) in a fixed order and picks the one that matches the recording format or
// the data being read. A policy keeps no state besides the back reference to its store.
//
// Terms used below:
//   input frame  -- one frame of raw device-side data (writeRaw, toFloat, bytesToFrames);
//   file frame   -- one frame of the store's files (channelCount() samples of the sample type);
//   timeline frame t is document frame t minus the store's lead-in (frames of silence before the
//   document's frame 0).
// All frame counts and positions are sample frames in 32-bit signed integers; negative start
// frames count as 0, counts of 0 or less do nothing.
//
// Scratch buffers are owned by the caller and reused from call to call: a policy resizes one to
// exactly what the call needs (growing with zeroed bytes; shrinking keeps the memory) and uses it
// from the start. Each calling path passes its own.
//
// Short reads never leave stale samples: every frame a read was asked for and could not get from
// a file (missing file, end of file, end of the block list) is written as silence.
//
// Threads: policies take no locks. The store calls them under its recursive mutex, except
// readRaw (the playback thread, through the read-only playback handles only) and the pure
// conversions toFloat, bytesToFrames, framesToBytes and applyGain, which touch only their
// arguments.

#include <cstdint>
#include <vector>

class BlockList;
class CopyProgress;
struct FadeCurveTable;
class FileManager;
class SoundFile;

/// A caller-owned growable byte buffer that policies use as scratch space.
using PolicyScratchBuffer = std::vector<char>;

class FileManagerPolicy
{
public:
    virtual ~FileManagerPolicy();

    /// 16 or 32.
    virtual int bitsPerSample() const = 0;
    /// libsndfile format of the store's files: 0x10002 (WAV, PCM 16) or 0x10006 (WAV, float).
    virtual int sndfileFormat() const = 0;
    /// Channels of the store's files (file-frame layout).
    virtual int channelCount() const = 0;

    /// Writes `frames` file frames starting at timeline frame `start` of the store's own block
    /// list to `dest` (T samples, channelCount() a frame), reading through the playback handles;
    /// the lead-in and everything beyond the list's end read as silence. Returns `frames` as
    /// given (also when it is 0 or negative, when nothing is done).
    virtual int32_t readRaw(void* dest, int32_t frames, int32_t start, PolicyScratchBuffer& scratch) = 0;

    /// Float policies: writes `frames` frames from `start` through the main handles. With `list`
    /// those are document frames of that list (no lead-in); without, timeline frames of the
    /// store's own list (lead-in read as silence). A stereo policy writes one averaged sample a
    /// frame with `oneChannel`, else two; the other policies always write one. Empty here.
    virtual void readFloatFrames(float* dest, int32_t start, int32_t frames, bool oneChannel,
                                 PolicyScratchBuffer& scratch, const BlockList* list = nullptr);
    /// 16-bit policies: as readFloatFrames with 16-bit samples. Empty here.
    virtual void readShortFrames(short* dest, int32_t start, int32_t frames, bool oneChannel,
                                 PolicyScratchBuffer& scratch, const BlockList* list = nullptr);

    /// Multiplies float samples of `buffer` in place by the curve's gains from `startIndex` on:
    /// `frames` samples by the one-channel gains for one-channel policies, 2 x `frames` samples by
    /// the interleaved two-channel gains (from 2 x `startIndex`) for stereo policies. The caller
    /// keeps the index range inside the curve; a null curve does nothing.
    virtual void applyGain(float* buffer, int32_t frames, int32_t startIndex, const FadeCurveTable* curve) const = 0;

    /// Writes the input frames that `bytes` holds (bytesToFrames) from `source` to the store's
    /// recording file, keeping one channel for the single-channel policies. Returns the frame
    /// count the sound-file writer reports.
    virtual int32_t writeRaw(const void* source, int32_t bytes, PolicyScratchBuffer& scratch) = 0;

    /// Converts `frames` input frames of `source` to one float a frame in `dest` (16-bit samples
    /// over 32768, as the store reads them from its files; stereo averaged; single channel
    /// extracted). `bytes` is not used.
    /// Always true.
    virtual bool toFloat(const void* source, int32_t bytes, float* dest, int32_t frames) const = 0;

    /// Input frames in `bytes`: divided by the input frame size, rounded toward minus infinity.
    virtual int32_t bytesToFrames(int32_t bytes) const = 0;
    /// Bytes of `frames` file frames (frames x channelCount() x sample size); half the input
    /// size of as many frames for the single-channel policies.
    virtual int64_t framesToBytes(int32_t frames) const = 0;

    /// Copies `frames` file frames from the current read position of `source` to the current
    /// write position of `dest` (the caller positions both) in chunks of at most 80,000 frames,
    /// advancing `progress` (optional) by each chunk. Stops at the first chunk that is not
    /// written in full and answers false (true when every frame was written).
    virtual bool copyFrames(SoundFile& source, SoundFile& dest, int32_t frames, CopyProgress* progress,
                            PolicyScratchBuffer& scratch) const = 0;

    /// The owning store; null until the store sets it right after creating the policy.
    FileManager* getOwner() const { return owner; }
    void setOwner(FileManager* store) { owner = store; }

protected:
    FileManagerPolicy() = default;
    FileManagerPolicy(const FileManagerPolicy&) = delete;
    FileManagerPolicy& operator=(const FileManagerPolicy&) = delete;

private:
    FileManager* owner = nullptr; // not owned
};
