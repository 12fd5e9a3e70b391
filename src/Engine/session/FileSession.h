#pragma once
// FileSession: the handle through which the other subsystems reach one open document in one
// document window. It holds a shared reference to the document's FileSessionImplementation (the
// audio, history, sliders and analysis) and owns the window's FileSessionViewData (selection,
// visible ranges, frequency converters, spectrogram model, layout rectangle, listener lists).
// A second window on the same document is a second handle built from the first; the
// implementation dies with the last handle that refers to it.
//
// The engine creates and destroys handles and keeps them in its session list and in a map from
// session id to handle. Most operations forward in one line to the implementation (passing this
// window's view data) or return a member of the view data.
//
// Threads: main thread only. The render thread reads view data through the panes only while the
// main thread is blocked in the frame synchronisation. The shared reference is counted atomically.

#include "Engine/analysis/FreqViewModelSpectrogram.h"
#include "Engine/session/DrawTableSource.h"
#include "Engine/session/FileSessionHandle.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/session/ViewRange.h"

#include "core/FrameRange.h"

#include <QRect>
#include <QString>

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class AppEngine;
class OverlayItemSet;
class CommandHistory;
class DataManager;
class FileSessionImplementation;
struct SessionRecord;
class FileManager;
class FileSessionViewData;
class FilterControlLayout;
class FreqViewModelInput;
class FreqViewModelSpectrogram;
class FrequencyAnalyzer;
class LinLogConverter;
class PitchCache;
class PlaybackDataSource;

class Slider;
class SliderData;
class ToneDispatcher;
class WaveViewData;
class WaveViewModel;
class StatusbarInfo;
struct TrackData;
class Animation;
class FrameNumberFormatter;
namespace FileManagerCommands {
class AudioFileCopyCommand;
}
class SessionTimeListener;
class TimeSelectionModel;
class UICursorListener;
class UICursorListener2;
class WaveViewLoadListener;
class WaveViewModelOutput;

// Saving and exporting.
namespace Options {
class AudioExportOptions;
class SkarnelOptions;
class ToneGeneratorOptions;
class VideoExportOptions;
}

class FileSession : public FileSessionHandle, public DrawTableSource
{
public:
    /// `engine` must have its implementation. Without a model: a new document; with a model: a
    /// second window on the model's document, starting with the model's selection (or visible
    /// frames) and cursor.
    FileSession(AppEngine* engine, FileSession* model);
    /// Unregisters from the implementation (the other views are renumbered), deletes the view
    /// data and releases the shared reference.
    ~FileSession() override;

    FileSession(const FileSession&) = delete;
    FileSession& operator=(const FileSession&) = delete;

    // ---- FileSessionHandle ----
    int getSessionId() const override;
    QString getTitle() override;
    QString getFileText() override;
    QRect* getUICursorState() override;
    MainView* getMainView() override;
    bool getUICursorFlag() override;
    bool setUICursorState(const QRect& rect, bool flag, bool flag2, int value) override;
    FileSession* activate() override;
    // ---- DrawTableSource ----
    const FrequencyRowMap* getDrawTable(int extent) override;

    // ---- the handle itself ----
    FileSessionImplementation* getImplementation() const { return implementation.get(); }
    FileSessionViewData& getViewData() const { return *viewData; }
    AppEngine* getAppEngine() const { return engine; }
    int getViewCount() const;
    const std::vector<FileSession*>& getViews() const;
    void renumberViews();
    void setMainView(MainView* view);
    void redrawViews();
    int getUICursorValue() const;
    /// The two cursor-listener lists (each listener once, in registration order; removal takes
    /// the first equal entry). The listener bases call these from their constructor/destructor.
    void registerUICursorListener(UICursorListener* listener);
    void unregisterUICursorListener(UICursorListener* listener);
    void addUICursorListener(UICursorListener2* listener);
    void removeUICursorListener(UICursorListener2* listener);
    const std::vector<UICursorListener*>& getUICursorListeners() const;
    const std::vector<UICursorListener2*>& getUICursorListeners2() const;
    /// onUICursorMoved of every listener but the sender, in list order.
    void broadcastUICursor(UICursorListener* sender, int flags, int value, double time, double frequency);
    void markDeactivated();
    bool isDeactivated() const;
    /// The engine made this session current: tells the main view.
    void notifyMainView(int value);
    /// The window's view number (0 alone; 1, 2, ... with several windows).
    int getViewNumber() const;

