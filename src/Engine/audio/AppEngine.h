#pragma once
// AppEngine: the handle through which the whole program reaches the audio engine.
//
// The handle's only member is the owning pointer to the engine proper (AppEngineImplementation).
// Every operation reads that pointer and calls one operation of the implementation, of the
// engine's current state or of the current session; the handle adds no logic of its own. Unless an
// operation says it does nothing without an implementation, it requires one: use a handle only
// between the creation of its implementation and its destruction.
//
// The registered handle: the first handle constructed with registration asked for becomes the
// process-wide handle (getRegistered); destroying it clears the registration. The listener
// interfaces (AppEngineListener, RecordingStatusListener, DeviceChangeListener) add and remove
// themselves through it and do nothing while none is registered. The program's global handle is a
// static AppEngine built with (false, true) before main; the application later creates its
// implementation with AppEngineWithMarkerDB.
//
// Threads: main thread, except where an operation says otherwise (tick suspension, the view-update
// counter and the engine mutex are also used by the render thread; level-meter listeners are also
// called from the recorder's audio thread).

#include <cstdint>
#include <functional>

class SessionTimeListener;
class AppEngineImplementation;
class IPAChartData;
class OverlayItemSet;
class FileSessionManagerBase;
class MdiPaneManager;
struct RecordingFormat;
class AppEngineListener;
class AppEngineState;
class CustomUIListenerList;
class DeviceChangeListener;
class DeviceOptionsManager;
class FileMarker;
class FileMarkerListener;
class FileSession;
class FileSessionOperation;
class FileSessionQueryOperation;
class InputLevelListener;
class LinLogConverter;
class MainApp;
class MarkerDB;
class MediaFileCache;
class MidiOutDevice;
class PortMixerInputVolumeControl;
class Profile;
class QRecursiveMutex;
class RecordingStatusListener;
class RulerData;
class Slider;
class SliderData;
class ToneDispatcher;
class WavePlayerAdapter;
class WheelZoomAccumulator;

namespace Options {
class AudioExportOptions;
class ExportDataOptions;
class ImageExportOptions;
class ProjectArchiveExportOptions;
class SkarnelOptions;
class ToneGeneratorOptions;
class VideoExportOptions;
} // namespace Options

class AppEngine
{
public:
    // ---- construction (AppEngine.cpp) ----
    /// With createImplementation: creates the engine with its own MarkerDB and runs the
    /// post-construction initialisation (device enumeration, loaded settings, initialize). With
    /// registerAsGlobal: becomes the registered handle unless one is registered already.
    AppEngine(bool createImplementation, bool registerAsGlobal);
    /// Creates the engine with the given marker database (ownership passes to the engine; null:
    /// the engine makes its own) and initialises it only when `initialize`. Does not register.
    AppEngine(bool initialize, MarkerDB* markerDB);
    /// Clears the registration when this is the registered handle; with an implementation runs the
    /// first shutdown phase and deletes the engine (whose destructor runs the second phase quietly).
    ~AppEngine();

    AppEngine(const AppEngine&) = delete;
    AppEngine& operator=(const AppEngine&) = delete;

    /// The second constructor's work on an existing handle without an engine (the application
    /// builds the global handle's engine this way). Does nothing when the handle has an engine.
    void AppEngineWithMarkerDB(bool initialize, MarkerDB* markerDB);
    /// The destructor's engine teardown on a live handle: first shutdown phase, then the engine is
    /// deleted; the handle keeps its registration. Nothing happens without an engine.
    void deleteImplementation();

    /// The registered handle, or null.
    static AppEngine* getRegistered();
    /// The registered handle when it has its implementation (a running engine), or null.
    static AppEngine* getRunning();
    bool hasImplementation() const { return impl != nullptr; }
    AppEngineImplementation* getImplementation() const { return impl; }
    /// What a session tells of its panes' selection and cursor gestures: the implementation (null
    /// without one).
    SessionTimeListener* getSessionTimeListener() const;

