#include "Engine/generator/FSMidiOutDevice.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PlayerListener.h"
#include "Engine/generator/FluidSynthPortAudioDriver.h"
#include "core/Logger.h"
#include "platform/BackgroundThreadPriority.h"

#include <fluidsynth.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QPointer>
#include <QThread>
#include <QThreadPool>
#include <QTimer>
#include <QtConcurrent/QtConcurrentRun>

#include <map>

namespace FSMidiOutDeviceDetail {

constexpr int stopDelayMs = 12000;
// A key tapped and released while the font loaded still sounds at least this long once it is in.
constexpr qint64 shortestLateTapMs = 150;
// FluidSynth's percussion channel; its kit is read from the font only when a note needs it.
constexpr int drumChannel = 9;

// FluidSynth prints its messages on standard error by default; they belong in the program's log.
void logFluidSynth(int level, const char* message, void*)
{
    const int ours = level <= FLUID_ERR ? LogLevel::Error : level == FLUID_WARN ? LogLevel::Warning : LogLevel::Debug;
    logf(ours, "FluidSynth: %s", message ? message : "");
}

void routeFluidSynthLog()
{
    static const bool routed = [] {
        for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG})
            fluid_set_log_function(level, &logFluidSynth, nullptr);
        return true;
    }();
    (void)routed;
}

// Where fonts load in the background: a pool owned by the application object, whose end waits
// for a load still running instead of leaving a thread nobody joins.
QThreadPool* loaderPool()
{
    static QPointer<QThreadPool> pool;
    if (pool.isNull() && QCoreApplication::instance() != nullptr)
        pool = new QThreadPool(QCoreApplication::instance());
    return pool.data();
}

bool& loadOnFirstNote()
{
    static bool deferred = false;
    return deferred;
}

} // namespace FSMidiOutDeviceDetail

using namespace FSMidiOutDeviceDetail;

struct FSMidiOutDevice::SynthState
{
    int fontId = -1;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
};

// A synthesizer as loadFont made it; freed with the last reference unless the device took it, so
// a load dropped while its worker still runs cleans up after itself.
struct FSMidiOutDevice::LoadedSynth
{
    QByteArray path;
    SynthState state;

    LoadedSynth() = default;
    LoadedSynth(const LoadedSynth&) = delete;
    LoadedSynth& operator=(const LoadedSynth&) = delete;
    ~LoadedSynth()
    {
        if (state.synth)
            delete_fluid_synth(state.synth);
        if (state.settings)
            delete_fluid_settings(state.settings);
    }
};

// What the device was asked while its font loads. With dynamic sample loading a program change
// reads that preset's samples from the font, so the worker applies the programs it finds here
// before it hands the synthesizer over; the ones asked later are applied at the swap. Bends are
// cheap and only ever touched on the device's thread.
struct FSMidiOutDevice::PendingChanges
{
    QMutex mutex;
    std::map<int, int> programs; // channel -> program, guarded by the mutex
    std::map<int, int> bends;    // channel -> bend value
    // Only for a load that a note started: keys pressed meanwhile sound once it is in, the ones
    // still held until released, the ones already released for as long as they were held.
    struct Press
    {
        int velocity = 0;
        qint64 pressedMs = 0; // on `clock`
        qint64 heldMs = -1;   // -1 while held
    };
    bool keepsNotes = false;
    QElapsedTimer clock;
    std::map<std::pair<int, int>, Press> heldNotes; // (channel, key); device's thread
};

FSMidiOutDevice::FSMidiOutDevice(DeviceOptionsManager* deviceOptions)
    : m_deviceOptions(deviceOptions), m_state(std::make_unique<SynthState>())
{
    routeFluidSynthLog();
    m_driver = std::make_unique<FluidSynthPortAudioDriver>(deviceOptions ? deviceOptions->waveGeneratorLatency : 80);
    m_player.reset(DeviceOptionsManager::createPlayer(deviceOptions, m_driver->mutex(), 3, 0));
    if (m_player)
        m_player->setSource(m_driver.get());
    m_timer = new QTimer(this);
    m_noteBookkeeping = true;
    m_timer->setSingleShot(true);
    m_timer->setInterval(stopDelayMs);
    connect(m_timer, &QTimer::timeout, this, &FSMidiOutDevice::stopCheck);
    connect(this, &FSMidiOutDevice::sigStartStopPlaybackTimer, m_timer, qOverload<>(&QTimer::start));
    connect(this, &FSMidiOutDevice::sigStopStopPlaybackTimer, m_timer, &QTimer::stop);
}