    // ---- window models ----
    TimeSelectionModel& getTimeSelection();

    // ---- a pane's selection and cursor on this document (FileSessionTimeGestures.cpp) ----
    // A pane acts on the document it shows: the change goes into the session's time model, the
    // time listener (the engine: play range, seek, its listeners) hears of it, and the session's
    // views hear of it through the session's own view update pass, right away unless the
    // listener's tick runs the passes.
    /// Selects [first, end), ordered, widened to 100 frames and clamped to the file as
    /// AppEngine::setSelection does (nothing when nothing is left); followMode and offset as
    /// TimeSelectionModel::setSelection.
    void selectFrames(int first, int end, int followMode = 0, int offset = 0);
    /// Selects `range` as given (the whole file, the visible frames, none).
    void selectRange(FrameRange range);
    /// The frequency views' visible frames, each end limited to the file's length.
    FrameRange visibleFramesInFile() const;
    /// Puts the play cursor at `frame` (tag as TimeSelectionModel::setCursor); clearSelection
    /// empties the selection; with seek a running playback goes on from the frame.
    void placeCursor(int frame, bool clearSelection, bool seek, bool tag);
    /// A pane's selection or cursor gesture ended.
    void finishTimeGesture();
    ViewRange& getWaveViewRange();
    TimeRulerEventManager* getTimeRulerEventManager();
    WaveViewModelOutput* getChannelOutput(int channel);
    FrequencyAnalyzer& getFrequencyAnalyzer();
    SliderData& getSliderData();
    /// The tone generator's selected path node (or its default node) takes as resonances the
    /// two strongest peaks of the Gaussian-smoothed spectrum at the cursor, lowest first, as its
    /// first two filters (the others stay). False, changing nothing, without a spectrum or a peak.
    bool matchSmoothedSpectrum(Options::ToneGeneratorOptions& options);
    void applyFrequencyRange(const LinLogConverter& converter);
    /// The frequency-axis converter of frequency pane 0 or 1 of this window.
    LinLogConverter& getLinLogConverter(int index);
    /// Where the frequency-filter controls lie in frequency pane 0 (primary) or 1 (secondary) of
    /// this window; the document view lays them out, the panes draw and hit-test from them.
    FilterControlLayout& getFreqViewRangeInfo(int index);

    // ---- document ----
    std::string getFilePath() const;
    void setFileName(const std::string& name);
    /// The window's title: getFilePathText, then ":n" while the view number n is not 0, then " *"
    /// while the document is modified; nothing is added to an empty text.
    QString getWindowText() const;
    bool isModified() const;
    bool hasVideo() const;
    bool hasExportableVideo() const;
    /// 1, or 2 while the document has a reference track.
    int getNumTracks() const;
    void newFile();
    bool openFile(const std::string& path, WaveViewLoadListener* progress, const std::string& displayName);
    bool restoreSession(int64_t recordId, WaveViewLoadListener* progress);
    /// From a record file a crashed run left (read from `recordPath`, removed once taken over).
    bool restoreSession(const SessionRecord& record, const std::string& recordPath, WaveViewLoadListener* progress);

