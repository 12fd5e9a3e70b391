#pragma once
// AppEngineImplementation: the engine proper, created and owned by an AppEngine handle.
//
// It owns the options root, the device options, the players and the recorder, the MIDI devices,
// the marker database, the media cache, the listener registries, the three engine states and the
// open sessions, and fixes the order in which they are created, initialised, shut down and
// destroyed. Its members are public so that the states and the other engine parts, which work on
// it directly, can reach them; the facade (AppEngine) is the interface for everybody else.
//
// Source files: AppEngineImplementation.cpp (construction, initialisation, shutdown, profile),
// AppEngineUpdates.cpp (update levels, busy counter, ticks), AppEngineImplementationStates.cpp
// (state switching, stopAll), AppEngineImplementationListeners.cpp (registries, notifications),
// AppEngineImplementationSessions.cpp (creating, closing, switching and ordering sessions),
// AppEngineRecordingSession.cpp (which session a take goes into, the recording format),
// AppEngineClipboard.cpp (copy and paste between sessions), AppEngineImplementationDevices.cpp
// (players, recorder, input-volume control, starting a take, changing the input).
//
// Threads: everything runs on the main thread, except
//  - the render thread reads tickSuspended and viewUpdateCounter and locks engineMutex while it
//    uploads and draws (update commits lock the same mutex, so they never overlap a frame);
//  - the level-meter registry is also walked from the recorder's audio thread, under
//    levelMeterListenersMutex.
// Audio threads never take engineMutex.

#include "Engine/audio/LevelStatistics.h"
#include "Engine/session/SessionTimeListener.h"
#include "Engine/audio/WheelZoomAccumulator.h"
#include "core/FrameRange.h"
#include "Engine/settings/FrequencyZoomState.h"
#include "Engine/export/AudioExportOptions.h"
#include "Engine/export/ExportDataOptions.h"
#include "Engine/export/ProjectArchiveExportOptions.h"
#include "Engine/export/VideoExportOptions.h"
#include "Engine/session/OverlayItemSet.h"
#include "Engine/filestore/CustomUIListenerList.h"
#include "Engine/filestore/MediaFileCache.h"
#include "Engine/filestore/RecordingFormat.h"
#include "Engine/generator/ToneDispatcher.h"
#include "Engine/session/FileSessionManagerBase.h"
#include "Engine/session/MdiPaneManager.h"
#include "Engine/session/SliderData.h"
#include "Engine/settings/IPAChartData.h"
#include "Engine/settings/ImageExportOptions.h"
#include "Engine/settings/LinLogConverter.h"
#include "Engine/settings/RulerData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "core/SleepBlocker.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QRecursiveMutex>
#include <QTimer>

#include <array>
#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

class AppEngine;
class AppEngineListener;
class AppEngineState;
class DeviceChangeListener;
class DeviceOptionsManager;
class FileMarker;
class FileMarkerListener;
class FileSession;
class FileSessionOperation;
class FileSessionQueryOperation;
class InputLevelListener;
class MainApp;
class MarkerDB;
class MidiOutDevice;
class MidiTonePlayer2;
class PianoMidiPlayer;
class PlayerBase;
class PortMixerVolumeControl;
class Profile;
class RecorderBase;
class RecordingStatusListener;
class RtMidiIn;
class Slider;
class SoundGeneratorPlayer2;
class ToneGeneratorRecorder;
class WavePlayerAdapter;

namespace AppEngineStates {
class PlaybackFile;
class Recording;
} // namespace AppEngineStates