FSMidiOutDevice::~FSMidiOutDevice()
{
    close();
    if (m_player) {
        m_player->stop(true);
        m_player->setSource(nullptr);
    }
}

bool FSMidiOutDevice::isFontLoaded() const
{
    return m_state->fontId != -1;
}

bool FSMidiOutDevice::isLoading() const
{
    return m_loading != nullptr;
}

QString FSMidiOutDevice::fontToLoad() const
{
    if (isSoundFontCheckPending()) {
        // The start-up check of the font still runs; whoever started it opens MIDI again when it
        // has passed (see locateSoundFontInBackground).
        logMessage("Sound font check still running; the synthesizer opens when it has ended");
        return QString();
    }
    const QString path = soundFontPath();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        logf(LogLevel::Error, "Cannot open sound font file '%s'. MIDI and piano playback unavailable.",
             path.toUtf8().constData());
        return QString();
    }
    logMessage(QString("Opening sound font '%1'").arg(path));
    return path;
}

void FSMidiOutDevice::loadFont(SynthState& state, const QByteArray& path, double sampleRate)
{
    state.settings = new_fluid_settings();
    fluid_settings_setnum(state.settings, "synth.sample-rate", sampleRate);
    // Only the presets in use are read from the font, so opening the large General MIDI font
    // stays quick.
    fluid_settings_setint(state.settings, "synth.dynamic-sample-loading", 1);
    // Pinning the loaded samples (FluidSynth's default) holds the process's memory map while it
    // runs, and every other thread that touches new memory meanwhile waits: the window stood
    // still for a tenth of a second at a time while a worker loaded the large font. Without the
    // right to pin memory (the usual user limit is far below the font) FluidSynth gives up on it
    // anyway.
    fluid_settings_setint(state.settings, "synth.lock-memory", 0);
    state.synth = new_fluid_synth(state.settings);
    fluid_settings_setstr(state.settings, "audio.sample-format", "float");
    // No preset chosen on load: choosing one reads its samples, and the default choice would read
    // the drum kit too (some 11 MB of the large font) that the program rarely plays. The channels
    // get their programs after the ones asked for (selectDefaultPrograms).
    state.fontId = state.synth ? fluid_synth_sfload(state.synth, path.constData(), 0) : FLUID_FAILED;
}

void FSMidiOutDevice::selectDefaultPrograms(const SynthState& state)
{
    if (state.fontId == FLUID_FAILED || state.synth == nullptr)
        return;
    for (int channel = 0; channel < fluid_synth_count_midi_channels(state.synth); ++channel)
        if (channel != drumChannel && fluid_synth_get_channel_preset(state.synth, channel) == nullptr)
            fluid_synth_program_change(state.synth, channel, 0);
}

void FSMidiOutDevice::install(LoadedSynth& loaded)
{
    if (loaded.state.fontId == FLUID_FAILED) {
        logf(LogLevel::Error, "Cannot open sound font file %s. MIDI and piano playback unavailable.",
             loaded.path.constData());
        return; // freed with `loaded`
    }
    m_driver->configure(loaded.state.settings);
    *m_state = loaded.state;
    loaded.state = SynthState();
    m_driver->setSynth(m_state->synth);
    MidiOutDevice::open(0);
    // close() turned the bookkeeping off; the stop check needs it again.
    m_noteBookkeeping = true;
}

void FSMidiOutDevice::setLoadOnFirstNote(bool deferred)
{
    loadOnFirstNote() = deferred;
}

bool FSMidiOutDevice::isWaitingForFirstNote() const
{
    return m_waitingForNote;
}

bool FSMidiOutDevice::waitForFirstNote()
{
    if (!loadOnFirstNote() || m_open)
        return false;
    if (m_waitingForNote || m_loading != nullptr)
        return true;
    const QString path = fontToLoad();
    if (path.isEmpty())
        return true;
    m_fontInUse = path;
    // The font's presets and the piano's samples take some 17 MB of the large font; most sessions
    // never play a note. What is asked meanwhile is kept as during a load.
    m_pending = std::make_shared<PendingChanges>();
    m_waitingForNote = true;
    logMessage("The synthesizer loads its sound font with the first note");
    return true;
}

void FSMidiOutDevice::open(int port)
{
    (void)port;
    if (!waitForFirstNote())
        openNow();
}

