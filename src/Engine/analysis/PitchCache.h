#pragma once
// PitchCache: the pitch curve of one open recording, one value per pitch slice, computed in the
// background by pitch workers (PitchCacheThread), merged into one track, read by the views, the
// spectrum analysis and the vibrato analysis, and kept in the media cache's pitch file (N.pc.bin).
//
// Slices: window W (the pitch analyzer's frames, 2048 at 44.1 kHz with the default settings) and
// hop H = round(sampleRate / vibratoTimeResolution) frames (441: 100 slices per second). Slice i
// comes from the W frames that end at frame i*H (frames before the file read as silence); a source
// of F frames has F/H + 1 slices. Frame f lies at the fractional slice s(f) = (f + W/2) / H.
// Pitch is in Hz as float, 0 = no pitch; jumps between slices in cents (800 or more is a break).
//
// Pitch file (host byte order, little-endian, packed): int32 version 2, int32 sample rate, int32 W,
// int32 H, int64 L, L bytes of settings text (an "AnalyzerData" XML document), int64 slice count N,
// N float32 pitch values. Reading refuses any other version, rate, W, H or pitch settings, and
// every length or count that the rest of the file cannot hold; the caller then computes the pitch.
// Files live in the media cache's per-user folder (MediaCacheEntry::pitchFilePath) and are written
// atomically.
//
// Threads and locks:
//   - Configuration, updates, merges, the median, mapFrameRange, the file operations and the
//     Client call all run on the thread that owns this object (the main thread).
//   - The workers run on the Qt global thread pool and report through queued signals
//     (updateThreadHasNewData, threadHasFinished) that land in mergeThreadData and the finish
//     timer on the owning thread.
//   - A non-recursive read-write lock (a std::shared_mutex, whose hand-overs ThreadSanitizer can
//     check) guards the track, its geometry and the vibrato analysis: the
//     PitchDataSource queries take it for reading (from any thread); every change takes it for
//     writing, only around the change itself, never while waiting for a worker, and never while
//     the Client is told or a signal is emitted (their receivers may query the cache).
//   - Workers are stopped and joined before the object goes away; reports that arrive after
//     destruction began are dropped.

#include "Engine/analysis/FrequencyAndPitchAnalyzer.h"
#include "Engine/analysis/PitchDataSource.h"
#include "Engine/analysis/PitchRangeMapping.h"
#include "Engine/analysis/PitchTrack.h"
#include "Engine/analysis/PitchUpdateThreadClient.h"
#include "Engine/analysis/Tartini3.h"
#include "Engine/analysis/VibratoAnalysis.h"
#include "Engine/filestore/CacheGeneratorBase.h"
#include "Engine/settings/AnalyzerData.h"
#include "Engine/settings/VibratoDisplaySettings.h"
#include "core/FrameRange.h"
#include "platform/vector/aligned_allocator.h"

#include <QObject>
#include <QTimer>

#include <atomic>
#include <memory>
#include <shared_mutex>
#include <vector>

class PitchCacheThread;
class WaveViewModelDataSource;

class PitchCache : public QObject, public PitchDataSource, public CacheGeneratorBase, public PitchUpdateThreadClient
{
    Q_OBJECT

public:
    /// Told when an update completed (every worker delivered its last batch): the session saves
    /// its cache files then.
    class Client
    {
    public:
        virtual ~Client() = default;
        virtual void pitchCacheCompleted() = 0;
    };

    static constexpr int kFileVersion = 2;
    /// A jump of this many cents or more between neighbouring slices is a discontinuity.
    static constexpr float kJumpLimit = 800.0f;
    /// The finish timer, ms.
    static constexpr int kFinishDelayMs = 100;
    /// While recording, the pitch line and the vibrato outputs get room for this much more audio
    /// whenever theirs runs out, s.
    static constexpr double recordingReserveSeconds = 600.0;

    /// Over `source` (not owned; may be null), with threadCount workers (0: 60 % of the ideal
    /// thread count; fewer than 2 make 1), telling `client` (not owned; may be null). Nothing is
    /// computed until setAnalyzerData and recompute (or buildCache).
    PitchCache(WaveViewModelDataSource* source, int threadCount, Client* client, QObject* parent = nullptr);
    ~PitchCache() override;

    // ---- configuration (owning thread) ----
    /// Applies the analysis and vibrato settings; unless forced, false (nothing done) when the
    /// pitch settings, the vibrato settings, the rate, the window and the slice count are as they
    /// are. Applied: true, the track sized and cleared (call recompute).
    bool setAnalyzerData(const Options::AnalyzerData& settings, const Options::VibratoDisplaySettings& vibrato,
                         bool force);
    /// Stops the workers, reads from `source` from now on; with recomputeNow the track is computed
    /// again.
    void setDataSource(WaveViewModelDataSource* source, bool recomputeNow);
    /// Computes the whole track in the background. keepIfSizeMatches: a track that already has the
    /// right length (loaded from a file) only gets its jumps and vibrato analysis.
    bool recompute(bool keepIfSizeMatches);
    /// After an edit: the slices from `frame` to the end / those whose windows overlap `range`.
    void dataChangedFrom(int frame);
    void dataChangedInRange(const FrameRange& range);
    /// While recording, after frames were appended to the source: computes the new slices at once.
    void appendRecordedData();
    /// After a recording ended.
    void resetVibratoAnalysis();
    /// Stops every worker and waits for each.
    void stopWorkers();
    /// Blocks until every worker has finished, then merges what they reported (the benchmark and
    /// the tools wait this way; the owning thread's event loop need not run).
    void waitForWorkers();

