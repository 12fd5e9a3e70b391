#pragma once
// FSMidiOutDevice: the built-in General MIDI synthesizer, a MidiOutDevice over FluidSynth with one
// verified SoundFont. FluidSynth only renders; the samples go out through the program's own output
// player (made by the device options, type 3), which pulls FluidSynthPortAudioDriver. The player
// starts with the first note on and stops 12 s after the last note ended (unless a listener of the
// player, the tone-generator recorder while it records, still wants the blocks).
//
// SoundFont: looked for at start-up (locateSoundFontInBackground) and used only once its size and
// SHA-256 match a known General MIDI font; a file that passed is remembered in the QSettings group
// "SoundFont" ("LastPath", "LastFileSize", "LastModifiedTime" in ms since the epoch), so an
// unchanged file is not hashed again. Hashing the large font takes from a second to most of a
// minute on a busy machine, so the first start hashes on a worker thread and the window comes up
// meanwhile; the SoundFont functions below are for the main thread only. On this system the fonts are Debian's FluidR3_GM.sf2 and
// TimGM6mb.sf2 in /usr/share/sounds/sf2, or a copy of one of them in the user's data folder.
//
// Note bookkeeping is on whenever a font is loaded (also after a close and a new open), because
// the stop check relies on the notes recorded as sounding.
//
// Threads: main thread. The output player renders on its audio thread (FluidSynth's API is
// thread-safe); the timer lives on the device's thread and the two signals start and stop it, so
// a note from another thread reaches the timer queued. openInBackground builds the synthesizer on
// a worker of a pool owned by the application object; nothing else of the device is touched there.

#include "Engine/generator/MidiOutDevice.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>

#include <map>
#include <memory>
#include <utility>

class DeviceOptionsManager;
class FluidSynthPortAudioDriver;
class PlayerBase;
class QTimer;

class FSMidiOutDevice : public QObject, public MidiOutDevice
{
    Q_OBJECT

public:
    explicit FSMidiOutDevice(DeviceOptionsManager* deviceOptions);
    /// Closes first.
    ~FSMidiOutDevice() override;

    bool isAvailable() override { return true; }
    /// Loads the located SoundFont (the port is ignored); logs and stays closed when it is
    /// missing, FluidSynth cannot load it or its start-up check still runs.
    void open(int port) override;
    /// open without loading on the calling thread: the synthesizer and its font are made on a
    /// worker (the large General MIDI font takes from a fraction of a second to seconds) and
    /// swapped in on this object's thread, where the device then counts as open. Meanwhile notes
    /// are not played; program changes and pitch bends are kept and take effect with the font.
    /// Without an application object this is open.
    void openInBackground();
    /// From openInBackground until its synthesizer is swapped in or dropped.
    bool isLoading() const;
    /// Process-wide, off at first (the program turns it on at start): open and openInBackground
    /// only check the font and keep what they are asked; the font loads in the background with the
    /// first note on, and the keys still held when it has loaded sound then.
    static void setLoadOnFirstNote(bool deferred);
    /// Opened while loading on the first note was on, and no note came yet.
    bool isWaitingForFirstNote() const;
    /// Also drops a load in progress.
    void close() override;
    void forwardToPlayer(PlayerListener* listener) override;
    std::string soundFontInUse() const override { return m_fontInUse.toStdString(); }
    Readiness readiness() const override;
    void programChange(int channel, int program) override;
    void noteOn(int channel, int key, int velocity) override;
    void noteOff(int channel, int key) override;
    void allNotesOff(int channel) override;
    /// FluidSynth takes value + 8192 (0..16383).
    void pitchBend(int channel, int value) override;

    /// The timer's timeout: stops the output player unless a note sounds or its listener listens.
    void stopCheck();
    bool isFontLoaded() const;
    PlayerBase* outputPlayer() const { return m_player.get(); }
    FluidSynthPortAudioDriver* driver() const { return m_driver.get(); }
    QTimer* stopTimer() const { return m_timer; }

    // ---- the SoundFont ----
    /// The name the font is looked for under in the data folders.
    static QString getSoundFontFileName();
    /// The expected SHA-256 of that file, 64 lowercase hexadecimal digits.
    static QString getSoundFontDigest();
    /// Verifies the data-folder candidates, then Debian's fonts; without a verified file the
    /// path becomes the place where the file should be put.
    static void locateSoundFont();
    /// locateSoundFont without hashing on the calling thread: a candidate the settings remember
    /// as good is taken at once (nothing runs later then). When a candidate must be hashed, the
    /// verified flag is cleared and that candidate and the ones after it are checked on a worker
    /// thread; the result is applied on the calling thread's event loop, which then calls
    /// `whenVerified` when a font passed (the caller opens MIDI again with it). Without an
    /// application object this is locateSoundFont. A check still running when the application
    /// object goes is cancelled.
    static void locateSoundFontInBackground(void (*whenVerified)());
    /// From locateSoundFontInBackground handing a check to its thread until its result is applied.
    static bool isSoundFontCheckPending();
    /// Whether the file is a known font (by the remembered size and time, else by size and
    /// SHA-256); on success it becomes the SoundFont path and the settings remember it.
    static bool verifySoundFont(const QString& path);
    /// A downloaded font that its announced size and digest verified: it becomes the SoundFont
    /// path and the settings remember it (later starts accept it from that record).
    static void acceptDownloadedSoundFont(const QString& path);
    static QString soundFontPath();
    static bool isSoundFontVerified();
    /// The folders locateSoundFont tries, with a trailing "/".
    static QString sharedSoundFontFolder();
    static QString userSoundFontFolder();

signals:
    void sigStartStopPlaybackTimer();
    void sigStopStopPlaybackTimer();

private:
    struct SynthState;
    struct LoadedSynth;
    struct PendingChanges;
    using LoadWatcher = QFutureWatcher<std::shared_ptr<LoadedSynth>>;

    /// The checks open and openInBackground share: the font path, or empty when nothing loads.
    QString fontToLoad() const;
    /// With loading on the first note on: arms the device (once) and answers true, also when
    /// there is no font to load; false when the caller is to load now.
    bool waitForFirstNote();
    /// open without the first-note rule.
    void openNow();
    /// openInBackground without the first-note rule.
    void startLoad();
    /// Makes the settings and the synthesizer and loads the font into it, no preset chosen yet;
    /// any thread.
    static void loadFont(SynthState& state, const QByteArray& path, double sampleRate);
    /// Program 0 on the melodic channels that have no preset yet; any thread.
    static void selectDefaultPrograms(const SynthState& state);
    /// Sounds a key that was pressed and released while the font loaded, for as long as it was
    /// held (at least a short tap), unless the key is played again meanwhile.
    void soundLateTap(int channel, int key, int velocity, qint64 heldMs);
    /// Takes a loaded synthesizer as the device's own and opens the device; logs a failed load.
    void install(LoadedSynth& loaded);
    void onLoaded();
    void dropLoad();

    DeviceOptionsManager* m_deviceOptions;
    std::unique_ptr<SynthState> m_state;
    LoadWatcher* m_loading = nullptr; // child of this object while a load runs
    std::shared_ptr<PendingChanges> m_pending;
    bool m_waitingForNote = false;
    QString m_fontInUse; // the font of the last open that took one, until close
    std::map<std::pair<int, int>, int> m_lateTaps; // (channel, key) -> token of its pending release
    int m_lateTapTokens = 0;
    std::unique_ptr<FluidSynthPortAudioDriver> m_driver;
    std::unique_ptr<PlayerBase> m_player;
    QTimer* m_timer = nullptr; // child of this object
};