    // ---- tracks (placement) ----
    std::vector<DataManager*> getTrackList() const;
    int getTrackOffset(int role);
    QString getTrackOffsetText(int role);
    int getTracksEnd() const;
    bool moveTracks(int mask, int frames);
    bool setTrackOffsets(const std::map<int, int>& wanted);
    bool resetTrackOffsets();
    void saveTrackOffsets(FrameRange range);
    void restoreTrackOffsets(FrameRange range);
    DataManager* getReferenceTrackData() const;
    const std::string& getPrimarySourcePath() const;
    bool updateChannelLayout();

    // ---- recording and audio edits (FileSessionRecording.cpp) ----
    /// The primary track's file store.
    FileManager* getFileManager() const;
    FreqViewModelInput& getFreqViewModelInput();
    FreqViewModelSpectrogram& getSpectrogramModel();
    /// The document's rate (Hz); 0 while it has none.
    int getSamplingRate() const;
    /// Opens the recording temporary file for a take; false after "Cannot create temp file for
    /// recording." when it cannot be made.
    bool startRecordingFile();
    /// One float a frame of a take, ending at endFrame (FileSessionImplementation::onRecordedFrames).
    void appendRecordedFrames(const float* samples, int count, int endFrame);
    void setRecordedDuration(int frame);
    /// The take that began at takeStartFrame ended (`name` is not used).
    void finishRecording(int takeStartFrame, const char* name);
    void deleteSelection();
    void discardRedoCommands();
    void updateSamplingRate();
    void setModified();
    /// One step of the range animation while it runs, else the view update pass (live or not).
    bool updateViews(bool live);
    /// The document has no file of its own yet (a new recording).
    bool isRecordingDocument() const;
    /// The database id of the document's file; -1 while it has none.
    int64_t getFileId() const;
    /// Called on a new document and on every layout pass of its view: keeps the selection and the
    /// cursor as they are. The numbers are accepted for the callers' sake and not used: the pane
    /// geometry comes from the document view's layout (setViewGeometry), whose first pass decides
    /// the initial visible span.
    void setCursorAndSelection(int flag, int width, int height, int flag2, int value, int height2);
    /// Sets the primary track's channel type; true when it changed.
    bool setNumChannels(int channelType);
    /// The audio changed as a whole: read cache, wave summary and views are rebuilt.
    void onFileDataChanged();

    // ---- editing from the document's commands (FileSessionEdits.cpp) ----
    // Each edit stops playback with a fade and becomes one undoable command of the history; edits
    // of the selection do nothing while it is empty, those of "selection or all" take the whole
    // document then.
    CommandHistory& getCommandHistory();
    void undo();
    void redo();
    /// Removes every frame (nothing for an empty document).
    void deleteAll();
    void cropToSelection();
    void cutSelection();
    void replaceSelectionWithSilence();
    /// Selection or all.
    void reverse();
    /// fadeKind 1 fades in, 0 fades out; selection or all.
    void fadeInOut(int fadeKind);
    /// Gain to `levelDb` from the peak of selection or all (each channel on its own with perChannel).
    void normalize(bool perChannel, double levelDb);
    /// `seconds` of silence at the cursor (at the end when the cursor lies beyond it).
    void insertSilence(double seconds);
    /// The tone generator's sound (its duration) at the end of the file as one undoable edit,
    /// selected afterwards; the engine is stopped first.
    void insertGeneratedSound();
    /// Stops playback, selects the newest take still in the history, puts the cursor at its start
    /// and plays it; nothing when the history holds no take.
    void playLastTake();

    // ---- copy and paste (FileSessionRecording.cpp; see FileSessionImplementationCopy.cpp) ----
    /// Copies the selection (with `whole` the whole document when nothing is selected) into the
    /// document's copy command, which replaces the previous one; `value` is accepted for the
    /// engine's sake, `mask` goes with the copy.
    void copySelection(bool whole, int value, int mask);
    void resetCopyCommand();
    bool hasCopiedData() const;
    /// Cuts the selection (an undoable cut) after it was copied.
    void cutCopySelection();
    /// The document's own copy over the selection, else at the cursor; false without a copy.
    bool paste();
    /// The other session's copy into this one (`mask` is kept with it).
    bool pasteFromSession(FileSession& other, int mask);
    bool pasteClipboardAudio();
    /// Stops playback and, when the set holds anything, pastes it as one undoable command.
    void pasteOverlayItems(const OverlayItemSet& set);