    // ---- life cycle and application instance (AppEngine.cpp) ----
    /// First shutdown phase. No effect without an engine.
    void beginShutdown();
    /// Clears the shutdown-begun flag and the busy counter. No effect without an engine.
    void cancelShutdown();
    bool isShuttingDown() const;
    /// Second shutdown phase, verbose. No effect without an engine.
    void shutdown();
    void requestQuit();
    /// Whether the shared table of running instances lists at least one instance.
    static bool isAnyInstanceRunning();
    void initialize();
    void applyLoadedSettings();
    /// Adds the engine-owned settings records of one scope (0 to 5) to the profile.
    void addSettingsToProfile(Profile& profile, int scope);
    /// Reuses the instance record `id` of the marker database or opens a new one; returns the id kept.
    int64_t openAppInstance(int64_t id);
    void closeAppInstance();
    int64_t getAppInstanceId() const;
    /// A value kept beside the instance id; nothing in the engine reads it.
    void setProcessId(int64_t value);
    void setMainApp(MainApp* mainApp);
    MainApp* getMainApp() const;
    bool openFileMarkerDB(const char* path);
    /// UTF-8 path of the folder below which the media cache lives.
    void setMediaCacheFolder(const char* utf8Path);
    /// Removes the media cache folder with its files, then empties the cache-file table.
    void clearMediaCache();

    // ---- input volume and options sync (AppEngineOptionsSync.cpp) ----
    /// Recreates the input-volume control for the current input device. No such control exists
    /// on this system yet: logs at the Audio level and changes nothing.
    void reopenInputVolumeControl();
    /// Before settings are saved or shown: with a current session, copies the session's settings
    /// into the options root; then the options root takes the logger's level.
    void syncOptionsFromCurrentSession();

    // ---- owned objects (AppEngine.cpp); valid for the engine's lifetime ----
    Options::SkarnelOptions& getOptions();
    const Options::SkarnelOptions& getOptionsConst() const;
    DeviceOptionsManager& getDeviceOptionsManager();
    Options::ImageExportOptions& getImageExportOptions();
    Options::ExportDataOptions& getExportDataOptions();
    Options::AudioExportOptions& getAudioExportOptions();
    Options::VideoExportOptions& getVideoExportOptions();
    Options::ProjectArchiveExportOptions& getProjectArchiveExportOptions();
    /// The edited copy (the sound-generator player works on a second copy).
    Options::ToneGeneratorOptions& getToneGeneratorOptions();
    /// The vowel chart whose vowels the vowel-chart window shows (empty until the application
    /// loads the built-in chart).
    IPAChartData& getIPAChartData();
    /// The global slider data (used while no session is open).
    SliderData& getSliderData();
    RulerData& getGlobalRulerData();
    /// The session's rulers, or the global ones when the session is null or the options share
    /// rulers between windows (syncRulersAcrossWindows).
    RulerData& getRulerData(FileSession* session);
    /// The layout of the GPU window's document area into panes.
    MdiPaneManager& getPaneLayout();
    /// The frequency-scale converter shared by all sessions; the second getter is the same
    /// object, typed for profiles.
    LinLogConverter& getLinLogConverter();
    LinLogConverter& getFrequencyScaleSettings();
    WheelZoomAccumulator& getAmplitudeZoomAccumulator();
    WheelZoomAccumulator& getIntensityZoomAccumulator();
    MediaFileCache& getMediaCache();
    MarkerDB* getMarkerDB();
    ToneDispatcher& getToneDispatcher();
    /// Null when no MIDI out device is open.
    MidiOutDevice* getMidiOutDevice();
    /// The tone player adapter of the main player; null until the players exist.
    WavePlayerAdapter* getTonePlayer();
    /// Null until an input-volume control was created.
    PortMixerInputVolumeControl* getInputVolumeControl();
    CustomUIListenerList& getCustomUIListeners();
    /// Null before the first switch of state.
    AppEngineState* getCurrentState();
    /// Frequency in Hz under the mouse in a frequency view; 0 until set.
    float getCursorFrequency() const;
    void setCursorFrequency(float hz);

    // ---- sessions: the queries the engine's own operations need (AppEngine.cpp) ----
    FileSession* getCurrentFileSession();
    FileSession* getActiveFileSession();
    bool hasCurrentFileSession() const;
    int getFileSessionCount() const;
    /// Applies the operation to every session: the current one first, then the others in list
    /// order (currentFirst), or in list order.
    void applyToFileSessions(FileSessionOperation& operation, bool currentFirst);
    /// Asks the current session, then the others in list order, until one answers true.
    bool anyFileSessionMatches(FileSessionQueryOperation& query);
    /// A new session (owned by the engine) on `templ`'s document or, without one, on a new
    /// document. With activate: a new empty file, made current, named `fileName` when given.
    FileSession* createFileSession(bool activate, FileSession* templ, const char* fileName);
    /// Tells the listeners, deletes the session and makes the most recently used remaining one
    /// current (or tells the listeners that none is).
    void closeFileSession(FileSession* session);
    /// Makes the session current (see AppEngineImplementationSessions.cpp).
    void setCurrentFileSession(FileSession* session);
    /// Makes the session with that id current; false when none has it.
    bool activateFileSessionById(int id);
    /// The session with that id, or null.
    FileSession* findFileSessionById(int id);

