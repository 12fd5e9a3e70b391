#pragma once
// FileSessionImplementation: the shared state of one open document -- the audio of its primary
// track and of an optional reference track, the edit history, the wave summaries and pitch cache
// computed from the audio, the note sliders, the media-cache entry and the document's record in
// the marker database. Every window on the document is a FileSession handle holding a shared
// reference to it and its own FileSessionViewData; operations that concern a window take that
// window's view data.
//
// Source files: FileSessionImplementation.cpp (construction, views, naming, flags, cache files,
// the file-pair and pitch-cache hooks), FileSessionImplementationTracks.cpp (track and channel
// masks), FileSessionImplementationPlacement.cpp (track list, offsets, placement),
// FileSessionImplementationReference.cpp (reference track, analysis source),
// FileSessionImplementationOpen.cpp (new file, opening, view initialisation,
// the update after a data change), FileSessionImplementationRecord.cpp (session record, restore),
// FileSessionImplementationEdits.cpp (the audio edits and undo/redo),
// FileSessionImplementationEditHooks.cpp (what the edit commands call back),
// FileSessionImplementationCopy.cpp (copy and paste, also through the system clipboard).
//
// Tracks: role 1 primary, 2 reference; the same values are the bits of the visible-track and
// heard-track masks (`visibleTracks`, `activeTracks`). Offsets are frames on the common time line.
//
// Session record: a document created while the engine has an application-instance id keeps one
// row in the marker database's session table (sessionRecordId, 0 when none) with its state as
// "SessionData" XML, and one row per open file of its tracks in the file table, so that the
// next run can bring the document back after a crash. Files of the reference track are recorded
// with their file number plus referenceFileNumberBase. When the database does not take the row
// (locked by another program, read-only, on a full disk), the document keeps the same record as a
// file beside its own files instead (SessionRecordFile), from then on until it closes.
//
// Threads: main thread, except that offsetMutex guards the two offset maps and their flag for the
// analysis threads that ask for offsets. The primary track's recursive mutex is held while its
// files are reset on close.

#include "Engine/analysis/PitchCache.h"
#include "Engine/filestore/AudioEditDocument.h"
#include "Engine/filestore/AudioFileCopyCommand.h"
#include "Engine/filestore/CommandHistory.h"
#include "Engine/filestore/FilePairListener.h"
#include "Engine/filestore/MediaCacheEntry.h"
#include "Engine/filestore/RecordingDestCache.h"
#include "Engine/generator/ToneSelectionOwner.h"
#include "Engine/session/FileMarkerData.h"
#include "Engine/session/SessionRecordFile.h"
#include "Engine/session/SliderData.h"
#include "Engine/session/SliderSnapshot.h"
#include "Engine/session/TrackData.h"
#include "Engine/session/TrackEntry.h"
#include "Engine/session/WaveViewData.h"
#include "core/FrameNumberFormatter.h"
#include "core/FrameRange.h"

#include <QMutex>
#include <QString>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AppEngine;
class ClipboardManager;
struct RecordingFormat;
class OverlayItemSet;
class DataManager;
class DeviceOptionsManager;
class FileManager;
class FileSession;
class FileSessionViewData;
class MixedPlaybackDataSource;
class PlaybackDataSource;
class ToneDispatcher;
class WaveViewLoadListener;
class XmlElement;
namespace FileManagerCommands {
class AudioFileMoveStreamsCommand;
}
namespace Options {
class SkarnelOptions;
}

// Saving and exporting.
class FileManagerReader;
namespace Options {
class AudioExportOptions;
}