    // ---- note sliders (FileSessionSliders.cpp; see FileSessionImplementationSliders.cpp) ----
    // Every slider edit is one undoable command with its undo text; see SliderCommand.
    /// At the start of an interactive slider drag: the snapshot of the sliders before it.
    void getSliderForEdit();
    /// At its end: the change since getSliderForEdit becomes a command of `kind`.
    void commitSliderEdit(int kind);
    /// The same around a pointer edit of the frequency filter bands (no command when nothing
    /// changed); see FrequencyFilterCommand.
    void getFilterForEdit();
    void commitFilterEdit();
    /// With a non-empty selection: a slider over it at its median pitch; false otherwise.
    bool insertSliderAtSelection();
    void deleteSlider(Slider* slider);
    void deleteSelectedSliders();
    void setSliderFrequency(Slider* slider, float hz);
    void spaceSelectedSlidersEvenly();
    void sortSelectedSlidersByPitch();
    /// The given slider's, or with null every selected slider's, series turned around.
    void swapUndertoneWithFundamental(Slider* slider);
    void setSlidersFromFrequencies(const std::vector<float>& frequencies);
    /// The frequency (Hz) near which a new frequency filter fits: from `hz` when above 0, else
    /// from the selection's pitch (200 Hz without one) or, with no selection, from the pitch at
    /// the cursor (200 Hz without one); then placed by the frequency filters as a new band would be.
    double getSelectionFundamental(double hz);
    void toggleShowSliders(bool toggle, bool value);
    /// Throws std::runtime_error ("Unrecognized file type", ...) or the XML layer's exceptions.
    bool loadSliderLayout(const std::string& path);
    /// Throws the XML layer's exceptions when the file cannot be written.
    void saveSliderLayout(const std::string& path);
    /// False (with `error` set when given) when the file was refused; nothing changed then.
    bool importMidiFile(const std::string& path, std::string* error = nullptr);
    bool exportMidiFile(const std::string& path);

    // ---- the operations the engine applies to every session ----
    void closeFile();
    void setPlaySelectedFrequencies(bool on);
    void stopAllThreads();
    void saveCacheFiles();
    /// Reconfigures the window's analysis from the options and runs an update pass, so that the
    /// threads it stopped get the new analysis at once.
    void initializeAnalyzer();
    void commitScaleChange(const LinLogConverter& scale);
    void commitSliderChange(const SliderData& sliders);
    void commitChangesAndUpdateViews();

    // ---- saving, exporting and rendering (FileSessionSaving.cpp; see FileSessionImplementationSave.cpp) ----
    /// Saves the document to `path` (UTF-8; the format by its suffix); with adoptCacheEntry the
    /// document's cache entry follows the new file. False when nothing could be written; the
    /// document then stays modified.
    bool renderToFile(const std::string& path, WaveViewLoadListener* progress, bool adoptCacheEntry);
    /// The audio into `path` in the format of its suffix (`options` may be null: defaults); a
    /// save when `path` is the document's own file. `flag` is accepted for the callers' sake.
    bool exportAudio(const std::string& path, WaveViewLoadListener* progress, bool flag,
                     const Options::AudioExportOptions* options);
    /// What is heard (the mix of the played tracks) into `path`; false for the document's own file.
    bool exportRenderedAudio(const std::string& path, WaveViewLoadListener* progress,
                             const Options::AudioExportOptions* options);
    bool exportHeardAudio(const std::string& path, WaveViewLoadListener* progress,
                          const Options::AudioExportOptions* options)
    {
        return exportRenderedAudio(path, progress, options);
    }
    /// There is no video export: always false.
    bool exportVideo(const std::string& path, int width, int height, WaveViewLoadListener* progress,
                     const Options::VideoExportOptions* options, double seconds);
    /// What is heard over `range` into a 32-bit float WAV file at `path`; `frames` and
    /// `sampleRate` (Hz) receive what was written. False when nothing was rendered, the render
    /// was cancelled or the file could not be written.
    bool renderWhatYouHearWav(FrameRange range, const std::string& path, int& frames, int& sampleRate,
                              WaveViewLoadListener* progress);
    void setSaved();
    /// Modified: neither saved nor suppressed.
    bool hasUnsavedChanges() const;
    /// Save must ask for the target: the document's path is not a file it came from (a restored
    /// document whose recorded path was changed).
    bool needsSaveAs() const;
    /// The document's file name when set (a new recording's name), else the file name of its path.
    std::string getSourceFilePath() const;
    bool isProject() const;