    // ---- sessions, recording session, copy and paste (AppEngineSessions.cpp) ----
    /// The engine as the pane manager's view of the sessions.
    FileSessionManagerBase* getFileSessionManager();
    /// The copy record of overlay items.
    OverlayItemSet& getClipboardInfo();
    /// The same orders as applyToFileSessions, with a callable; an empty one throws
    /// std::bad_function_call.
    void applyToFileSessionsWith(const std::function<void(FileSession&)>& operation, bool currentFirst);
    /// Asks each session's document view to close, newest first; false at the first refusal.
    bool closeAllFileSessions(bool includingCurrent);
    bool activateFileSessionByFileId(int64_t fileId);
    void setFileSessionValue(int sessionId, int64_t key);
    FileSession* findFileSessionValue(int64_t key);
    /// A session that can take a recording of the device's format, or null.
    FileSession* findRecordingFileSession();
    /// As findRecordingFileSession, logging the choice, made current; a new document when none fits.
    FileSession* getRecordingFileSession();
    RecordingFormat* getRecordingFormat(bool fromRecordingSession);
    bool isCurrentFileEmptyRecording();
    bool setChannelDisplay(int channels);
    bool setChannelDisplayAndUpdate(int channels);
    void copySelection(bool a, int b, int mask);
    void copyOverlayItems(unsigned mask);
    bool canPaste();
    void paste(int64_t argument);
    void cutSelection(int64_t argument);
    /// A hook sessions, dialogs and the main window call after a session changed; no effect.
    void onFileSessionChanged(FileSession* session) { (void)session; }
    /// Asks for microphone access and enters the recording state.
    void startRecording();
    /// Ends a take that records into `session` as the stop command does, so that the document
    /// holds what was recorded up to now; false when no take records into it.
    bool endTakeInto(const FileSession* session);
    /// Whether a take records into `session` now (the recording state is current and takes its
    /// frames there); false for null.
    bool isRecordingInto(const FileSession* session);
    /// Stores on the recording state the input device to switch back to after the take (-1 none).
    void setInputDeviceToRestore(int index);
    /// Record through the sound-generator input (see AppEngineSessions.cpp).
    void recordCommand(bool flag);
    void changeInputDevice(int index);
    void reopenRecorder();
    /// Makes the recording format (input rate, channel format, bit depth) follow `source`,
    /// reopening a capture that runs in another format; nothing for null.
    void applyRecordingFormat(DeviceOptionsManager* source);
    /// With the level meter on, the state restarts the input meter; otherwise the listeners get
    /// the averaged level and the peak.
    void refreshLevelMeters();

    // ---- transport and state forwarding (AppEngine.cpp; stopAll in AppEngineImplementationStates.cpp) ----
    /// Stops playback (with the state's fade when fadeOut), recording and the tone generator
    /// player, returns to the waiting state.
    void stopAll(int64_t argument, bool fadeOut);
    /// Starts recording or playback when `state` is the recording or playback state.
    void switchToState(AppEngineState* state);
    void togglePlayback(int64_t argument);
    /// Stops everything (with fade) and plays the current session; with waitUntilEnd the call
    /// returns only when playback has ended (bounded).
    void startPlayback(bool waitUntilEnd);
    void onRecordCommand();
    bool handleRecordCommand(bool flag);
    void onStopCommand();
    void applyRecordingSettings();
    void startMonitoring();
    /// Lets the current state refresh the sessions; nothing before the engine has a state.
    void refreshState(int level);
    void onPlaybackSettingsChanged();
    void onPlayerStatusChanged(int status);
    void onStopRequest();
    bool followsCursor();
    bool isWaiting();
    bool canEditSelection();
    void moveCursorTo(int frame, int a, int seek, int last);
    /// Moves the current session's play cursor to `frame` (its time model, with cursorTag); when
    /// the state follows the cursor the frequency views keep it in view; the state seeks to it
    /// (seekFlag); with clearSelection the selection is emptied and the range listeners told
    /// (AppEngineCursor.cpp). Nothing without a current session.
    void setCursorFrame(int frame, bool clearSelection, bool seekFlag, bool cursorTag);
    /// The state's onSelectionFinished, then onEngineStateNotify of every AppEngineListener.
    void finishSelection(int64_t argument);