void FSMidiOutDevice::openNow()
{
    const QString path = fontToLoad();
    if (path.isEmpty() || m_open)
        return;
    m_fontInUse = path;
    dropLoad(); // this load replaces one still running in the background
    LoadedSynth loaded;
    loaded.path = path.toUtf8();
    loadFont(loaded.state, loaded.path, m_deviceOptions ? m_deviceOptions->waveGeneratorSamplingRate2 : 44100);
    selectDefaultPrograms(loaded.state);
    install(loaded);
}

void FSMidiOutDevice::openInBackground()
{
    if (waitForFirstNote())
        return;
    startLoad();
}

void FSMidiOutDevice::startLoad()
{
    QThreadPool* pool = loaderPool();
    if (pool == nullptr) {
        m_waitingForNote = false;
        openNow();
        return;
    }
    if (m_loading != nullptr)
        return;
    const QString path = fontToLoad();
    if (path.isEmpty() || m_open)
        return;
    m_fontInUse = path;
    m_waitingForNote = false;
    // A device that waited for its first note keeps what it was asked meanwhile.
    if (!m_pending)
        m_pending = std::make_shared<PendingChanges>();
    const std::shared_ptr<PendingChanges> pending = m_pending;
    const QByteArray file = path.toUtf8();
    const double rate = m_deviceOptions ? m_deviceOptions->waveGeneratorSamplingRate2 : 44100;
    m_loading = new LoadWatcher(this);
    connect(m_loading, &LoadWatcher::finished, this, &FSMidiOutDevice::onLoaded);
    m_loading->setFuture(QtConcurrent::run(pool, [file, rate, pending] {
        lowerCurrentThreadPriority(); // the window's thread goes first
        auto loaded = std::make_shared<LoadedSynth>();
        loaded->path = file;
        loadFont(loaded->state, file, rate);
        while (loaded->state.fontId != FLUID_FAILED) {
            std::map<int, int> programs;
            {
                QMutexLocker lock(&pending->mutex);
                programs.swap(pending->programs);
            }
            if (programs.empty())
                break;
            for (const auto& [channel, program] : programs)
                fluid_synth_program_change(loaded->state.synth, channel, program);
        }
        selectDefaultPrograms(loaded->state);
        return loaded;
    }));
}

void FSMidiOutDevice::onLoaded()
{
    if (m_loading == nullptr)
        return;
    const std::shared_ptr<LoadedSynth> loaded = m_loading->future().result();
    const std::shared_ptr<PendingChanges> pending = std::move(m_pending);
    m_loading->deleteLater();
    m_loading = nullptr;
    install(*loaded);
    if (!isFontLoaded() || !pending)
        return;
    std::map<int, int> programs;
    {
        QMutexLocker lock(&pending->mutex);
        programs.swap(pending->programs);
    }
    for (const auto& [channel, program] : programs)
        programChange(channel, program);
    for (const auto& [channel, value] : pending->bends)
        pitchBend(channel, value);
    // Keys pressed while the font loaded sound now: a held one until its release, a tap for as
    // long as it was held. A first tap on the keyboard is heard late rather than not at all.
    for (const auto& [note, press] : pending->heldNotes) {
        if (press.heldMs < 0)
            noteOn(note.first, note.second, press.velocity);
        else
            soundLateTap(note.first, note.second, press.velocity, press.heldMs);
    }
}

void FSMidiOutDevice::soundLateTap(int channel, int key, int velocity, qint64 heldMs)
{
    noteOn(channel, key, velocity);
    const std::pair<int, int> note{channel, key};
    const int token = ++m_lateTapTokens;
    m_lateTaps[note] = token;
    QTimer::singleShot(std::max(heldMs, shortestLateTapMs), this, [this, note, token] {
        const auto found = m_lateTaps.find(note);
        if (found == m_lateTaps.end() || found->second != token)
            return; // the key was played again meanwhile: that press decides
        noteOff(note.first, note.second);
    });
}

void FSMidiOutDevice::dropLoad()
{
    if (m_loading != nullptr) {
        // The worker finishes on its own; its synthesizer goes with the last reference to it.
        m_loading->disconnect(this);
        delete m_loading;
        m_loading = nullptr;
    }
    m_pending.reset();
}

