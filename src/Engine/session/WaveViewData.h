#pragma once
// WaveViewData: the wave summary of one audio track. For every block of 256, 1024, 4096, 16384
// and 65536 frames (levels 0 to 4) it keeps the block's largest and smallest sample, its RMS and
// its sum of squares, per summary channel, so that the waveform and the time ruler draw any zoom
// without reading the audio again: a column of more than 256 frames is answered from the coarsest
// level whose blocks still fit in it, a narrower one from the samples.
//
// It is built once from the audio (blocks of 256 frames read in order; the upper levels derived
// from level 0), grows frame by frame while a take is recorded (appendFrames), is patched after
// every edit of the audio (block-aligned removals, crops and replacements shift the arrays and
// read nothing), and is kept between runs as the media cache's peak file (kind 1, ".pf.bin"):
//
//   offset 0   int32  magic -23          8   int32  summary channels C (1..4)
//          4   int32  version 2         12   int32  frameCount        16  float32 peak
//   then per channel, levels 0..4: uint32 n, then n maxima, n minima, n RMS, n sums of squares
//   (float32, four arrays one after the other); little-endian, no padding, no trailer.
//
// Reading never trusts the file: every count is checked in 64 bits against the bytes left before
// anything is allocated, the level sizes must match the frame count, the frame count and channel
// count must match the track as it is; anything else is refused (the media cache then builds the
// summary from the audio). The partial blocks at the ends of the levels are not stored: they are
// rebuilt from the levels and the last frames before the first append. Writing goes through an
// atomic replace, so a failed write never leaves a partial file under the peak file's name.
//
// Frames past the source's end are summarised as silence, whatever the source leaves in the
// buffer there.
//
// Summary channels: 1 (the source mixes to mono on reading) or 2 (channel i of a two-channel
// source); the session chooses (resizeLevels). Units: frames of the source (int32), samples as
// floats, frame ranges [first, end).
//
// Threads: no lock. The session calls it from the thread that opens the file and afterwards from
// the main thread, never two at a time; the source takes its own locks.

#include "Engine/filestore/CacheGeneratorBase.h"
#include "Engine/viewmodel/WaveColumnSummary.h"
#include "Engine/viewmodel/WaveSummaryChannel.h"
#include "core/FrameRange.h"

#include <QString>

#include <cstdint>
#include <vector>

class MediaCacheEntry;
class WaveViewLoadListener;
class WaveViewModelDataSource;

class WaveViewData : public CacheGeneratorBase
{
public:
    static constexpr int numLevels = WaveSummaryChannel::numLevels;
    static constexpr int blockFrames = 256;
    static constexpr int32_t peakFileMagic = -23;
    static constexpr int32_t peakFileVersion = 2;
    static constexpr int maxFileChannels = 4;
    /// Frames per read of the peak queries.
    static constexpr int minMaxChunkFrames = 44100;
    /// The string-table id of the progress title, "Loading peak data".
    static constexpr int loadingTextId = 73;

    /// Frames per block of `level`: 256 × 4^level.
    static constexpr int levelBlockFrames(int level) { return blockFrames << (2 * level); }

    /// The ring of column records fillColumns writes into: column c lands in slot
    /// (c - originColumn + offset) modulo capacity.
    struct RingState
    {
        int capacity = 0;
        int offset = 0;
    };

    /// Over `source` (not owned, may be null): one summary channel, nothing built.
    explicit WaveViewData(WaveViewModelDataSource* source);
    ~WaveViewData() override;
    WaveViewData(const WaveViewData&) = delete;
    WaveViewData& operator=(const WaveViewData&) = delete;

    WaveViewModelDataSource* getSource() const { return source; }
    /// `channels` empty summary channels (1 or 2; the file format admits up to 4); frame count and
    /// peak 0. The summary must be built again.
    void resizeLevels(int channels);
    int getNumLanes() const { return static_cast<int>(channels.size()); }
    /// Empties every level and accumulator; the channel count stays.
    void resetAll();

    /// Builds the summary from the source (see the class comment). Reports title 73 and
    /// percentages to `progress` (may be null); false when it cancelled.
    bool initCache(WaveViewLoadListener* progress);