    // ---- projects (FileSessionProjects.cpp) ----
    /// Writes the document as a project folder at `path` (a trailing slash is dropped); `flag`
    /// (copy the source media) is accepted for the callers' sake.
    bool saveProject(const std::string& path, WaveViewLoadListener* progress, bool flag);
    /// Opens the project folder at `path` (a trailing slash is dropped).
    bool openProject(const std::string& path, WaveViewLoadListener* progress);
    /// Whether `path` is a project folder: it holds "project.xml". False for an empty path.
    static bool isProjectPath(const std::string& path);

    // ---- models and analysis state (FileSessionQueries.cpp); owned by the view data or the
    // document, never by the caller ----
    WaveViewModel& getWaveViewModel();
    /// The main wave output (lane 0 of the primary track).
    WaveViewModelOutput& getWaveViewModelOutput();
    FreqViewModelSpectrogram::ColumnCache& getSpectrogramColumnCache();
    StatusbarInfo& getHoverInfo();
    Animation& getPlaybackCursorModel();
    WaveViewData& getPrimaryWaveData();
    /// The mix of the heard tracks when one exists, else the primary track's read cache.
    PlaybackDataSource* getAnalysisSource();
    PitchCache& getPitchCache();
    /// Main thread: the document's analysis as this window shows it still has work in flight --
    /// the pitch is being computed or its last results are not merged yet, or the window's
    /// update pass, spectrogram or spectrum thread has work in flight (TimeRulerEventManager).
    bool hasAnalysisInFlight();
    /// The reference track's file store, or null.
    FileManager* getReferenceFileManager() const;
    /// The prepared copy (the clipboard content of this document), or null.
    FileManagerCommands::AudioFileCopyCommand* getCopyCommand() const;
    FrameNumberFormatter& getTimeFormatter();
    Options::SkarnelOptions& getOptions() const;
    ToneDispatcher& getToneDispatcher() const;
    /// Makes the document the tone dispatcher's current tone owner; true when its sliders hold
    /// selected tones.
    bool activateTones();
    /// The primary track's frames over the document's rate, seconds; 0 while it has no rate.
    double getDuration() const;
    int64_t getOpenSequence() const;