class AppEngineImplementation : public FileSessionManagerBase,
                                public ToneDispatcher::Observer,
                                public SessionTimeListener
{
public:
    /// Builds every member, takes `markerDB` (or creates its own when null), initialises the
    /// vector-operation library, logs "AppEngine created", creates the three states and starts the
    /// tick time base. No current state yet.
    AppEngineImplementation(AppEngine* owner, MarkerDB* markerDB);
    /// While still initialised: the second shutdown phase quietly, every session deleted, the
    /// players released, "AppEngine destroyed" logged. Then the members go in reverse order.
    virtual ~AppEngineImplementation();

    AppEngineImplementation(const AppEngineImplementation&) = delete;
    AppEngineImplementation& operator=(const AppEngineImplementation&) = delete;

    // ---- construction, initialisation, shutdown (AppEngineImplementation.cpp) ----
    /// Device enumeration, the process-wide image-export record, the in-application flag, then
    /// applyLoadedSettings and initialize.
    void initializeAfterConstruction();
    void initialize();
    void applyLoadedSettings();
    void addSettingsToProfile(Profile& profile, int scope);
    /// First phase; returns at once unless initialised and not yet begun.
    void beginShutdown();
    void cancelShutdown();
    /// Second phase; returns at once when already shut down or not initialised.
    void shutdown(bool verbose);
    int64_t openAppInstance(int64_t id);
    void closeAppInstance();
    void clearMediaCache();
    /// Writes a trace line through the application object (message, this engine's source file,
    /// line); nothing without an application object.
    void trace(const char* message, int line);

    // ---- sessions (FileSessionManagerBase) ----
    FileSession* getCurrentFileSession() const override { return currentSession; }
    bool hasCurrentFileSession() const { return !fileSessions.empty() && currentSession != nullptr; }
    bool hasFileSessions() const override { return hasCurrentFileSession(); }
    int getFileSessionCount() const override { return static_cast<int>(fileSessions.size()); }
    FileSessionHandle* findFileSessionHandle(int id) override;
    /// In creation order; null outside the list.
    FileSession* getFileSessionAt(int index) override;
    /// currentFirst: the current session first, then the others in list order, skipping the
    /// current one. Otherwise every session in pane order when the pane manager holds as many
    /// sessions as were created, else in creation order.
    void applyToFileSessions(FileSessionOperation& operation, bool currentFirst);
    /// The same orders with a callable; an empty callable throws std::bad_function_call.
    void applyToFileSessionsWith(const std::function<void(FileSession&)>& operation, bool currentFirst);
    /// The sessions in the order applyToFileSessions visits them.
    std::vector<FileSession*> sessionsInOrder(bool currentFirst) const;
    // Creating, closing and switching sessions (AppEngineImplementationSessions.cpp).
    bool anyFileSessionMatches(FileSessionQueryOperation& query);
    FileSession* createFileSession(bool activate, FileSession* templ, const char* fileName);
    void closeFileSession(FileSession* session);
    /// Already current: only its sliders are marked current. Otherwise the previous session is
    /// told it lost the focus, the new one moves to the end of the list, is activated (and, with
    /// prepare, made the tone dispatcher's owner) and the listeners hear of it; then the rulers
    /// follow the resonances and the tone player and the listeners hear of the tone generator.
    void setCurrentFileSession(FileSession* session, bool prepare);
    bool activateFileSessionById(int id) override;
    FileSession* findFileSessionById(int id) override;
    /// Asks each session's document view to close, newest first (the current one only with
    /// includingCurrent); false at the first refusal.
    bool closeAllFileSessions(bool includingCurrent);
    bool activateFileSessionByFileId(int64_t fileId);
    void setFileSessionValue(int sessionId, int64_t key);
    FileSession* findFileSessionValue(int64_t key);
    /// Sets the current session's channel type around a stop and a resume of the state that ran;
    /// false without a current session. With update, a change also rebuilds the session's data
    /// and requests update level 3; the answer is then whether it changed.
    bool setChannelDisplay(int channels, bool update);

    // ---- the session of a take and the recording format (AppEngineRecordingSession.cpp) ----
    /// The most recently used session that can take a recording of the device's format (an
    /// empty one is set up for the device's rate), or null. With logReasons the choice is logged.
    FileSession* findRecordingFileSession(bool logReasons);
    /// findRecordingFileSession with logging, made current; without one a new document, which
    /// takes the place of the current one (one document at a time): a file on disk it replaced
    /// is remembered for restoreDocumentReplacedByTake.
    FileSession* getRecordingFileSession();
    /// The take in `session` ended without a frame: when the session was made for that take in
    /// place of a file, the file is opened again in its place (queued: the take ends inside the
    /// render loop), so a take that recorded nothing leaves the document that was open.
    void restoreDocumentReplacedByTake(FileSession* session);
    /// The format a take will have: the recording session's (fromRecordingSession) or the current
    /// session's when its file holds frames, else the device options' input format.
    RecordingFormat* getRecordingFormat(bool fromRecordingSession);
    bool isCurrentFileEmptyRecording();

    // ---- copy and paste between sessions (AppEngineClipboard.cpp) ----
    void copySelection(bool a, int b, int mask);
    void cutSelection(int64_t argument);
    void copyOverlayItems(unsigned mask);
    void paste(int64_t argument);
    bool canPaste();

    // ---- players, recorder, input volume, takes (AppEngineImplementationDevices.cpp) ----
    /// The main output player, the sound generator's live player and the file-playback player,
    /// replacing any made before.
    void createPlayers();
    /// A new recorder for the selected input; one that listens to players (the tone-generator
    /// recorder) is attached to the output players and records the sound generator's output.
    void createRecorder();
    /// The recorder no longer hears any player (before the players or the recorder go away).
    void detachRecorderFromPlayers();
    /// Asks for microphone access, then enters the recording state.
    void startRecording();
    bool endTakeInto(const FileSession* session);
    bool isRecordingInto(const FileSession* session) const;
    void changeInputDevice(int index);
    void reopenRecorder();
    /// Takes over the input rate, channel format and bit depth of `source` (which may be the
    /// engine's own device options, edited in place). A capture running in another rate, channel
    /// count or bit depth is stopped with everything else (a take ends there; the caller resumes
    /// the state it noted) and input monitoring restarts in the new format; a recorder that refuses
    /// the format is replaced, and the format is checked against the recorder.
    void applyRecordingFormat(const DeviceOptionsManager& source);
    /// With a main window: a new input-volume control for the selected input, started.
    void reopenInputVolumeControl();
    /// Every level-meter listener gets (code, average level, peak) of the running statistics.
    void updateLevelMeters(int64_t code);
    /// The whole file of the current session becomes its selection.
    void selectAll();

    // ---- updates, busy counter, ticks (AppEngineUpdates.cpp) ----
    void requestUpdate(int level, bool deferred);
    void commitRequestedUpdate();
    void setUpdatesBlocked(bool blocked);
    void invalidateAnalysis();
    void commitScaleChange();
    /// ToneDispatcher channel 2 cleared, analyzers re-initialised, MIDI retuned, slider settings
    /// committed; with refreshViews also CommitChangesAndUpdateViews on every session.
    void applyOptionsToAllSessions(bool refreshViews);
    /// InitializeAnalyzer on every session (current first), then onAnalysisSettingsCommitted.
    void reinitializeAnalyzers();
    bool isBusy() const { return busyCounter > 0; }
    bool tick(int64_t nanoseconds);
    int64_t getElapsedNanoseconds() const;

    // ---- states (AppEngineImplementationStates.cpp) ----
    /// Switching protocol: exit the current state, enter the target, re-enter the previous state
    /// when entering fails; nothing while a switch is in progress. Index 0 waiting, 1 recording,
    /// 2 playback.
    void switchToState(int index);
    /// Stops playback (through the state's fade when fadeOut), recording and the tone generator
    /// player, resets the level meters, returns to the waiting state, then runs a device rescan
    /// that was put off. Holds the busy counter raised meanwhile.
    void stopAll(int64_t argument, bool fadeOut);

    // ---- transport, devices, power (AppEngineImplementationTransport.cpp) ----
    /// Stops everything with fade (value: mode), waits (bounded) for the previous stream, then
    /// plays the current session; mode 1 waits (bounded) until playback ended.
    void startPlayback(int mode);
    /// Keeps the computer awake while playing when the option disableSleepWhileRecording is on.
    void setPlaybackKeepAwake(bool playing);
    /// Stops everything, enumerates the devices again and reopens recorder, players and mixer,
    /// logging each step; the device-change listeners hear of it.
    void rescanDevices();
    /// A device change (manual: asked for by the user). Put off while a file operation runs;
    /// the last endFileOperation replays it on the event loop.
    void handleDeviceChange(bool manual);
    void beginFileOperation();
    void endFileOperation();
    /// Power and display events (the main window forwards them on the main thread).
    void onSuspend();
    void onResume();
    void onDisplayOff();
    void onDisplayOn();
    /// Counted holds on the sleep blocker; an end without a begin does nothing.
    void beginSleepBlock();
    void endSleepBlock();
    bool isSleepBlocked() const { return sleepBlockCount > 0; }

    // ---- MIDI output and input, MIDI tuning (AppEngineImplementationMidi.cpp) ----
    /// Nothing once shut down. With reopen the out device is deleted first; then the hub's
    /// channels are cleared, the out device opened, channels 0 and 1 given their players, the
    /// device retuned and given the recorder as listener, the volumes set and the input opened.
    /// Exceptions are logged ("openMidi: %s") and end the operation. With fontInBackground the
    /// built-in synthesizer opens through FSMidiOutDevice::openInBackground.
    void openMidi(bool reopen, bool fontInBackground = false);
    /// Stops everything with fade, clears the hub and its players, deletes the out device, tells
    /// the device-change listeners and opens MIDI again.
    void reopenMidiOutDevice();
    /// Deletes the out device and clears the MIDI players' device pointers.
    void deleteMidiOutDevice();
    /// Stops the input callbacks and closes the shared input client's port.
    void closeMidiInput();
    /// Retunes channel 0 of the out device to the converter's concert pitch (nothing without a
    /// device).
    void retuneMidi();
    /// Closes the MIDI input port and stops its callbacks; the players and the out device go too
    /// (destruction).
    void releaseMidi();
    /// The playback volume (a linear gain) becomes `gain`; the playback state hears of it and the
    /// players of channels 0 and 1 and the sound generator get their volumes again.
    void setPlaybackVolume(float gain);
    /// Channel 0 and 1 players: level = (playback x piano)^2 or (playback x overtone)^2, volume =
    /// playback x piano or playback x overtone (the MIDI players turn the volume into velocity).
    void applyTonePlayerVolumes();
    /// Selected-frequency playback off in every session, every hub channel cleared.
    void stopTonePlayback();
    /// Cents between the reference frequency (Hz) and the nearest note of the 440 Hz scale.
    static float midiTuningCents(double reference);
    /// Nothing when shut down, not initialised or without recorder. Otherwise everything stops
    /// (with fade), the hub is cleared, MIDI is opened anew for the recorder and the recorder's
    /// formats are checked again; the state that ran resumes.
    void reopenToneGeneratorRecorder();
    /// The second output player and its tone player adapter, made when missing (both MIDI
    /// instruments negative: channel 0 sounds there, channel 1 on the main player).
    void ensureSecondTonePlayer();
    /// The second tone player adapter and its player go (the hub must not hold the adapter).
    void deleteSecondTonePlayer();
    /// The first tone player adapter on the main player; null when there is no main player.
    void createTonePlayer();
    /// The first tone player adapter goes (the hub's channels that hold it are cleared first).
    void deleteTonePlayer();

    // ---- tone generator, sliders and rulers (AppEngineImplementationTones.cpp,
    // AppEngineImplementationRulers.cpp) ----
    /// Pushes the edited tone-generator options into the sound generator's copy: fromRange only
    /// the fundamental range (glided to), otherwise without full the whole profile, with full the
    /// selected node's filters. Nothing without the player or while its output is not active.
    void updateTonePlayer(bool fromRange, bool full);
    /// The player refreshed (filters), then onToneGeneratorChanged(flag) on every listener but the
    /// sender.
    void refreshToneGenerator(AppEngineListener* sender, bool flag);
    /// With fromOptions the options root's default node is rebuilt first; the edited default node
    /// and the player's selected node take it; every listener hears of it.
    void reloadToneGeneratorOptions(bool fromOptions);
    /// Switching on stores the resonance curve with its 9999 limit and rebuilds the rulers;
    /// switching off does nothing.
    void setToneGeneratorMode(bool on);
    /// The edited selected node's fundamental range in Hz; a limit of 1 or less becomes 2.
    void setToneGeneratorRange(AppEngineListener* sender, double from, double to);
    /// The global rulers follow the edited selected node's enabled resonances (up to the limit);
    /// nothing while the options root's default node has no filters.
    void applyToneGeneratorToRulers();
    /// After loaded settings: the player's copy takes the current preset (when there is one) and
    /// the rulers follow the loaded resonances.
    void applyLoadedToneGenerator();
    /// Type 1 a preset, 2 the edited profile. False (nothing changed) when another type is asked
    /// for while the generator plays.
    bool setSoundGeneratorType(int type);
    /// The live player plays playerToneGeneratorOptions (the node is handed on), recorded by the
    /// tone-generator recorder, at the vowel chart's and generator's volume.
    void playSoundGenerator(const FormantPathNode* node);
    /// The sound a vowel of the chart is played with: harmonics of vowelChartPlayFundamental up
    /// to vowelHighestHarmonicHz through the default resonances, the first two at f1 and f2 (Hz).
    Options::ToneGeneratorOptions vowelSound(double f1, double f2) const;
    /// With vowelChartPlayVowels on: vowelSound played on the live player for vowelMs (type
    /// vowelSoundType), in place of what it played; a later sound of the generator replaces it.
    void playVowel(double f1, double f2);
    void stopSoundGenerator();
    /// 5 the sound generator's output, 6 channel 0's player, 7 channel 1's; others ignored.
    void setToneGeneratorSource(int source);
    /// Plays the current selection again from the start (selection playback on in every session).
    void stopSelectedFrequencies();
    void deselectAllTones();
    /// Needs a current session: its selected slider, else the first slider of its (or the
    /// global) slider data; null when there is none. `frequency` (Hz) receives its fundamental.
    Slider* getCurrentToneSelection(double* frequency);
    /// The current session's sliders normalised, then the global slider settings committed to
    /// every session; nothing without a current session.
    void commitSliderChange();
    void commitGlobalSliderChange();
    void setUseGlobalRulers(bool shared);
    void resetRulers();
    /// Only while the note names use notation 0 or 1: true gives 0, false 1; tables rebuilt and
    /// every customisation listener told.
    void setFrequencyNotation(bool firstNotation);
    /// The recorder when it records the tone generator, else null.
    ToneGeneratorRecorder* getToneGeneratorRecorder() const;

    // ToneDispatcher::Observer (main thread): the tone-generator recorder follows the channel
    // that sounds.
    void onToneAdding(int channel, Tone& pending, const Tone& tone) override;
    void onToneRemoved(int channel, bool channelEmpty) override;

    // ---- time-axis navigation (AppEngineNavigation.cpp) ----
    /// The cursor to frame (seekFlag for the state), the visible range starting there with the
    /// same span, the reticule synchronised; the state refreshed.
    void moveToFrame(int frame, bool seekFlag);
    /// The cursor to the file's end, the visible range ending there with the same span; the
    /// selection emptied and announced; the state refreshed.
    void moveToEnd(bool toFile);
    /// The selection becomes `range` in the time model (with the edge-follow mode and offset) and
    /// in the playing state; with notify the range and engine listeners hear of it; the frequency
    /// input's level 4 and a state refresh (AppEngineSelection.cpp).
    void applySelection(FileSession* session, FrameRange range, bool notify, int followMode = 0, int offset = 0);
    /// The engine's part of a selection change: the playing state's play range; with notify the
    /// engine listeners hear of it (AppEngineSelection.cpp).
    void takeSelection(FrameRange range, bool notify);
    /// The engine's part of a cursor move on `session`: while the state follows the cursor the
    /// reticule is synchronised and the time model asked to centre on the frame; the state seeks
    /// (AppEngineCursor.cpp).
    void takeCursor(FileSession& session, int frame, bool seekFlag);

    // ---- SessionTimeListener: a pane's gesture on its own document ----
    /// takeSelection with notify.
    void onSessionSelectionChanged(FileSession& session, FrameRange range) override;
    /// takeCursor.
    void onSessionCursorPlaced(FileSession& session, int frame, bool seek) override;
    /// The engine listeners' onEngineStateNotify (the state's refresh is the session's own pass).
    void onSessionTimeGestureFinished(FileSession& session) override;
    /// A current state that refreshes on change (AppEngineState::updatesViewsOnChange) and the
    /// engine not busy.
    bool viewsUpdateOnTimeChange() const override;

    // ---- listener registries and notifications (AppEngineImplementationListeners.cpp) ----
    void addAppEngineListener(AppEngineListener* listener);
    void removeAppEngineListener(AppEngineListener* listener);
    void addRecordingStatusListener(RecordingStatusListener* listener);
    void removeRecordingStatusListener(RecordingStatusListener* listener);
    void addDeviceChangeListener(DeviceChangeListener* listener);
    void removeDeviceChangeListener(DeviceChangeListener* listener);
    void addLevelMeterListener(InputLevelListener* listener);
    void removeLevelMeterListener(InputLevelListener* listener);
    bool hasLevelMeterListeners() const;
    void addFileMarkerListener(FileMarkerListener* listener);
    void removeFileMarkerListener(FileMarkerListener* listener);
    void notifySlidersChanged();
    /// onToneGeneratorChanged(flag) of every listener except the sender (may be null).
    void notifyToneGeneratorChanged(AppEngineListener* sender, bool flag);
    /// onToneGeneratorEdited of every listener except the sender.
    void notifyToneGeneratorEdited(AppEngineListener* sender);
    void notifyEngineEvent();
    void notifyEngineStateNotify();
    void notifyAnalysisSettingsCommitted();
    void notifyFileSessionClosing(FileSession* session);
    void notifyCurrentFileSessionChanged(FileSession* session);
    void notifySelectionChanged();
    void notifyFileOpened(FileSession* session);
    void notifyFileSaved(FileSession* session);
    /// Nothing without a current session.
    void notifyFileDataModified();
    void notifyRecordingStatus(bool recording);
    /// onDeviceChange(1, 0) of every DeviceChangeListener.
    void notifyDeviceChange();
    /// Every level-meter listener gets (code, average, peak).
    void notifyLevelMeters(int64_t code, float average, float peak);
    /// Every level-meter listener gets (code, average level, held peak) of levelStatistics.
    void notifyLevelMetersFromStatistics(int64_t code);
    void notifySingleMarkerChange(FileMarker* marker);

    // ---- members, in declaration order ----
    // 1-4: owner, application object, life-cycle flags, application instance
    AppEngine* owner = nullptr;
    MainApp* mainApp = nullptr;
    bool initialized = false;
    bool quitRequested = false;
    bool shutdownBegun = false;
    bool shutDown = false;
    int64_t appInstanceId = 0;

    // 5-10: options root (the global instance), slider data, frequency scale, zoom accumulators,
    // rulers, recording format
    Options::SkarnelOptions options{true};
    SliderData globalSliderData;
    LinLogConverter frequencyScale{16.0};
    /// Frequency axis, intensity axis, amplitude axis, two further ones, time axis.
    enum ZoomAccumulatorIndex { FrequencyZoom, IntensityZoom, AmplitudeZoom, ExtraZoom1, ExtraZoom2, TimeZoom };
    std::array<WheelZoomAccumulator, 6> zoomAccumulators;
    FrequencyZoomState frequencyZoom; ///< the wheel gesture on the shared frequency scale
    RulerData globalRulers;
    bool globalRulersFlag = false;
    RecordingFormat recordingFormat;

    // 11-14: device options, device bookkeeping, player mutexes, players
    std::unique_ptr<DeviceOptionsManager> deviceOptions;
    bool rescanPendingAfterStop = false;
    int sleepBlockCount = 0;
    int runningFileOperations = 0;
    bool deviceChangeDeferred = false;
    /// 5 so that the first settings pass creates players and recorder.
    int lastRecordingApi = 5;
    QBasicMutex playerMutexes[3];
    std::unique_ptr<PlayerBase> mainPlayer;
    std::unique_ptr<PlayerBase> secondPlayer;
    std::unique_ptr<PlayerBase> filePlayer;
    std::unique_ptr<PortMixerVolumeControl> inputVolumeControl; // the selected input's; null until made

    // 15: display-sleep blocker
    SleepBlocker sleepBlocker;

    // 16-18: output bookkeeping, recorder, MIDI
    PlayerBase* toneRecorderSource6 = nullptr; // not owned
    PlayerBase* toneRecorderSource7 = nullptr; // not owned
    int soundGeneratorType = 0;
    /// soundGeneratorType while a vowel of the chart sounds; vowelMs its length.
    static constexpr int vowelSoundType = 3;
    static constexpr int vowelMs = 1200;
    static constexpr double vowelHighestHarmonicHz = 5000.0;
    QTimer vowelTimer; // ends a vowel of the chart
    std::unique_ptr<SoundGeneratorPlayer2> soundGeneratorPlayer; // made with the players, deleted at shutdown
    WavePlayerAdapter* tonePlayer = nullptr;       // owned once the tone players exist
    WavePlayerAdapter* secondTonePlayer = nullptr; // owned once the tone players exist
    QElapsedTimer outputTimer; // left invalid
    /// Started at construction and whenever playback ends: a play command within 80 ms of it is
    /// ignored (a double click on play must not restart playback at once).
    QElapsedTimer playGuardTimer;
    std::unique_ptr<RecorderBase> recorder;
    RecorderBase* recorderAlias = nullptr;
    MidiOutDevice* midiOutDevice = nullptr; // owned once MIDI output exists; null when none
    RtMidiIn* midiIn = nullptr; // not owned
    PianoMidiPlayer* pianoMidiPlayer = nullptr; // owned once the MIDI players exist
    MidiTonePlayer2* midiTonePlayer = nullptr;  // owned once the MIDI players exist
    ToneDispatcher toneDispatcher;
    int toneValue = 0;

    // 19-22: media cache, marker database, vowel chart, UI listeners, export records, tone
    // generator options
    MediaFileCache mediaCache{&options, nullptr}; // registry set to the marker database at construction
    std::unique_ptr<MarkerDB> markerDBOwned;
    MarkerDB* markerDB = nullptr; // alias of markerDBOwned
    IPAChartData ipaChartData;
    CustomUIListenerList customUIListeners;
    Options::ImageExportOptions imageExportOptions;
    Options::ExportDataOptions exportDataOptions;
    Options::AudioExportOptions audioExportOptions;
    Options::VideoExportOptions videoExportOptions;
    Options::ProjectArchiveExportOptions projectArchiveExportOptions;
    Options::ToneGeneratorOptions toneGeneratorOptions;       // the edited copy
    Options::ToneGeneratorOptions playerToneGeneratorOptions; // the sound-generator player's copy

    // 23: listener registries (non-owning, registration order)
    std::vector<AppEngineListener*> appEngineListeners;
    std::vector<RecordingStatusListener*> recordingStatusListeners;
    std::vector<DeviceChangeListener*> deviceChangeListeners;
    std::vector<InputLevelListener*> levelMeterListeners;
    mutable std::recursive_mutex levelMeterListenersMutex; // held across the calls; also audio thread
    bool singleMarkerNotifying = false;          // re-entry guard of notifySingleMarkerChange

    // 24-25: states, busy counter, tick time base
    std::vector<AppEngineState*> states; // owned: 0 waiting, 1 recording, 2 playback
    AppEngineState* currentState = nullptr;
    bool switchingState = false;
    int busyCounter = 0;
    bool settingCurrentSession = false;
    QElapsedTimer elapsedTimer;
    AppEngineStates::Recording* recordingState = nullptr;   // alias of states[1]
    AppEngineStates::PlaybackFile* playbackState = nullptr; // alias of states[2]

    // 26: update bookkeeping
    bool updatesBlocked = false;
    int pendingUpdateLevel = 0;
    std::atomic<bool> tickSuspended{false}; // nothing sets it; the render thread reads it
    QRecursiveMutex engineMutex;
    std::atomic<int64_t> viewUpdateCounter{0};
    int64_t processId = 0;

    // 27-28: level statistics, zoom anchor, cursor frequency
    LevelStatistics levelStatistics;
    int zoomAnchorFrame = -1;
    float cursorFrequency = 0.0f;

    // 29: sessions (owned), current session, copy source, orders and maps
    std::vector<FileSession*> fileSessions;
    FileSession* currentSession = nullptr;
    FileSession* copySourceSession = nullptr;
    std::vector<FileSession*> creationOrder;
    std::map<int, FileSession*> sessionsById;
    std::map<int64_t, int> sessionValues;
    /// The file a new document made for a take replaced, and that document's session id (-1 none).
    std::string documentReplacedByTake;
    int sessionMadeForTake = -1;
    std::vector<FileMarkerListener*> fileMarkerListeners;
    OverlayItemSet overlayItems;

    // 30: the layout of the GPU window's document area (the sessions in pane order)
    MdiPaneManager paneLayout{this};
};