    // ---- the media cache's generator of kind 1 (the peak file) ----
    int cacheKind() const override { return 1; }
    /// Builds synchronously: savesLater false, the result of initCache.
    bool buildCache(bool& savesLater, WaveViewLoadListener* progress) override;
    /// Reads the peak file; false (summary unchanged) for a missing, short, damaged, hostile or
    /// foreign file.
    bool loadCacheFile(const QString& path) override;
    /// Writes the peak file atomically; on any failure no file is left under the path.
    void saveCacheFile(const QString& path) override;
    /// The entry's peak file (cache folder + its peak-file name).
    QString cacheFilePath(const MediaCacheEntry& entry) const override;
    /// False without an id, a matched entry, a valid mark and a name; else whether the file exists.
    bool isCacheFileValid(const MediaCacheEntry& entry) const override;
    void setCacheFilePresent(MediaCacheEntry& entry, bool present) override;
    // The generator names the media cache's own description uses.
    bool generate(bool* runsInBackground, WaveViewLoadListener* progress) { return buildCache(*runsInBackground, progress); }
    bool readCacheFile(const char* path) { return loadCacheFile(QString::fromUtf8(path)); }
    void writeCacheFile(const char* path) { saveCacheFile(QString::fromUtf8(path)); }
    bool cacheFileExists(const MediaCacheEntry& entry) const { return isCacheFileValid(entry); }
    void setCacheFileValid(MediaCacheEntry& entry, bool valid) { setCacheFilePresent(entry, valid); }

    // ---- growing and editing (ranges [first, end) in frames) ----
    /// Adds frames at the end (interleaved, one value per summary channel and frame); with `grow`
    /// the frame count increases by `frames` first.
    void appendFrames(const float* interleaved, int frames, bool grow);
    /// A take grew the source by `count` frames at its end (the source already holds them); `mono`
    /// has them as one float a frame. One summary channel takes `mono`; two take the source's
    /// channels. The levels' storage grows in steps of ten minutes at 48 kHz, so a steady take
    /// allocates only at those steps.
    void appendTakeFrames(const float* mono, int count);
    void onFramesInserted(FrameRange range, int newFrameCount);
    void onFramesRemoved(FrameRange range, int newFrameCount);
    /// Only `kept` remains.
    void onCropped(FrameRange kept, int newFrameCount);
    void onFramesModified(FrameRange range);
    void onFramesReplaced(FrameRange range, int insertedFrames, int newFrameCount);

    // ---- queries ----
    /// One record per column of `columns`; column c covers [c × framesPerColumn, + framesPerColumn).
    /// At most ring.size() columns are written, each into its ring slot.
    void fillColumns(int framesPerColumn, FrameRange columns, int originColumn, std::vector<WaveColumnSummary>& ring,
                     RingState state, int channel);
    /// `out` gets the range's samples of one summary channel.
    void readChannelRange(FrameRange range, std::vector<float>& out, int channel);
    /// `count` samples of one summary channel from frame `start` into dst.
    void readChannelFrames(float* dst, int start, int count, int channel);
    /// The largest absolute sample of the track (computed once over the audio when not known).
    float getPeak();
    /// The largest absolute sample over the range, all channels together; 0 for an empty range.
    float computeMinMax(FrameRange range);
    /// Per channel of a stereo source (both the same for a mono source); answers the larger.
    /// 0 for an empty range; with more than two channels 0, outputs untouched.
    float computeChannelMinMax(FrameRange range, float* left, float* right);

    int getFrameCount() const { return frameCount; }
    bool isPeakValid() const { return peakValid; }
    const WaveSummaryChannel& channel(int index) const { return channels[static_cast<size_t>(index)]; }

private:
    /// Makes room in every level for `count` more frames, ten minutes of blocks at a time.
    void reserveTakeStep(int count);
    // Building (WaveViewData.cpp)
    void readBlock(int start, int count);
    bool computeLevel0(WaveViewLoadListener* progress);
    void rebuildLevels();
    void rebuildTails();
    void buildLevelFromLower(WaveSummaryChannel& ch, int level);
    void fillTailAccumulator(WaveSummaryChannel& ch, int level);
    void appendToAccumulator(int channel, const float* samples, int count);
    void flushAccumulator(int channel, int level);
    void recomputeLevel0Range(int first, int end);
    void computeBlockEntries(int block, int count);
    int sourceFrames() const;
    // Queries (WaveViewDataQueries.cpp)
    void fillColumnsFromSamples(int framesPerColumn, FrameRange columns, int originColumn,
                                std::vector<WaveColumnSummary>& ring, RingState state, int channel);
    void fillColumnsFromLevel(int level, int framesPerColumn, FrameRange columns, int originColumn,
                              std::vector<WaveColumnSummary>& ring, RingState state, int channel);
    void readInterleaved(float* dst, int start, int count);

    WaveViewModelDataSource* source; // not owned
    int32_t frameCount = 0;
    float peak = 0.0f;
    bool peakValid = false;
    /// The accumulators do not match the levels yet (after a peak file was read).
    bool tailsStale = false;
    /// The source's frame count during one building or recomputing operation.
    int readableFrames = 0;
    std::vector<float> interleavedBuffer;
    std::vector<WaveSummaryChannel> channels;
    std::vector<float> blockInterleaved;
    std::vector<std::vector<float>> blockChannels;
    std::vector<float*> blockPointers;
    std::vector<float> scratch;
    /// The source's frames of an appended take block and the same frames as two summary channels.
    std::vector<float> takeInterleaved;
    std::vector<float> takeLanes;
};