    // ---- queries ----
    /// Interpolated pitch at a frame (Catmull-Rom within voiced runs), Hz; read lock.
    double getPitchAtFrame(int frame) override;
    /// The pitch of the slice holding the frame, Hz; read lock.
    double getSlicePitchAtFrame(int frame) override;
    /// Samples per block of the pitch filter.
    int getPitchWindowSize() override;
    /// Pitch and running mean at a frame, interpolated between the two slices around it; false
    /// (outputs untouched) when those slices are not analysed yet. Owning thread.
    bool getPitchAndMeanAtFrame(int frame, double* pitch, double* mean);
    /// Median of the voiced runs (two slices or more) in the frames, Hz; 0 when none. Cached for
    /// the last range. Owning thread.
    double getMedianPitch(const FrameRange& range);
    /// The slices behind a frame range for drawing `widthFrames` frames per point; outer: the
    /// slices around the range, else those inside it. Owning thread.
    void mapFrameRange(const FrameRange& range, int widthFrames, PitchRangeMapping* mapping, bool outer);

    // ---- the pitch file (CacheGeneratorBase, driven by the media file cache) ----
    int cacheKind() const override { return 2; }
    /// Starts the computation in the background; the file is written later (savesLater true).
    bool buildCache(bool& savesLater, WaveViewLoadListener* progress) override;
    bool loadCacheFile(const QString& path) override;
    void saveCacheFile(const QString& path) override;
    QString cacheFilePath(const MediaCacheEntry& entry) const override;
    bool isCacheFileValid(const MediaCacheEntry& entry) const override;
    void setCacheFilePresent(MediaCacheEntry& entry, bool present) override;
    /// Reads the pitch file (see the class comment); false when it does not fit or is damaged.
    bool readFromFile(const char* path);
    /// Writes the pitch file; nothing while an update is pending or when it cannot be opened.
    void writeToFile(const char* path);

    // ---- worker reports (pool threads) ----
    void onThreadNewData(bool isFinished, bool isFirstUpdate, int threadIndex, uint updateID, int startSlice,
                         int endSlice) override;
    void onThreadFinished(uint updateID) override;

    // ---- state ----
    WaveViewModelDataSource* getDataSource() const { return source; }
    int getWindowLength() const { return windowLength; }
    int getHop() const { return hop; }
    double getSlicesPerSecond() const { return slicesPerSecond; }
    int getHalfWindowSlices() const { return halfWindowSlices; }
    int getWorkerCount() const { return static_cast<int>(workers.size()); }
    const PitchCacheThread& getWorker(int index) const { return *workers[static_cast<size_t>(index)]; }
    const std::vector<FrameRange>& getWorkerRanges() const { return workerRanges; }
    int getPendingWorkers() const { return pendingWorkers; }
    bool isUpdateRunning() const { return updateRunning; }
    /// Whether a worker is still computing (its reports may be queued after it ended).
    bool isAnyWorkerRunning() const;
    uint getUpdateID() const { return updateID.load(); }
    /// The track and the vibrato analysis: read them under getLock() for reading (the owning
    /// thread, where every writer runs, may read without it).
    const PitchTrack& getTrack() const { return track; }
    const VibratoAnalysis& getVibrato() const { return vibrato; }
    std::shared_mutex& getLock() const { return lock; }
    const Options::AnalyzerData& getAnalyzerData() const { return settings; }
    /// Slices for a source of `frames` frames (0 before the geometry is known).
    int sliceCountFor(int frames) const;

signals:
    void updateThreadHasNewData(bool isFinished, bool isFirstUpdate, int threadIndex, uint updateID, int startSlice,
                                int endSlice);
    void threadHasFinished(uint updateID);
    void updatedPitchCache();
    void updateStarted();
    void updateFinished();

private slots:
    void mergeThreadData(bool isFinished, bool isFirstUpdate, int threadIndex, uint updateID, int startSlice,
                         int endSlice);
    void startFinishTimer();
    void checkUpdateFinished();

private:
    void startUpdate(FrameRange range);
    /// The slices whose windows overlap the frames [a, b), clamped to the slice count.
    FrameRange slicesOfFrames(const FrameRange& frames, int sliceCount) const;
    /// s(f): the fractional slice of a frame.
    double slicePosition(int frame) const;
    double interpolatedPitch(int frame) const;
    void invalidateMedian();
    void resetVibratoState(int sliceCount);
    void analyzeVibratoAll();
    int sourceFrames() const;

    Options::AnalyzerData settings;
    Options::VibratoDisplaySettings vibratoSettings;
    WaveViewModelDataSource* source; // not owned
    std::unique_ptr<tartini::Tartini3> pitchFilter;
    std::unique_ptr<FrequencyAndPitchAnalyzer> analyzer;
    Client* client; // not owned
    std::vector<std::unique_ptr<PitchCacheThread>> workers;
    std::vector<FrameRange> workerRanges;
    std::atomic<uint> updateID{0};
    int pendingWorkers = 0;
    bool updateRunning = false;
    std::atomic<bool> stopping{false};
    QTimer finishTimer;
    mutable std::shared_mutex lock;

    int windowLength = 0;
    int pitchWindowSize = 0;
    int hop = 0;
    int halfWindowSlices = 0;
    double slicesPerSecond = 0.0;
    double secondsPerSlice = 0.0;
    double inverseSampleRate = 0.0;
    double inverseHop = 0.0;
    double sampleRate = 0.0;

    PitchTrack track;
    VibratoAnalysis vibrato;
    aligned_vector<float> windowBuffer;
    FrameRange lastRequestedRange;
    FrameRange medianRange{-1, -1};
    double medianResult = -1.0;
    std::vector<float> medianScratch;
};
