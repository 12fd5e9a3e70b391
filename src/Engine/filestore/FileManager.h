#pragma once
// FileManager: the file store behind one audio track of one open document.
//
// The audio lives in sound files on disk (never a whole recording in memory); the document is a
// block list (DataManager) over those files. Files are named by small integer keys: 0 the main
// file, 1 the recording file, new temp files from 2 on; apart from reset() a key is never reused.
// Sample-format work is done by eight policies (FileManagerPolicy), chosen by the store's format.
//
// Units: frames are sample frames; positions handed to the reads are timeline frames (the
// data manager's lead-in of silence comes before document frame 0). Sample rates in Hz.
//
// Opening (FileManagerOpen.cpp) reads WAV files and their relatives directly and other media
// through the media file cache's decoded copy; saving (FileManagerSave.cpp) writes the document
// into a new WAV file beside the target and renames it over the target only when it is complete,
// so a failed, cancelled or interrupted save never changes the file that was there; compressed
// formats are then encoded from that WAV by the encoders (FileManagerEncoders.cpp,
// FileManagerMp3.cpp), each of which also replaces its target only when complete.
//
// Threads: every operation that changes files, keys, policies or data, and readFrames, takes the
// store's recursive mutex (getMutex()). The audio thread reads through renderPlayback, which
// never touches the block list or the files: it copies what the playback feed's thread
// (startPlaybackFeed) read ahead under the mutex, and plays silence while no feed runs.
// readPlaybackSamples, for callers off the audio thread, reads under the mutex itself when no feed
// runs. Recording appends come from the main thread. Opening
// and saving run on the main thread; the store must not be played or recorded meanwhile. The
// static encoders run on any thread.

#include "Engine/audio/RecordingDestination.h"
#include "Engine/filestore/AppendResult.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManagerBase.h"
#include "Engine/filestore/FilePair.h"
#include "Engine/filestore/FilePairListener.h"
#include "Engine/filestore/PlaybackBlockInfo.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/filestore/SessionFileData.h"
#include "Engine/filestore/WaveFormat.h"
#include "core/HeldFilePlace.h"

#include <QString>

#include <array>
#include <atomic>
#include <chrono>
#include <functional>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class CommandHistory;
class CopyProgress;
struct FadeCurveTable;
class DeviceOptionsManagerBase;
class FileManagerPolicy;
class FileManagerReader;
class PlaybackFeed;
class QString;
class SoundFile;
class StringTable;
namespace Options {
class SkarnelOptions;
}