    // ---- listeners and notifications (AppEngineImplementationListeners.cpp) ----
    void addAppEngineListener(AppEngineListener* listener);
    void removeAppEngineListener(AppEngineListener* listener);
    void addRecordingStatusListener(RecordingStatusListener* listener);
    void removeRecordingStatusListener(RecordingStatusListener* listener);
    /// These two do nothing without an engine.
    void addDeviceChangeListener(DeviceChangeListener* listener);
    void removeDeviceChangeListener(DeviceChangeListener* listener);
    void addLevelMeterListener(InputLevelListener* listener);
    void removeLevelMeterListener(InputLevelListener* listener);
    bool hasLevelMeterListeners() const;
    void addFileMarkerListener(FileMarkerListener* listener);
    void removeFileMarkerListener(FileMarkerListener* listener);
    void notifySlidersChanged();
    void notifyEngineEvent();
    void notifySingleMarkerChange(FileMarker* marker);
    void notifyFileOpened(FileSession* session);
    void notifyFileSaved(FileSession* session);
    void notifyFileDataModified();
    /// InitializeAnalyzer on every session (current first), then onAnalysisSettingsCommitted
    /// (AppEngineUpdates.cpp).
    void reinitializeAnalyzers();

    // ---- updates, busy counter, ticks and lock (AppEngineUpdates.cpp) ----
    /// Pending level = max(pending, level) (levels 1 to 4); commits at once unless deferred,
    /// blocked or busy.
    void requestUpdate(int level, bool deferred);
    void commitRequestedUpdate();
    /// The level requested and not yet committed (0: none); kept while no session is open.
    int getPendingUpdateLevel() const;
    /// Unblocking with a pending level commits at once, even while busy.
    void setUpdatesBlocked(bool blocked);
    /// Invalidates the current session's wave-view range and requests level 1. Needs a session.
    void invalidateAnalysis();
    void commitScaleChange();
    /// The frequency scale takes the converter's settings (pixels included), every session's
    /// frequency panes follow it, update level 1 is requested and the output-zoom listeners hear
    /// of it (onOutputZoomSlot1) (AppEngineScales.cpp).
    void setFrequencyScale(const LinLogConverter& converter);
    /// One wheel step (120 a notch) zooming a copy of `converter` around `pixel`, accumulated over
    /// the gesture that `key` names; when the copy changed, setFrequencyScale with it. False when
    /// the step was refused.
    bool zoomFrequencyScale(const LinLogConverter& converter, double pixel, double key, double delta);
    /// One wheel step on the spectrum's level axis around the level `anchor` (dB), accumulated
    /// over the gesture at `pixel` and `extent` (WheelZoomAccumulator::step). normalized: the
    /// normalised spectrum range changes; otherwise the colour map's top and range. The output-zoom
    /// listeners hear of it and update level 1 is requested (AppEngineScales.cpp).
    void zoomIntensityScale(bool normalized, double anchor, double pixel, double delta, double extent);
    bool isBusy() const;
    void beginBusy();
    void endBusy();
    /// The render loop's tick (time stamp in nanoseconds on getElapsedNanoseconds' time base):
    /// the current state's prepareTick without the engine mutex, then its tick with the mutex
    /// taken here; unless ticks are suspended (then false at once). Main thread; the caller need
    /// not hold the mutex, and should not (the state's disk work would then hold it).
    bool tick(int64_t nanoseconds);
    /// Nanoseconds since the engine was constructed.
    int64_t getElapsedNanoseconds() const;
    /// Any thread.
    bool isTickSuspended() const;
    QRecursiveMutex& getEngineMutex();
    /// Any thread.
    int64_t getViewUpdateCounter() const;
    /// Any thread; atomic.
    void incrementViewUpdateCounter();
    /// Has no effect.
    void notifyLTASReady() {}
    /// Counts a blocking file operation (export, long file tools) while it runs. A device change
    /// that arrives meanwhile is put off (the deferred flag) until the count is back to 0.
    void beginFileOperation();
    void endFileOperation();
    int getRunningFileOperations() const;