    // ---- tracks and channels (FileSessionQueries.cpp) ----
    // Track bits 1 primary, 2 reference; displayed channels are numbered from 0, the lanes of the
    // visible primary track first, then those of the visible reference track.
    /// A reference file store exists and holds frames.
    bool hasReferenceTrack() const;
    /// OR of the bits of the tracks in the track list: 1, or 3 while the reference holds frames.
    int getAvailableTracks() const;
    /// 1 without a reference wave summary; else the stored mask limited to the existing tracks
    /// (1 when that leaves nothing).
    int getVisibleTracks() const;
    int getNumVisibleTracks() const;
    /// Limits the mask to the existing tracks (nothing left: the primary); re-selects the heard
    /// tracks when they change with it.
    void setVisibleTracks(int mask);
    int getNumVisibleChannels() const;
    int getTrackOfChannel(int channel) const;
    int getChannelInTrack(int channel) const;
    /// Track 1 without a reference yields the primary track's descriptor.
    TrackData getTrackData(int track) const;
    QString getTrackName(int track) const;
    int getActiveChannels() const;
    void toggleChannel(int channel, bool solo);
    bool hasReferenceWaveData() const;
    WaveViewData* getReferenceWaveData() const;
    /// The heard-track mask.
    int getActiveTracks() const;
    void setActiveTracks(int mask);
    bool isTrackActive(int track) const;
    bool isTrackVisible(int track) const;
    int getTrackChannelMask(int track) const;
    void setActiveChannels(int mask);
    void setSampleRate(int rate);
    std::string nextVideoTakeName();

    // ---- time, selection, cursor (FileSessionQueries.cpp) ----
    void initializeViews();
    /// Prepares the playback files once after a change; answers the frame playback starts at.
    int prepareForPlayback();
    /// One step of the window's animation while it runs, else its update pass (every tick).
    bool getVisibleTimeRange(int live);
    void notifyPlaybackStopped();
    void stopUpdateThreads(int value);
    void setTimeFormatterMaximum(int frames);
    /// The selection, else 0 to the primary track's frame count.
    FrameRange getSelectionOrAll() const;
    /// Selects the sliders within the pixels and times (SliderData::selectInRange); answers
    /// whether the analysis source took the selection (it takes none in this design: false).
    bool setSelectionFromSliders(double timeFrom, double timeTo, int pixelFrom, int pixelTo);
    /// What the views select once the current modification is through (null: keep).
    void setPendingSelection(const FrameRange* range, int showWholeFile);
    /// Removes the selected frames (nothing without a selection). While takes restart after a
    /// time, the history keeps at most 5 commands from then on.
    void trimToSelection();

    // ---- saved and modified state, names (FileSessionQueries.cpp) ----
    void setSuppressModified(bool suppress);
    /// True while suppressed, else the saved flag.
    bool isSavedOrSuppressed() const;
    bool isViewsInitialized() const;
    /// The document must be saved as a project rather than as a sound file: it is one, or it has
    /// a reference track with frames, or its path's suffix is neither empty, "wav" nor "flac".
    bool hasProjectData() const;
    /// File name with suffix of getFilePath; the document's file name when that is empty.
    std::string getBaseName() const;
    /// The file name with suffix of getFilePath; the document's file name when that is empty.
    QString getFilePathText() const;
    /// The primary wave summary anew (progress may be null); on success the window's ranges are
    /// rebuilt in full.
    void rebuildWaveSummary(WaveViewLoadListener* progress);
    void saveCachedFiles();

    // ---- frequency axis ----
    /// A display flag in each of the two converters; the draw tables are rebuilt on demand.
    void setConverterFlags(bool flag0, bool flag1);

    // ---- notifications with nothing to do, and fixed answers ----
    /// The empty range: there is no fallback play range.
    FrameRange getFallbackPlayRange() const { return FrameRange(0, 0); }
    void setPlayRangeMode() {}
    void clearPlayRangeMode() {}
    void notifySpectrumTimeChanged() {}
    void notifyRulersChanged() {}
    void notifyPlaybackStarted() {}

private:
    /// The session's view update pass after a pane's change, repeated while it reports more work,
    /// unless the time listener's tick runs the passes.
    void updateViewsAfterTimeChange();
    /// The selection into the time model, the listeners told, the views updated.
    void applyTimeSelection(FrameRange range, int followMode, int offset);

    AppEngine* engine;
    SessionTimeListener* timeListener = nullptr; // the engine's; not owned
    std::shared_ptr<FileSessionImplementation> implementation;
    std::unique_ptr<FileSessionViewData> viewData;
};