void FSMidiOutDevice::close()
{
    m_fontInUse.clear();
    dropLoad();
    m_waitingForNote = false;
    m_lateTaps.clear();
    if (!isFontLoaded())
        return;
    MidiOutDevice::close();
    m_timer->stop();
    m_driver->setSynth(nullptr);
    if (m_player)
        m_player->stop(true);
    SynthState& state = *m_state;
    // No fluid_synth_sfunload first: with voices still holding samples it hands the font to a
    // timer thread of FluidSynth's, which frees the samples as soon as their counts reach zero --
    // while delete_fluid_synth, stopping those voices, still reads them here. delete_fluid_synth
    // stops every voice and then frees the fonts itself, on this thread.
    delete_fluid_synth(state.synth);
    delete_fluid_settings(state.settings);
    *m_state = SynthState();
}

void FSMidiOutDevice::forwardToPlayer(PlayerListener* listener)
{
    if (m_player)
        m_player->setListener(listener);
}

MidiOutDevice::Readiness FSMidiOutDevice::readiness() const
{
    if (isLoading())
        return Readiness::loading;
    if (isWaitingForFirstNote())
        return Readiness::waitingForNote;
    return isFontLoaded() ? Readiness::ready : Readiness::closed;
}

void FSMidiOutDevice::programChange(int channel, int program)
{
    if (!isFontLoaded()) {
        if (m_pending) {
            QMutexLocker lock(&m_pending->mutex);
            m_pending->programs[channel] = program;
        }
        return;
    }
    fluid_synth_program_change(m_state->synth, channel, program);
}

void FSMidiOutDevice::noteOn(int channel, int key, int velocity)
{
    if (key > 127)
        return;
    if (velocity < 0)
        velocity = m_defaultVelocity;
    if (!isFontLoaded()) {
        if (m_waitingForNote) {
            m_pending->keepsNotes = true;
            if (QThread::currentThread() == thread())
                startLoad();
            else
                QMetaObject::invokeMethod(this, &FSMidiOutDevice::startLoad, Qt::QueuedConnection);
        }
        if (m_pending && m_pending->keepsNotes) {
            if (!m_pending->clock.isValid())
                m_pending->clock.start();
            m_pending->heldNotes[{channel, key}] = PendingChanges::Press{velocity, m_pending->clock.elapsed()};
        }
        return;
    }
    m_lateTaps.erase({channel, key});
    emit sigStopStopPlaybackTimer();
    if (m_player && !m_player->isActive(true))
        m_player->start(true);
    // The drum kit (or a channel's first program) is read from the font on the first note that
    // needs it.
    if (fluid_synth_get_channel_preset(m_state->synth, channel) == nullptr)
        fluid_synth_program_change(m_state->synth, channel, 0);
    fluid_synth_noteon(m_state->synth, channel, key, velocity);
    MidiOutDevice::noteOn(channel, key, velocity);
}

void FSMidiOutDevice::noteOff(int channel, int key)
{
    if (m_pending) {
        const auto pressed = m_pending->heldNotes.find({channel, key});
        if (pressed != m_pending->heldNotes.end() && pressed->second.heldMs < 0)
            pressed->second.heldMs = m_pending->clock.elapsed() - pressed->second.pressedMs;
    }
    m_lateTaps.erase({channel, key});
    if (!isFontLoaded() || key > 127)
        return;
    fluid_synth_noteoff(m_state->synth, channel, key);
    MidiOutDevice::noteOff(channel, key);
    if (!hasActiveNotes() && m_player && m_player->isActive(true))
        emit sigStartStopPlaybackTimer();
}

void FSMidiOutDevice::allNotesOff(int channel)
{
    if (m_pending)
        std::erase_if(m_pending->heldNotes, [channel](const auto& note) { return note.first.first == channel; });
    std::erase_if(m_lateTaps, [channel](const auto& note) { return note.first.first == channel; });
    if (!isFontLoaded())
        return;
    fluid_synth_cc(m_state->synth, channel, 120, 0);
    MidiOutDevice::allNotesOff(channel);
    if (m_player && m_player->isActive(true))
        emit sigStartStopPlaybackTimer();
}

void FSMidiOutDevice::pitchBend(int channel, int value)
{
    if (!isFontLoaded()) {
        if (m_pending)
            m_pending->bends[channel] = value;
        return;
    }
    MidiOutDevice::pitchBend(channel, value);
    fluid_synth_pitch_bend(m_state->synth, channel, value + 8192);
}

void FSMidiOutDevice::stopCheck()
{
    if (hasActiveNotes() || !m_player)
        return;
    PlayerListener* listener = m_player->getListener();
    if (listener && listener->isListening())
        return;
    m_player->stop(true);
}