    // ---- time-axis navigation of the current session ----
    // Every operation here acts on the current session and does nothing without one. Frames are
    // sample frames of the session's file; wheel deltas are eighths of a degree (120 a notch).

    // Selection (AppEngineSelection.cpp).
    /// The selection of a drag from frame a to frame b (see TimeAxisMath::selectionFor) in the
    /// time model and the playing state; followMode and offset let the frequency views' window
    /// follow a dragged edge (TimeSelectionModel::setSelection). With notify the range and engine
    /// listeners hear of it.
    void setSelection(int a, int b, bool notify, int followMode = 0, int offset = 0);
    /// The same on the session a pane shows, which a pane's drag names itself rather than have
    /// the engine look up its current session for every move.
    void setSelection(FileSession* session, int a, int b, bool notify, int followMode = 0, int offset = 0);
    /// The whole file / the visible frames (clamped to the file) become the selection, announced.
    void selectAll();
    void selectVisibleRange();
    /// Empties the selection; with notify the range and engine listeners hear of it.
    void clearSelection(bool notify);

    // Zooming the time axis (AppEngineTimeZoom.cpp).
    /// The frame the next zoomTimeIn or zoomTimeOut is anchored at (-1: none); used once.
    void setZoomAnchorFrame(int frame);
    int getZoomAnchorFrame() const;
    /// Zooms the visible span by factor around the anchor frame (100 frames .. file length).
    void zoomTimeBy(int anchorFrame, double factor);
    /// A wheel step over the time axis with the pointer at `seconds`: freeZoom scales the span by
    /// 1.1 per notch around that time; otherwise the hop of the frequency views changes around
    /// it, remembered over the gesture (`pixel` and the view width name it) so that wheel steps
    /// back and forth return exactly; zooming out stops once the view shows twice the file.
    void zoomTimeAxis(int wheelDelta, int pixel, bool freeZoom, double seconds);
    /// Halve / double the visible span around `anchor`; a negative anchor means the stored zoom
    /// anchor, else the cursor when it is in view, else the middle of the view.
    void zoomTimeIn(int anchor);
    void zoomTimeOut(int anchor);
    /// The whole file in view (the range freeze lifted).
    void zoomToWholeFile();
    /// The selection in view (the range frozen there); nothing without a selection.
    void zoomToSelection();

    // Scrolling and moving (AppEngineNavigation.cpp).
    /// Moves the visible range `columns` columns of the frequency views towards the start.
    void scrollTime(int columns);
    /// Scrolls by -wheelDelta / 120 tenths of the view; the state moves the cursor along.
    void scrollTimeByWheel(int wheelDelta);
    /// Page (9.5 tenths of the view) and step (one tenth) scrolling, animated; repeated while the
    /// animation runs it speeds up by 2.5 % a call, up to 25 times.
    void scrollForwardPage();
    void scrollForwardStep();
    void scrollBackPage();
    void scrollBackStep();
    /// Animates the visible range to (start, length) with the cursor going to `cursor` (start -1:
    /// centred on the cursor; length below 0 also synchronises the reticule); with
    /// clearSelection the selection is emptied first.
    void animateVisibleRange(int start, int length, int cursor, bool clearSelection);
    /// The state decides (toFile false) or the cursor goes to frame 0 / the file's end.
    void goToStart(bool toFile);
    void goToEnd(bool toFile);
    /// After a drag of the frequency views' window: the drag flag cleared, and the views follow
    /// the cursor again (or, while the state does not follow it, stay where they are when the
    /// cursor lies beyond their end).
    void ensureCursorVisible(FileSession* session);
    /// No hover spectrum frame any more; the state refreshes when the views use the hover cursor.
    void clearHoverSpectrumFrame();