class FileSessionImplementation : public ToneSelectionOwner,
                                  public FilePairListener,
                                  public PitchCache::Client,
                                  public AudioEditDocument
{
public:
    /// Files of the reference track are recorded in the file table under this base plus their
    /// number in the reference track's store (the primary track's numbers stay as they are).
    static constexpr int32_t referenceFileNumberBase = 2 << 24;
    /// The media file the primary track was converted from (projects).
    struct SourceInfo
    {
        std::string path;
        int64_t size = 0;
        int64_t modificationTimeMs = 0;
    };

    /// Builds the document for `engine` (which must have its implementation): history, primary
    /// track with its temporary folder, caches, sliders copied from the engine's, and -- while the
    /// engine has an application-instance id -- the session record.
    explicit FileSessionImplementation(AppEngine* engine);
    /// Saves the cache files of a saved document, removes the reference track, resets the primary
    /// track and deletes the session record.
    ~FileSessionImplementation() override;

    FileSessionImplementation(const FileSessionImplementation&) = delete;
    FileSessionImplementation& operator=(const FileSessionImplementation&) = delete;

    // ---- views (FileSessionImplementation.cpp) ----
    /// Gives the view data the tone dispatcher and the current analysis source.
    void attachViewData(FileSessionViewData& viewData);
    /// Adds the handle unless present / removes it, then renumbers the views.
    void registerView(FileSession* handle);
    void unregisterView(FileSession* handle);
    /// One view: number 0; several: 1, 2, ... in ascending order of their session ids.
    void renumberViews();
    const std::vector<FileSession*>& getViews() const { return views; }
    FileSession* getCurrentView() const { return currentView; }
    /// The mixed source while one exists, else the primary read cache.
    PlaybackDataSource* getAnalysisSource();

    // ---- naming and titles ----
    /// Stores the name; with a session record writes the record's path and modified state.
    void setFileName(const std::string& name);
    const std::string& getFileName() const { return fileName; }
    /// The project folder when set, else the primary track's file path.
    std::string getFilePath() const;
    /// File name with suffix of getFilePath, else fileName.
    std::string getBaseName() const;
    QString getFilePathText() const;
    /// getBaseName, with ":n" while the view's number is not 0.
    QString getTitle(const FileSessionViewData& viewData) const;
    /// getFilePathText with ":n" (number not 0) and " *" (modified) when not empty.
    QString getWindowText(const FileSessionViewData& viewData) const;
    QString getFileText() const;

    // ---- activation and flags ----
    void activate(FileSessionViewData& viewData);
    void markDeactivated(FileSessionViewData& viewData);
    /// Clears saved and playbackPrepared.
    void setModified();
    void setSaved() { saved = true; }
    void setSuppressModified(bool flag) { suppressModified = flag; }
    bool isModified() const { return !saved && !suppressModified; }
    bool isSaved() const { return saved; }
    bool isSuppressModified() const { return suppressModified; }
    /// Neither a loaded file nor a recording file is open in the primary track.
    bool isEmptyDocument() const;
    void redrawViews();
    /// Resets the view's wave outputs and rebuilds the primary wave summary; on success the
    /// view's ranges are rebuilt in full.
    bool rebuildWaveSummary(FileSessionViewData& viewData, WaveViewLoadListener* progress);
    /// Builds the primary wave summary: with useMediaCache from the media cache's peak file of the
    /// opened file when it has a valid one (else built and its peak file written), otherwise from
    /// the audio. False when the user cancelled.
    bool buildWaveSummary(bool useMediaCache, WaveViewLoadListener* progress);
    /// With useMediaCache and the cache-file registry, lets the media cache read `generator`'s
    /// file of the opened file or build it; false when neither could be done that way.
    bool loadFromMediaCache(bool useMediaCache, CacheGeneratorBase& generator, WaveViewLoadListener* progress);
    /// The pitch track of the opened file: read from the media cache's pitch file when one was
    /// written for this file and these pitch settings, otherwise computed in the background.
    void loadOrComputePitch(bool useMediaCache, WaveViewLoadListener* progress);
    void stopTimeRulerThreads(FileSessionViewData& viewData);
    /// Rate of the primary track (Hz); also handed to the view's time-selection model.
    void setSampleRate(FileSessionViewData& viewData, int rate);
    int getSampleRate() const { return sampleRate; }
    double getSecondsPerFrame() const { return secondsPerFrame; }
    bool hasVideo() const { return false; }
    bool hasExportableVideo() const { return false; }
    double getVideoFrameRate() const { return 0.0; }
    /// The recording temp folder + the primary file's name part + "videoTake_<n>.mp4".
    std::string nextVideoTakeName();
    /// With a path and the saved flag, lets the media cache keep the peak and/or pitch data.
    void saveCachedFiles(bool peaks, bool pitch);
    /// Closes the document's files without destroying it (at shutdown).
    void closeFiles();

    // ---- FilePairListener: the file rows of the session record ----
    void fileOpened(FilePair& pair) override;
    void fileClosed(FilePair& pair) override;
    // ---- PitchCache::Client ----
    void pitchCacheCompleted() override;
    /// As tone owner: marks the sliders current, takes the selected slider lines as its channel-1
    /// tones and becomes the dispatcher's current owner; answers whether that list is not empty.
    bool activate(ToneDispatcher* dispatcher) override;

    // ---- tracks and channels (FileSessionImplementationTracks.cpp) ----
    /// 2 with a reference track and its wave summary, else 1.
    int getTrackCount() const;
    int getVisibleTrackMask() const;
    int getNumVisibleTracks() const;
    int getPlayedTracks() const;
    int getNumVisibleChannels() const;
    int getTrackOfChannel(int channel) const;
    int getChannelInTrack(int channel) const;
    TrackData getTrackData(int track) const;
    QString getTrackName(int track) const;
    int getTrackChannelMask(int track) const;
    int getTrackChannelBits(int track) const;
    int getActiveChannels() const;
    void setVisibleTracks(int mask);
    void setActiveTrack(int mask);
    void toggleChannel(int channel, bool solo);
    void setActiveChannels(int mask);
    /// Sets the primary track's channel type; answers what the file store answered.
    bool setChannelType(int type);
    bool updateChannelLayout(FileSessionViewData& viewData);

    // ---- track list, offsets, placement (Placement.cpp); reference track, analysis source (Reference.cpp) ----
    std::vector<TrackEntry> getTracks() const;
    /// The reference track's data manager when it holds frames, else nothing.
    std::vector<DataManager*> getTrackList() const;
    int getTrackOffset(int role);
    QString getTrackOffsetText(int role);
    void addTrackOffset(int role, int delta);
    void setTrackOffset(int role, int frames);
    void swapTrackOffset(int role, int& frames);
    void removeTrackOffsets(int role);
    void clearTrackOffsets();
    void scaleTrackOffsets(double factor);
    int getDetectedOffset(int role);
    /// Whether a role without an offset gets one by silence detection.
    void setOffsetsUnplaced(bool on);
    bool isOffsetsUnplaced();
    int getTracksEnd() const;
    /// Writes each track's placement into its data manager and the document's end frame.
    void placeTracks();
    bool moveTracks(int mask, int frames);
    bool setTrackOffsets(const std::map<int, int>& wanted);
    bool resetTrackOffsets();
    void applyTrackMove(const FileManagerCommands::AudioFileMoveStreamsCommand& command, bool undo);
    void onTrackFramesChanged(DataManager* data, FrameRange range, bool inserted);
    void saveTrackOffsets(FrameRange range);
    void restoreTrackOffsets(FrameRange range);
    /// Leading silence of a track in frames (see FileSessionImplementationPlacement.cpp).
    static int detectLeadingSilence(FileManager& track);
    FileManager* getOrCreateReferenceTrack();
    void setupReferenceTrack();
    void removeReferenceTrack();
    void rebuildAnalysisSource();
    DataManager* getReferenceTrackData() const;
    const std::string& getPrimarySourcePath() const { return primarySourcePath; }
    const std::string& getReferenceSourcePath() const { return referenceSourcePath; }
    void setSourcePaths(const std::string& primary, const std::string& reference);

    // ---- opening (FileSessionImplementationOpen.cpp) ----
    void newFile(FileSessionViewData& viewData);
    bool openFile(FileSessionViewData& viewData, const std::string& path, WaveViewLoadListener* progress,
                  const std::string& displayName);
    bool finishOpen(FileSessionViewData& viewData, bool keepSliders, bool useMediaCache, bool modified,
                    WaveViewLoadListener* progress);
    void initializeAnalyzer(FileSessionViewData& viewData);
    void initializeViews(FileSessionViewData& viewData);
    /// Fits the frequency panes to the opening span, [0, min(file, initial time range)], and
    /// remembers the fit so that later layouts fit it again until the view is moved or zoomed.
    void fitOpeningSpan(FileSessionViewData& viewData);
    /// The frames the opening shows in the time views: the whole file, or the initial time range.
    int openingFrames() const;
    /// Pane sizes of the window after a layout: frequency pane heights, column count, filter size.
    struct ViewGeometry
    {
        int frequencyPixels[2] = {100, 100};
        int columns = 500;
        int filterWidth = 0;
        int filterHeight = 0;
    };
    void setViewGeometry(FileSessionViewData& viewData, const ViewGeometry& sizes);
    /// Main thread, before playback starts: the first time after a change of the audio, flushes
    /// the files and reopens their playback read handles; then refreshes the store's format.
    /// Answers the frame playback starts at.
    int prepareForPlayback(FileSessionViewData& viewData);
    /// Marks a pending data modification; with no open modification scope it is finished at once.
    void markDataModified(bool restoreSelectionAfter, FrameRange selection, bool refit);
    /// A scope of several changes that end in one update (nesting counted).
    void beginModification() { ++modificationScopeDepth; }
    void endModification();
    /// The update after any change of the data (runs only while a modification is pending).
    void onModifyDataThroughCommand();

    // ---- recording and audio edits (FileSessionImplementationRecording.cpp) ----
    /// Before a take: the primary track's format is refreshed, the view follows the recording
    /// again, the recording temporary file is opened and the read cache emptied. False, after the
    /// error log "Cannot create temp file for recording.", when the file cannot be made.
    bool startRecordingFile(FileSessionViewData& viewData);
    /// Frames of a take arrived (one float a frame, ending at endFrame of the store's time line):
    /// the read cache, the wave summary and the pitch cache take them. No allocation in steady use.
    void onRecordedFrames(const float* samples, int count, int endFrame);
    /// The take's length shown by the time texts.
    void setRecordedDuration(int frame);
    /// A take that began at document frame `start` ended: the options' silence after a take is
    /// appended, the take becomes an undoable record command, the recording file's header is
    /// brought up to date and flushed (readable as it is), and the document is updated.
    void addRecordedTake(FileSessionViewData& viewData, int start);
    void discardRedoCommands();
    /// The view is set up again for the primary track's (the device's) rate.
    void updateSamplingRate(FileSessionViewData& viewData);
    /// The document has no file of its own yet: a new recording.
    bool isRecordingDocument() const;

    // ---- audio edits (FileSessionImplementationEdits.cpp) ----
    // Every edit that executes a command stops the engine first (after its early-return test) and
    // hands the command to the history, which performs it. "Selection or all" is the selection, or
    // [0, frame count) when it is empty.
    /// The selection, or the whole document when it is empty.
    FrameRange getSelectionOrAll(const FileSessionViewData& viewData) const;
    /// Removes the selection (nothing when empty). While the options restart takes after a time,
    /// the history keeps at most 5 commands from then on.
    void deleteSelection(FileSessionViewData& viewData);
    /// Removes everything (nothing for an empty document).
    void deleteAll(FileSessionViewData& viewData);
    void cropToSelection(FileSessionViewData& viewData);
    /// Removes the selection under the text "Cut" (its copy is made before, by copySelection).
    void cutSelection(FileSessionViewData& viewData);
    /// Gains from the peak of selection or all to level dB (per channel on request); nothing when
    /// the peak is 0 or already within 1e-6 of the target.
    void normalize(FileSessionViewData& viewData, bool perChannel, double levelDb);
    void fadeInOut(FileSessionViewData& viewData, bool fadeIn);
    void replaceSelectionWithSilence(FileSessionViewData& viewData);
    void reverse(FileSessionViewData& viewData);
    /// seconds of silence at the cursor (or the end when it lies beyond), selected afterwards; an
    /// empty document is prepared first.
    void insertSilence(FileSessionViewData& viewData, double seconds);
    /// Stops the engine, then the sound of the engine's tone-generator settings (their duration)
    /// at the end of the file, selected afterwards; an empty document is prepared first. A sound
    /// that cannot be rendered leaves the document and the history as they were.
    void insertGeneratedSound(FileSessionViewData& viewData);
    void undo();
    void redo();
    /// Hands command to the history after stopping the engine; false (command deleted) when it
    /// could not be built.
    bool executeEdit(Command* command, bool usable = true);
    /// An empty document gets its format and its recording temp file before an insert.
    void prepareEmptyDocumentForInsert(FileSessionViewData& viewData);
    /// seconds as frames (half away from zero); 0 when that is not a positive count that fits.
    int framesForInsert(double seconds) const;

    // ---- AudioEditDocument (FileSessionImplementationEditHooks.cpp) ----
    FileManager* editTrack() override;
    std::vector<DataManager*> alignedTracks() override;
    std::string commandText(int textId, FrameRange range) override;
    std::string rangeTimes(FrameRange range) override;
    double secondsPerFrameOfDocument() override { return secondsPerFrame; }
    SliderData& noteSliders() override { return sliderData; }
    FileMarkerData& markerList() override { return markers; }
    void onFramesInserted(FrameRange range) override;
    void onFramesRemoved(FrameRange range) override;
    void onRangeTransformed(FrameRange range) override;
    void onRangeReplaced(FrameRange replaced, int insertedFrames) override;
    void onRangeCropped(FrameRange kept) override;
    void onFileDataChanged() override;
    void setPendingSelection(const FrameRange* range, bool showWholeFile) override;
    void goToStart() override;
    void showInsertedRange(FrameRange range) override;

    // ---- copy and paste (FileSessionImplementationCopy.cpp) ----
    /// The selection (or with `all` the whole document) becomes the copy; nothing when the range
    /// is empty. Logs "Copy from file: %s". With a GUI application the copy also goes to the
    /// system clipboard.
    void startCopyCommand(FileSessionViewData& viewData, bool all, int mask);
    void resetCopyCommand() { copyCommand.reset(); }
    FileManagerCommands::AudioFileCopyCommand* getCopyCommand() const { return copyCommand.get(); }
    bool hasCopiedData() const { return copyCommand && !copyCommand->getRange().isEmpty(); }
    /// The pending copy over the selection, or at the cursor when nothing is selected; false
    /// without a copy.
    bool paste(FileSessionViewData& viewData);
    /// The other document's copy becomes this document's copy (through a file of this store) and
    /// is pasted. A document with data must have the other's rate and channel count (else
    /// message 58 and false); an empty one takes the other's format.
    bool pasteFromSession(FileSessionViewData& viewData, FileSessionImplementation& other);
    /// The system clipboard's audio (checked; see ClipboardManager) becomes this document's copy,
    /// with the sliders and markers of its comment, and is pasted. Same format rules as
    /// pasteFromSession; false when there is none or it is refused.
    bool pasteClipboardAudio(FileSessionViewData& viewData);
    /// The clipboard file as the copy: its comment's sliders and markers go with it.
    bool pasteClipboardData(FileSessionViewData& viewData, ClipboardManager& clipboard);
    /// Stops playback and, when the set holds any kind, executes a PasteOverlayItemsCommand.
    void pasteOverlayItems(FileSessionViewData& viewData, const OverlayItemSet& set);

    // ---- session record (FileSessionImplementationRecord.cpp) ----
    void writeSessionRecord();
    /// Rebuilds the document from the session record `recordId` (see the .cpp); false leaves a
    /// new empty document.
    bool restoreSession(FileSessionViewData& viewData, int64_t recordId, WaveViewLoadListener* progress);
    /// The same from a record file a crashed run left (`record` as read from `recordPath`); the
    /// file is removed once the document has taken over the record's files.
    bool restoreSession(FileSessionViewData& viewData, const SessionRecord& record, const std::string& recordPath,
                        WaveViewLoadListener* progress);
    int64_t getSessionRecordId() const { return sessionRecordId; }
    /// Whether a crash would leave this document restorable: every write of its record (state and
    /// files) has reached the database so far, or, since the database refused one, its record
    /// file. False without records (no application instance).
    bool isCrashRestorable() const;
    /// The record file this document keeps in place of its database row; empty while it has none.
    std::string getSessionRecordFilePath() const;
    /// Whether Save must ask for a target: a restored document whose recorded path is not the file
    /// its audio came from is never written over that path. Cleared by an open and a save.
    bool needsSaveAs() const { return saveAsRequired; }

    // ---- saving, exporting and rendering (FileSessionImplementationSave.cpp) ----
    // Each stops the engine first; `progress` may be null. Only saveFile changes the document.
    /// Writes the document to `path` (format by suffix) with the sliders embedded; nothing is
    /// written when it is unchanged and `path` is its own file. Afterwards the document is saved,
    /// not a project, named by `path`; with adoptCacheEntry the cache entry follows the new file.
    /// False (document unchanged, still modified) when the file store could not write it.
    bool saveFile(FileSessionViewData& viewData, const std::string& path, WaveViewLoadListener* progress,
                  bool adoptCacheEntry);
    /// The document's audio into another file (`exportOptions` may be null: defaults); a save
    /// (saveFile) when `path` is the document's own file.
    bool exportAudio(FileSessionViewData& viewData, const std::string& path, WaveViewLoadListener* progress,
                     const Options::AudioExportOptions* exportOptions);
    /// `frames` frames of `reader` into `path` by its suffix (any case): wav, ogg, opus, flac, mp3,
    /// m4a; false for any other suffix. `metadata` (may be null) is the file's comment.
    bool writeAudioFile(FileManagerReader& reader, const std::string& path, int64_t frames,
                        WaveViewLoadListener* progress, const Options::AudioExportOptions* exportOptions,
                        const std::string* metadata);
    /// The mix of the played tracks over `range` (frames, clamped to the document) into `buffer`
    /// (interleaved floats); `channels` and `rate` (Hz) receive its format. Answers the frames,
    /// 0 when there is nothing or the progress was cancelled (buffer then untouched).
    int renderHeardAudio(FrameRange range, std::vector<float>& buffer, int& channels, int& rate,
                         WaveViewLoadListener* progress);
    /// The rendered mix of the whole document, played at the playback speed (pitch kept when
    /// time-stretch playback is on, else like tape), into `path`; false for the document's own file.
    bool exportRenderedAudio(const std::string& path, WaveViewLoadListener* progress,
                             const Options::AudioExportOptions* exportOptions);
    /// The Vorbis/Opus quality (0..1) for a bitrate in kbit/s: 96 gives 0.3, 320 gives 0.9.
    static double lossyQuality(int bitrateKbps);
    /// Whether `path` is the primary track's own file (canonical paths).
    bool isOwnFile(const std::string& path) const;

    // ---- projects (FileSessionImplementationProject.cpp) ----
    /// Writes the document as a project folder (project.xml and media files) and makes it that
    /// project; false, with the document unchanged and still modified, when something could not
    /// be written.
    bool saveProject(const std::string& folder, WaveViewLoadListener* progress);
    /// Opens the project folder into this document; false leaves a new empty document.
    bool openProject(FileSessionViewData& viewData, const std::string& folder, WaveViewLoadListener* progress);
    /// The media file the document was converted from, as the project remembers it.
    const SourceInfo& getSourceInfo() const { return sourceInfo; }

    // ---- note sliders (FileSessionImplementationSliders.cpp) ----
    // A slider edit is one undoable SliderCommand: the snapshot before it is taken
    // (beginSliderEdit), the sliders change, and commitSliderEdit records the command with the
    // snapshot after; like an audio edit it leaves the document modified and writes its session
    // record. Each kind operation below does all three, and nothing (no command) when it has
    // nothing to change.
    /// The sliders' snapshot before an interactive change.
    void beginSliderEdit();
    /// Settles the sliders and records the change since beginSliderEdit as a command of `kind`.
    void commitSliderEdit(int kind);
    /// After a slider command ran (perform or undo): modified, session record written, redrawn.
    void onSlidersChangedByCommand();
    /// A pointer edit of the frequency filter bands is one undoable FrequencyFilterCommand the same
    /// way: the bands before it, then the change since then (none when nothing changed).
    void beginFilterEdit();
    void commitFilterEdit();
    /// The free rulers of `rulers` (this document's, or the ones all files share) were changed
    /// from `before`: the change becomes one undoable RulerCommand in this document's history
    /// (none when no ruler's value changed).
    void commitRulerEdit(RulerData& rulers, const std::vector<RulerData::Entry>& before);
    /// After a ruler command ran (perform or undo): as after a slider command, and the panes draw
    /// the rulers again.
    void onRulersChangedByCommand();
    void deleteSlider(Slider* slider);
    void deleteSelectedSliders();
    void setSliderFrequency(Slider* slider, float hz);
    void spaceSelectedSlidersEvenly();
    /// `repaint` (may be empty) is called for each step of the 2-second animation.
    void sortSelectedSlidersByPitch(const std::function<void()>& repaint);
    void swapUndertoneWithFundamental(Slider* slider);
    void setSlidersFromFrequencies(const std::vector<float>& frequencies);
    /// With a non-empty selection: an InsertSliderAtSelectionCommand at the selection's median
    /// pitch (0, the slider's default, without pitch). False when nothing was inserted.
    bool insertSliderAtSelection(FileSessionViewData& viewData);
    /// `hz`, or for 0 the pitch of the selection or at the cursor (200 Hz without pitch), placed
    /// by the frequency filters on the view's first converter.
    double getSelectionFundamental(FileSessionViewData& viewData, double hz);
    /// toggle: the other mode; else screen mode for a true value, timeline mode for a false one.
    void toggleShowSliders(FileSessionViewData& viewData, bool toggle, bool value);
    /// Reads a layout file (SliderLayoutFile); throws std::runtime_error ("Unrecognized file
    /// type", a limit message) or the XML layer's exceptions, leaving everything as it was.
    void loadSliderLayout(FileSessionViewData& viewData, const std::string& path);
    /// Throws the XML layer's exceptions when the file cannot be written.
    void saveSliderLayout(FileSessionViewData& viewData, const std::string& path);
    /// The MIDI file's notes become the sliders (timeline mode); the document is lengthened with
    /// silence to the last note's end and that whole length selected. False, with `error` set
    /// when given, for an unreadable file or one whose notes end beyond the frames the document's
    /// store can hold (nothing changed then).
    bool importMidiFile(FileSessionViewData& viewData, const std::string& path, std::string* error);
    /// The sliders as a MIDI file with the options' export settings; false when not written.
    bool exportMidiFile(const std::string& path);
    /// The most frames the primary track's recording file can hold in its format.
    int64_t frameLimit() const;

    // ---- members the handle and the tests read ----
    AppEngine* getEngine() const { return engine; }
    Options::SkarnelOptions& getOptions() const { return *options; }
    FileManager* getPrimaryTrack() const { return primaryTrack.get(); }
    FileManager* getReferenceTrack() const { return referenceTrack.get(); }
    RecordingDestCache& getPrimaryCache() { return primaryCache; }
    RecordingDestCache* getReferenceCache() const { return referenceCache.get(); }
    MixedPlaybackDataSource* getMixedSource() const { return mixedSource.get(); }
    WaveViewData& getPrimaryWaveData() { return primaryWaveData; }
    WaveViewData* getReferenceWaveData() const { return referenceWaveData.get(); }
    PitchCache& getPitchCache() { return pitchCache; }
    SliderData& getSliderData() { return sliderData; }
    /// The document's markers as the audio edits keep them in step.
    FileMarkerData& getMarkers() { return markers; }
    SliderSnapshot& getSliderSnapshot() { return sliderSnapshot; }
    CommandHistory& getCommandHistory() { return commandHistory; }
    MediaCacheEntry& getMediaCacheEntry() { return mediaCacheEntry; }
    int getActiveTracksValue() const { return activeTracks; }
    int getVisibleTracksValue() const { return visibleTracks; }
    int64_t getOpenSequence() const { return openSequence; }
    bool isPlaybackPrepared() const { return playbackPrepared; }
    bool isProjectDocument() const { return isProject; }
    const std::string& getProjectPath() const { return projectPath; }
    bool areViewsInitialized() const { return viewsInitialized; }
    FrameNumberFormatter& getTimeFormatter() { return timeFormatter; }
    /// The value of the process-wide open sequence and modification counters.
    static int64_t openSequenceCounter();
    static int64_t modificationCounter();

private:
    /// The track's lanes (1 or 2) wanted for its channels and the channel display option.
    int wantedLanes(FileManager* track) const;
    /// Sets the channel type of a track for a mask of its two channels; answers whether the track
    /// changed, and whether the primary track's playback file changed.
    bool applyTrackChannelMask(int track, int mask, bool& playbackChanged);
    /// Stops the engine, exchanges the analysis source and lets the engine carry on.
    void rebuildAfterPlayedTracksChanged();
    /// The offset of a role without detection (0 when absent).
    int storedOffset(int role);
    /// The new end frame of the document (largest start + end) given to the primary track.
    void updateDocumentEnd();
    /// Registers `pair` as a file of the track with base `numberBase` in the session record.
    void recordFileOpened(FilePair& pair, int32_t numberBase);
    /// Removes `pair` (a file of the track with base `numberBase`) from the session record.
    void recordFileClosed(FilePair& pair, int32_t numberBase);
    /// Whether the run keeps restore records (the engine has an application instance).
    bool keepsSessionRecords() const;
    /// The database did not take a write of this document's record: from now on the record is
    /// kept as a file in the primary track's folder. The database row, when there is one, is
    /// dropped if the database lets it (the restore passes over a stale one).
    void switchToRecordFile();
    /// Rewrites the record file from the last recorded state (no-op without one).
    void writeRecordFile();
    /// The recorded path changed (open, save, name): to the database row or the record file.
    void updateRecordedPath(const std::string& path, bool modified);
    /// The common part of both restores: `record` null when it could not be read; `label` names
    /// the record in log lines; `takeOver` removes the crashed record once its files are this
    /// document's.
    bool restoreFromRecord(FileSessionViewData& viewData, const SessionRecord* record, const std::string& label,
                           const std::function<void()>& takeOver, WaveViewLoadListener* progress);
    /// The engine's sliders become the document's, with the options' slider count.
    void copyEngineSliders();
    std::string recordingTempFolder() const;
    /// An empty document's files go into the recording temp folder chosen now, not the one set
    /// when the document was made: its store moves to a new folder there (with the record file,
    /// when the document keeps one). Nothing for a document that holds audio.
    void followRecordingTempFolder();
    /// The program's own temporary and cache folders: only a file inside one of them is removed
    /// as a temporary file of a restored document.
    std::vector<std::string> ownTemporaryFolders();
    /// The hook of the record command: the summaries follow the frames removed or put back, and
    /// the document is updated.
    void onCommandChangedFrames(FrameRange changed, bool inserted);
    /// An empty document takes (rate, channels, bit depth type) and opens its recording file;
    /// a document with data must have that rate and channel count (else message 58). False when
    /// the paste cannot go on.
    bool preparePasteFormat(FileSessionViewData& viewData, const RecordingFormat& format);
    /// A file store made through the installed recording-destination creator.
    static std::unique_ptr<FileManager> makeTrack(Options::SkarnelOptions* options, DeviceOptionsManager* device,
                                                  CommandHistory* history);

    /// Forwards the reference track's file-pair events with the reference numbering.
    class ReferencePairs : public FilePairListener
    {
    public:
        explicit ReferencePairs(FileSessionImplementation& owner) : owner(owner) {}
        void fileOpened(FilePair& pair) override;
        void fileClosed(FilePair& pair) override;

    private:
        FileSessionImplementation& owner;
    };

    // ---- members, in declaration order ----
    QBasicMutex offsetMutex;
    std::map<int, int> trackOffsets;
    bool offsetsUnplaced = false;
    std::map<int, int> trackOffsetsCache;
    AppEngine* engine;
    Options::SkarnelOptions* options;
    DeviceOptionsManager* deviceOptions;
    CommandHistory commandHistory;
    std::unique_ptr<FileManager> primaryTrack;
    std::unique_ptr<FileManager> referenceTrack;
    std::string primarySourcePath;
    std::string referenceSourcePath;
    std::string projectPath;
    RecordingDestCache primaryCache;
    std::unique_ptr<FileManagerCommands::AudioFileCopyCommand> copyCommand; // before the track goes
    std::unique_ptr<MixedPlaybackDataSource> mixedSource;
    std::unique_ptr<RecordingDestCache> referenceCache;
    std::string fileName;
    WaveViewData primaryWaveData;
    std::unique_ptr<WaveViewData> referenceWaveData;
    int activeTracks = 1;
    int visibleTracks = ~0;
    PitchCache pitchCache;
    MediaCacheEntry mediaCacheEntry;
    SliderData sliderData;
    SliderSnapshot sliderSnapshot; ///< the sliders before a slider edit (the slider commands')
    FrequencyFilterData filterSnapshot{true}; ///< the bands before a filter edit
    FileMarkerData markers;
    int64_t openSequence = 0;
    int64_t sessionRecordId = 0;
    bool sessionRecordFailed = false; ///< a write of the session record or a file row failed
    std::unique_ptr<SessionRecordFile> sessionRecordFile; ///< the record when the database refused it
    int64_t supersededRecordId = 0;   ///< the database row the record file replaced (0 none)
    /// What the record holds, kept for the record file: the files by number, the last state
    /// written, the path and flags of the last path update.
    SessionRecord recordedState;
    std::map<int32_t, MarkerDB::SessionFile> recordedFiles;
    FrameNumberFormatter timeFormatter;
    std::vector<FileSession*> views; // not owned
    FileSession* currentView = nullptr;
    bool dataModified = false;
    bool restoreSelection = false;
    bool refitVisibleRange = false;
    FrameRange pendingSelection;
    int modificationScopeDepth = 0;
    bool viewsInitialized = false;
    bool playbackPrepared = false;
    bool saved = true;
    bool saveAsRequired = false;
    bool isProject = false;
    SourceInfo sourceInfo;
    bool suppressModified = false;
    int recordTakeCounter = 0;
    int generatedSoundCounter = 0;
    int videoTakeCounter = 0;
    int sampleRate = 0;
    double secondsPerFrame = 1.0;
    ReferencePairs referencePairs{*this};
};