class FileManager : public RecordingDestination,
                    public FileManagerBase,
                    public FilePairListener
{
public:
    /// Policy indices, in the order of `policies`.
    enum PolicyIndex : int {
        Policy16BitMono = 0,
        PolicyFloatMono = 1,
        Policy16BitStereo = 2,
        PolicyFloatStereo = 3,
        Policy16BitLeftOnly = 4,
        PolicyFloatLeftOnly = 5,
        Policy16BitRightOnly = 6,
        PolicyFloatRightOnly = 7,
    };
    /// Policy index by sample kind (0 16-bit, 1 24-bit, 2 float) and channel format (0-5).
    static const std::array<std::array<int, 6>, 3> policyTable;

    /// An empty store: no files, format all zero, keys 0/1/2. deviceFormat gives the input
    /// format while the store's own format is not set; may be null (then rate 0 etc.).
    FileManager(DeviceOptionsManagerBase* deviceFormat, CommandHistory* history);
    /// reset(false), then removes the temp folder with everything in it.
    ~FileManager() override;
    FileManager(const FileManager&) = delete;
    FileManager& operator=(const FileManager&) = delete;

    // ---- read side ----
    /// Timeline length: max(playbackEndFrame, minimumEndFrame, document end + lead-in), >= 0.
    int getFrameCount() override;
    int getChannelCount() override;
    /// The channel type (0-5) of the store's format.
    virtual int getChannelType();
    /// The channel format, as the mixed playback source reads it to tell audio from EGG channels:
    /// getChannelType().
    int getFormatCode() override { return getChannelType(); }
    /// count frames of the timeline from start into dst: one float a frame with oneChannel, else
    /// getChannelCount() interleaved. Everything outside the audio reads as 0. swapChannels
    /// mirrors the channel choice of a one-channel read of a stereo store.
    void readFrames(float* dst, int start, int count, bool oneChannel, bool swapChannels) override;
    /// The effective sample rate (the store's, else the device input's).
    int getSampleRate() override;
    virtual bool isFileBacked();
    /// From the main file when open, else the recording file; false when neither is.
    virtual bool getFormat(int& rate, int& channels, int* bits, bool* isFloat);
    /// getFormat of the open file: rate, channels, bits; flag 1 for float samples.
    bool getFileInfo(int* sampleRate, int* channels, int* bitDepth, char* flag) override;
    /// The playback format (after preparePlayback); null while it has no channels.
    const WaveFormat* getFormat() override;
    /// Frames [0, getFrameCount()).
    std::pair<int, int> getPlaybackRange() override;
    /// Interleaved float samples for the player from *position (a timeline frame) on; advances
    /// *position; every sample not read is 0. True while *position lies before the end.
    /// From the playback feed while it runs (lock-free), else under the store's mutex: not for
    /// the audio thread (which plays through renderPlayback).
    virtual bool readPlaybackSamples(float* dst, int sampleCount, int* position);
    /// Under the store's mutex: frames [start, start + frames) of the timeline into dst (playback
    /// channels interleaved, zeros past the audio; dst may be null with frames 0) and the store's
    /// playback ends and data revision. The playback feed's worker reads through it.
    PlaybackBlockInfo readPlaybackBlock(float* dst, int frames, int start);
    /// Main thread: starts the read-ahead for playback from `frame` (after preparePlayback);
    /// false without a playback format. hintPlaybackFrame names a coming seek target,
    /// setPlaybackLoopStart the frame a loop returns to (-1 none). stopPlaybackFeed after the
    /// player stopped.
    bool startPlaybackFeed(int frame);
    void stopPlaybackFeed();
    void hintPlaybackFrame(int frame);
    void setPlaybackLoopStart(int frame);
    /// Made with the store; never null.
    PlaybackFeed* getPlaybackFeed() const { return playbackFeed.get(); }
    /// Multiplies frameCount frames of buf by gains from startIndex (the playback policy's layout).
    virtual void applyGain(float* buf, int frameCount, int startIndex, const FadeCurveTable* curve);
    /// The audio thread's read: from the playback feed only (silence and false while it does not
    /// run); and applyGain under the engine's name.
    bool renderPlayback(float* buffer, unsigned sampleCount, int* position) override;
    void applyFadeCurve(float* buffer, int frameCount, int curveOffset, const FadeCurveTable* curve) override;

    // ---- store set-up ----
    virtual void setCommandHistory(CommandHistory* history);
    virtual void setFilePairListener(FilePairListener* listener);
    /// FilePair::sync on every pair, under the mutex.
    virtual void syncFiles(bool reopenPlayback, bool closePlayback);

    // ---- recording ----
    /// Device bytes -> input frames (recording policy).
    virtual int bytesToFrames(int bytes);
    /// Frames -> bytes of file frames (recording policy).
    virtual int64_t framesToBytes(int frames);
    /// Recorded device bytes to one float a frame, for level meters and analysis.
    virtual bool toFloat(const void* bytes, int byteCount, float* dst, int frames);
    /// Writes device bytes to the recording file, grows the document; with sync rewrites the
    /// header and flushes the file so that it is readable while it grows. result may be null.
    virtual void appendRecordedData(const void* bytes, int byteCount, AppendResult* result, bool sync);
    /// Writes float frames (recording file's channels) to the recording file; answers the frames
    /// libsndfile wrote.
    int appendFloatFrames(const float* samples, int frames, bool sync) override;
    /// Appends frames of silence to the recording file (no sync).
    virtual void appendSilence(int frames);
    /// The engine's names of bytesToFrames and appendRecordedData.
    int framesForBytes(int byteCount) override;
    void writeRecordedBytes(const char* bytes, int byteCount, AppendResult* result, bool updateHeader) override;
    /// toFloat; answers 1 when it converted, else 0.
    double convertToFloats(const char* bytes, int byteCount, float* out, int frameCount) override;
    /// syncFiles(reopen != 0, close): before a take the playback handles close.
    void resetTracks(int reopen, bool close) override;
    /// Why the last recording write kept back frames it was given (a full disk, a write error,
    /// the file's size limit), once: the text is cleared by the call. Empty when every frame was
    /// written since the last call. The frames that were written stay part of the document.
    std::string takeRecordingWriteError();
    /// Besides the caller's sync flag, recording appends rewrite the header and flush the file
    /// whenever `interval` (15 s by default) passed since the last time, and rewrite the header
    /// alone once a second between, on this clock (null: steady_clock). For tests.
    void setSyncClock(std::function<std::chrono::steady_clock::time_point()> clock,
                      std::chrono::milliseconds interval);

    // ---- formats ----
    virtual const std::string& getFilePath() { return filePath; }
    virtual const WaveFormat& getPlaybackFormat() { return playbackFormat; }
    virtual const RecordingFormat& getStoreFormat() { return format; }
    const RecordingFormat* getRecordingFormat() override { return &format; }
    /// Chooses the playback policy and playbackFormat. Call only for a store that holds audio.
    bool preparePlayback() override;
    /// Takes the format of the open file (keeping the device's channel format where it fits).
    virtual void refreshFormat();
    /// Only while getFrameCount() is 0: format from the file's info.
    virtual void setFormatFromSoundFile(const SoundFile& file);
    /// Only while getFrameCount() is 0; answers whether it did.
    virtual bool setFormat(int rate, int bitDepthType, int channels);
    /// Only while getFrameCount() is 0: copies the whole record.
    virtual void setStoreFormat(const RecordingFormat& f);
    virtual bool hasMainFile();
    virtual bool hasRecordingFile();
    virtual bool hasVideo() { return videoPresent; }
    /// Video width in the low 32 bits, height in the high 32 bits.
    virtual int64_t getVideoSize();
    virtual DataManager* getDataManager() { return &data; }
    virtual StoreMutex* getMutex() { return &storeMutex; }
    /// False when path is empty and filePath is not; else whether they name different files.
    virtual bool isOtherFile(const std::string& path);
    /// "Mono", "Stereo" or "%i channels" of the main (else recording) file; false without one.
    virtual bool describeChannels(std::string& out);
    /// getFormat with the bits as a bit-depth type (the source media file's bits when known).
    virtual bool getFormatWithBitDepthType(int& rate, int& channels, int& bitDepthType);
    virtual int getSourceBitsPerSample() { return sourceBitsPerSample; }
    /// Stores the channel type; true when recording must restart for it.
    virtual bool setChannelType(int channelFormat);
    virtual bool hasFormat(int rate, int channels);
    virtual int getMainFileKey() { return mainFileKey; }
    virtual int getRecordingFileKey() { return recordingFileKey; }
    virtual void setMinimumEndFrame(int frame);
    virtual void setPlaybackEndFrame(int frame);
    virtual SoundFile* getMainSoundFile();
    virtual std::string getTempFolder() { return tempFolder; }
    /// Empties the store: data, every pair (temp files removed), keys 0/1/2, channelCount 0, and
    /// unless keepFormat the format.
    virtual void reset(bool keepFormat);
    /// Creates this store's own folder (10 random letters and digits, mode 0700) inside base;
    /// nothing when the store already has an existing one.
    virtual void createTempFolder(const std::string& base);
    /// For a store that holds no file yet (no main, no recording file): when its folder is not one
    /// of base's (another recording temp folder was chosen since it was made), a new folder inside
    /// base replaces it and the old one is removed. True when the folder moved; the old folder
    /// stays when no new one can be made.
    bool moveEmptyTempFolder(const std::string& base);
    /// Whether the store's folder exists and lies straight inside base's recording temp folder.
    bool keepsTempFolderIn(const std::string& base);
    /// Opens (or keeps) the recording temp file in the store's format; false without temp folder
    /// or when the file cannot be created.
    virtual bool openRecordingFile();
    /// Copies [startFrame, endFrame) of source (another FileManager) into a new temp file here;
    /// channel 2 left, 3 right, else all. Answers the new key, or -1.
    virtual int importRange(RecordingDestination* source, int startFrame, int endFrame,
                            const BlockList* blocks, int channel);
    bool acceptsFileOperations() override { return true; }

    // ---- opening and checking (FileManagerOpen.cpp, FileManagerFileTypes.cpp) ----
    /// Whether libsndfile may read the file directly: never for the suffixes mp3, ogg, oga, flac
    /// and wma (any case); otherwise when libsndfile opens it as a WAV-like file (format bit
    /// 0x10000) of fewer than 2^31 frames. `duration` (seconds) and `writable` (false when the
    /// header holds a chunk libsndfile does not know) may be null.
    static bool checkSoundFile(const std::string& path, double* duration, bool* writable);
    /// Why the file at `path` cannot be read, found without opening anything that could block:
    /// string-table text 65 when nothing is there, a text saying it is no regular file (a named
    /// pipe, socket, device node or folder), or the system's text when reading it is refused
    /// (permission). Empty for a readable regular file.
    static QString unreadableFileReason(const std::string& path);
    /// Opens the file at `path` as the store's audio (the store is reset first): directly when
    /// checkSoundFile accepts it, else through the decoded copy of `cacheEntry`'s media cache (a
    /// video without decodable audio opens as silence of its length). The settings stored in the
    /// file are applied to `settings`. False for a missing or unreadable file, 2^31 frames or
    /// more (message 62) and more than two channels (message 63); the store is then empty.
    /// Only regular files are read (unreadableFileReason), and a file refused as too large is
    /// never handed to the media cache. A refusal leaves its reason in getOpenFailureReason.
    bool openForReading(const std::string& path, bool fileBacked, MediaCacheEntry* cacheEntry,
                        WaveViewLoadListener* progress, Profile* settings, const CallerDecoder* decoder) override;
    using RecordingDestination::openForReading;
    /// The reason for the user of the last refused openForReading; empty after a success, when
    /// the store showed its own message, or when the user cancelled the decode.
    const QString& getOpenFailureReason() const { return openFailureReason; }
    /// The system's reason for the last failed saveAs ("No space left on device", "Read-only file
    /// system", "Permission denied"), as the failing write or file creation gave it; empty after a
    /// success or when no system call failed.
    const QString& getSaveFailureReason() const { return saveFailureReason; }
    /// Reopens the files of a saved session read-only under their keys (see SessionFileData); frames
    /// that reached the recording file after `recordingFrames` are appended to the document, and
    /// `changed` is set when the document got frames this way. False when a file cannot be opened;
    /// every file the call had opened is closed again then.
    virtual bool restoreFile(const std::string& path, const std::vector<SessionFileData>& restored, int mainKey,
                             int recordingKey, int recordingFrames, bool& changed);
    /// "*.aif *.aiff ..." : every suffix the store opens, sorted, for the open dialog.
    static QString fileTypeFilters();
    /// "*.flac *.mp3 *.oga *.ogg *.wav"; `isSupported` tells whether `suffix` (case-sensitive) is
    /// one the store saves to directly.
    static QString supportedAudioSuffixes(const QString& suffix, bool& isSupported);
    /// Sample rate (Hz), channels and bits per sample of a sound or media file; all 0 and false
    /// when none of libFLAC, libsndfile and ffprobe reads it.
    static bool getAudioFileInfo(const std::string& path, int& rate, int& channels, int& bits);

    // ---- saving (FileManagerSave.cpp) ----
    /// Saves the document to `path` (empty: filePath): a "wav" suffix (any case) with saveWav,
    /// anything else with saveEncoded. `settings` (may be null) is stored in the file's comment.
    /// On success filePath becomes the path.
    bool saveAs(const std::string& path, MediaCacheEntry* cacheEntry, WaveViewLoadListener* progress,
                Profile* settings) override;
    using RecordingDestination::saveAs;
    /// The document becomes the WAV file at `path`, which becomes the main file. Onto the opened
    /// file while it is not writable: rewriteAndReplace.
    virtual bool saveWav(const std::string& path, WaveViewLoadListener* progress, const std::string* settingsText);
    /// saveWav under the store's mutex without settings text (the project writer's save).
    virtual bool saveWavLocked(const std::string& path, WaveViewLoadListener* progress);
    /// Names the document by `path` without touching its files (a project names its folder).
    void setFilePathOnly(const std::string& path);
    /// The document goes into a WAV file (the decoded copy of `cacheEntry`, which becomes the main
    /// file) and is encoded from there to `path` by its suffix: mp3, ogg/oga or flac.
    virtual bool saveEncoded(const std::string& path, MediaCacheEntry* cacheEntry, WaveViewLoadListener* progress,
                             const std::string* settingsText);
    /// Writes the document as a new file over the opened file and reopens it (the command history
    /// is cleared). When the new file cannot take the opened file's place the document stays as
    /// it was (reading its audio from the new file beside it) and false is answered.
    virtual bool rewriteAndReplace(WaveViewLoadListener* progress, const std::string* settingsText);

    // ---- encoders (FileManagerEncoders.cpp, FileManagerMp3.cpp) ----
    // Each encodes `frames` frames of `reader` from its first frame into a file that replaces
    // `path` only when complete, reports title 67 and percentages to `progress` (may be null; a
    // false answer cancels) and answers false, after a log line, on any failure or a cancel.
    /// WAV: 16 bits PCM_16, 24 bits PCM_24, anything else float; bits below 1 take the reader's.
    static bool writeWav(const std::string& path, FileManagerReader& reader, int64_t frames,
                         WaveViewLoadListener* progress, const std::string* settingsText, int bits);
    /// Ogg Vorbis (Opus with `opus`) at VBR `quality` (0..1), or FLAC with 16-bit samples.
    static bool encodeWithSndfile(const std::string& path, FileManagerReader& reader, int64_t frames, bool ogg,
                                  WaveViewLoadListener* progress, const std::string* settingsText, double quality,
                                  bool opus);
    /// MP3 through LAME with a preset (1 to 4) or a quality (0: 320 kbit/s, 1 to 10: VBR V0..V9).
    static bool encodeMp3Preset(const QString& path, FileManagerReader& reader, int64_t frames, int preset,
                                WaveViewLoadListener* progress);
    static bool encodeMp3Quality(const QString& path, FileManagerReader& reader, int64_t frames, int quality,
                                 WaveViewLoadListener* progress);
    /// The last message LAME reported through its error callback (process-wide).
    static std::string lastLameError();

    // ---- FileManagerBase ----
    void removeRanges(int file, const FrameRangeList& gaps) override;
    /// A new empty temp file like the main (else recording) file. Answers its key, or -1 when
    /// there is no template file or the file cannot be created (the key is used up either way).
    int createTempFile() override;
    int recordingFile() override { return recordingFileKey; }
    bool copyFrames(int srcFile, int srcPos, int dstFile, int dstPos, int count,
                    CopyProgress* progress) override;
    void keepFile(int file, bool kept) override;
    bool isKeptFile(int file) override;
    int fileSize(int file) override;
    void setFileSize(int file, int frames) override;
    bool fileSizes(std::map<int, int>& sizes, int& nextFile) override;
    std::string fileName(int file) override;
    StoreMutex* mutex() override { return &storeMutex; }

    // ---- FilePairListener ----
    void fileOpened(FilePair& pair) override;
    void fileClosed(FilePair& pair) override;

    // ---- non-virtual helpers (the policies and the file operations use them) ----
    void selectRecordingPolicy();
    bool openRecordingTempFile(const std::string& path);
    /// The pair under key, created empty when unknown.
    FilePair& findFile(int key);
    /// The pair under key, or a static empty pair (key -1) for an unknown key.
    FilePair& findFileOrEmpty(int key);
    const FilePair& findFileConst(int key) const;
    void eraseFile(int key);
    /// The main handle of the pair under key (created empty when unknown).
    SoundFile* getSoundFile(int key);
    /// Look-ups for the policies that never create a pair: the main or the read-only playback
    /// handle of the pair under key, null for an unknown key. The playback one is used on the
    /// playback thread without the mutex (see the thread contract).
    SoundFile* findMainHandle(int key);
    SoundFile* findPlaybackHandle(int key);
    /// The recording pair's main handle (never null; closed while no recording file is open).
    SoundFile* getRecordingSoundFile();
    /// A new key's file at path (parent folder created, not removed on close); -1 on failure.
    int createFileWithFormatOf(const std::string& path);

    FileManagerPolicy* getRecordingPolicy() const { return recordingPolicy; }
    FileManagerPolicy* getPlaybackPolicy() const { return playbackPolicy.load(); }
    FileManagerPolicy* getPolicy(int index) const { return policies[static_cast<size_t>(index)].get(); }
    int getNextFileKey() const { return nextFileKey; }
    void setOptions(Options::SkarnelOptions* root) { options = root; }
    Options::SkarnelOptions* getOptions() const { return options; }
    int getPlaybackChannelCount() const { return playbackChannelCount; }

    /// Effective format: the store's when its rate is set, else the device input's.
    int effectiveBitDepthType() const;
    int effectiveChannelFormat() const;
    int effectiveSampleRate() const;

private:
    /// Writes the document into a new file beside `target` (hidden temporary name) with the
    /// settings text as its comment, and renames it over the target when it is complete. Answers
    /// the new file's key, which the document then reads (at the target when `atTarget`, else
    /// still under its temporary name, removed when closed), or -1 when nothing changed.
    int writeDocumentBeside(const std::string& target, WaveViewLoadListener* progress,
                            const std::string* settingsText, bool& atTarget);
    /// Makes `key` the main file: the old main file and every other pair that carried `target`'s
    /// name hand what the command history still reads to temp files and close.
    void adoptMainFile(int key, const std::string& target);
    /// The opened file's data as one block of the main file, format and policy (openForReading).
    bool takeOpenedFile(const std::string& openedPath, const std::string& givenPath, bool converted,
                        bool backed, Profile* settings, const std::string& cacheComment);
    /// A free name for a new temp file in tempFolder; empty when none can be made.
    std::string newTempFileName();
    /// Opens pair read-write as a new WAV file: rate, channels, and the sample type of
    /// templateFormat (PCM 16 and 24 kept, else float).
    bool openLike(FilePair& pair, int rate, int channels, int templateFormat, const std::string& path,
                  bool deleteOnClose);
    /// A new temp file key opened like openLike; -1 (key used up) when that fails.
    int createTempFileWith(int rate, int channels, int templateFormat);
    /// How many of frames still fit into the recording file (32-bit frame numbers, 4 GiB WAV
    /// data); logs what does not.
    int roomInRecordingFile(int frames);
    /// frames reached the recording file: its length and the document grow; header and flush on
    /// sync or when the sync interval passed.
    void bookRecordedFrames(int frames, bool sync);
    /// A recording write kept back lostFrames frames: logs why and keeps the reason for
    /// takeRecordingWriteError (the first since the last call).
    void noteRecordingWriteFailure(int lostFrames, bool sizeLimit);
    /// Sets the write error when the recording file is no longer at its path or its folder takes no writes.
    void checkRecordingFilePlace();
    std::chrono::steady_clock::time_point syncClock() const;
    /// The open template file for new files: main, else recording; null without one.
    const SoundFile* templateFile();
    void makeInitialPairs();
    int documentEnd() const; // document end + lead-in
    /// The policy column that reads a stereo store of this channel type for playback and for
    /// one-channel reads: 2 left only, 3 right only, 1 both.
    static int playbackColumn(int channelType);

    FilePairListener* pairListener = nullptr;
    std::string filePath;
    FilePair* mainPair = nullptr;
    std::string tempFolder;
    std::map<int, std::unique_ptr<FilePair>> files;
    int nextFileKey = 2;
    int mainFileKey = 0;
    int recordingFileKey = 1;
    FilePair* recordingPair = nullptr;
    int recordingBitDepthType = 0;
    int sourceBitsPerSample = 0;
    int channelCount = 0;
    int playbackChannelCount = 0;
    StoreMutex storeMutex;
    bool fileBacked = false;
    bool writable = true;
    bool videoPresent = false;
    QString openFailureReason; ///< see getOpenFailureReason
    QString saveFailureReason; ///< see getSaveFailureReason; the first failure of a save counts
    /// Notes `error` (an errno value; 0: none) as the save's failure reason unless one is noted.
    void noteSaveFailure(int error);
    int videoWidth = 0;
    int videoHeight = 0;
    WaveFormat playbackFormat;
    RecordingFormat format;
    DeviceOptionsManagerBase* deviceFormat = nullptr;
    CommandHistory* commandHistory = nullptr;
    DataManager data;
    int minimumEndFrame = 0;
    int playbackEndFrame = 0;
    FileManagerPolicy* recordingPolicy = nullptr;
    // Atomic: a seek sets it on the main thread while the audio thread applies a fade through it
    // (applyGain), which must not wait for the store's lock. The policies it points to live as
    // long as the store.
    std::atomic<FileManagerPolicy*> playbackPolicy{nullptr};
    std::vector<std::unique_ptr<FileManagerPolicy>> policies;
    std::vector<char> playbackScratch;
    std::vector<char> readScratch;
    std::vector<char> writeScratch;
    Options::SkarnelOptions* options = nullptr;
    int playbackSampleKind = 2;
    std::function<std::chrono::steady_clock::time_point()> clockSource;
    std::unique_ptr<PlaybackFeed> playbackFeed; // stopped before the store tears down
    std::chrono::milliseconds syncInterval{15000};
    std::chrono::steady_clock::time_point lastSync{};
    /// The header alone (no flush) is rewritten at most this often while frames arrive.
    std::chrono::milliseconds headerInterval{1000};
    std::chrono::steady_clock::time_point lastHeaderUpdate{};
    std::string recordingWriteError; ///< see takeRecordingWriteError
    HeldFilePlace recordingPlace; ///< the recording file at its path, asked once a second while recording
};

/// The recording page's free-space text (remainingRecordingTimeText): free space at path and the
/// recording time it holds at bytesPerSecond; out stays empty when the free space is unknown.
void describeFreeSpace(StringTable* texts, const char* path, int bytesPerSecond, std::string& out);