    // ---- devices and power (AppEngineTransport.cpp) ----
    /// A device change: put off while a file operation runs, else a rescan (manual: the user
    /// asked for it). Nothing after shutdown.
    void onDeviceChange(bool manual);
    void onSuspend();
    void onResume();
    /// MIDI output and input (main thread; nothing without an implementation or once shut down).
    /// With fontInBackground the built-in synthesizer loads its font on a worker and sounds once
    /// it is loaded (FSMidiOutDevice::openInBackground), so the caller's thread is not held up.
    void openMidi(bool reopen, bool fontInBackground = false);
    void reopenMidi();
    void reopenMidiOutDevice();
    /// The playback volume (linear gain) for playback and the tone players.
    void setPlaybackVolume(float gain);
    /// Stops the played selected frequencies and every tone of the tone hub.
    void stopTonePlayback();
    /// Everything stops (with fade), MIDI opens anew for the recorder and the recorder's formats
    /// are checked again; the state that ran resumes. Nothing once shut down or without recorder.
    void reopenToneGeneratorRecorder();

    // ---- tone generator, sliders, rulers and note names (AppEngineTones.cpp) ----
    /// Pushes the edited profile into the live player's copy: fromRange the fundamental range,
    /// otherwise without full the whole profile, with full the selected node's filters. Nothing
    /// while the live player is silent.
    void updateTonePlayer(bool fromRange, bool full);
    /// The options' default resonance node (rebuilt first with fromOptions) into both copies.
    void reloadToneGeneratorOptions(bool fromOptions);
    /// Switching on shows the resonance rulers (limit 9999); switching off does nothing.
    void setToneGeneratorMode(bool on);
    /// The fundamental range in Hz; then as notifyToneGeneratorChangedByView.
    void setToneGeneratorRange(AppEngineListener* sender, double from, double to);
    /// Each refreshes the live player, then tells every listener but the sender (null: all)
    /// onToneGeneratorChanged: false, except true for a replaced profile.
    void notifyToneGeneratorChanged(AppEngineListener* sender, bool flag = false);
    void notifyToneGeneratorReplaced(AppEngineListener* sender);
    void notifyToneGeneratorChangedByView(AppEngineListener* sender);
    void notifyToneRulerMoved(AppEngineListener* sender);
    /// A ruler being dragged to hz: the selected node's resonance of that number (a resonance
    /// ruler's index) follows it, -1 (a free ruler, or none) moves nothing; then every listener
    /// hears of the move (notifyToneRulerMoved), so the panes draw the ruler where it now is.
    void moveRulerResonance(int resonance, double hz);
    /// onToneGeneratorEdited of every listener but the sender; the player is left alone.
    void notifyToneGeneratorEdited(AppEngineListener* sender);
    /// 1 a preset, 2 the edited profile; false (nothing changed) when another type is asked for
    /// while the sound generator plays.
    bool setSoundGeneratorType(int type);
    /// Plays a vowel of the vowel chart (its first two resonances in Hz) for a moment on the sound
    /// generator, at vowelChartPlayFundamental; nothing while vowelChartPlayVowels is off. A
    /// recording of the tone generator records it.
    void playVowel(double f1, double f2);
    void stopSoundGenerator();
    /// What a tone-generator recording records: 5 the sound generator, 6 the piano channel's
    /// player, 7 the tone channel's player.
    void setToneGeneratorSource(int source);
    /// The current session's selected slider (or the first one); frequency in Hz. Null without a
    /// current session or slider.
    Slider* getCurrentToneSelection(double* frequency);
    /// The current selection plays again in every session.
    void stopSelectedFrequencies();
    void deselectAllTones();
    /// The current session's sliders normalised, then the global slider settings committed to
    /// every session (the second without the normalising).
    void commitSliderChange();
    void commitGlobalSliderChange();
    /// Rulers shared by all sessions (true) or per session.
    void setUseGlobalRulers(bool shared);
    void resetRulers();
    /// Only while the note names use notation 0 or 1: true gives notation 0, false 1.
    void setFrequencyNotation(bool firstNotation);

    // ---- document-view commands (AppEngineViewCommands.cpp) ----
    /// Stores the options' loopSelection; a running playback loops (or stops looping) at once.
    void setLoopSelection(bool on);
    /// The selected frequencies of every session are played again.
    void startToneGenerator();
    /// Centres the current session's visible range on `frame`, keeping its length.
    void zoomToFrame(int frame);
    void onDisplayOff();
    void onDisplayOn();
    /// Counted holds that keep the computer awake; an end without a begin does nothing.
    void beginSleepBlock();
    void endSleepBlock();
    bool isSleepBlocked() const;

private:
    AppEngineImplementation* impl = nullptr; // owned
};
