#include "Engine/generator/FSMidiOutDevice.h"

#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PlayerListener.h"
#include "Engine/generator/FluidSynthPortAudioDriver.h"
#include "core/Logger.h"

#include <fluidsynth.h>

#include <QFileInfo>
#include <QTimer>

namespace FSMidiOutDeviceDetail {

constexpr int stopDelayMs = 12000;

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

} // namespace FSMidiOutDeviceDetail

using namespace FSMidiOutDeviceDetail;

struct FSMidiOutDevice::SynthState
{
    int fontId = -1;
    fluid_settings_t* settings = nullptr;
    fluid_synth_t* synth = nullptr;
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

void FSMidiOutDevice::open(int port)
{
    (void)port;
    if (isSoundFontCheckPending()) {
        // The start-up check of the font still runs; whoever started it opens MIDI again when it
        // has passed (see locateSoundFontInBackground).
        logMessage("Sound font check still running; the synthesizer opens when it has ended");
        return;
    }
    const QString path = soundFontPath();
    if (path.isEmpty() || !QFileInfo(path).isFile()) {
        logf(LogLevel::Error, "Cannot open sound font file '%s'. MIDI and piano playback unavailable.",
             path.toUtf8().constData());
        return;
    }
    logMessage(QString("Opening sound font '%1'").arg(path));
    if (m_open)
        return;
    SynthState& state = *m_state;
    state.settings = new_fluid_settings();
    fluid_settings_setnum(state.settings, "synth.sample-rate",
                          m_deviceOptions ? m_deviceOptions->waveGeneratorSamplingRate2 : 44100);
    // Only the presets in use are read from the font, so opening the large General MIDI font
    // at start-up stays quick.
    fluid_settings_setint(state.settings, "synth.dynamic-sample-loading", 1);
    state.synth = new_fluid_synth(state.settings);
    fluid_settings_setstr(state.settings, "audio.sample-format", "float");
    m_driver->configure(state.settings);
    state.fontId = state.synth ? fluid_synth_sfload(state.synth, path.toUtf8().constData(), 1) : FLUID_FAILED;
    if (state.fontId == FLUID_FAILED) {
        logf(LogLevel::Error, "Cannot open sound font file %s. MIDI and piano playback unavailable.",
             path.toUtf8().constData());
        if (state.synth)
            delete_fluid_synth(state.synth);
        delete_fluid_settings(state.settings);
        *m_state = SynthState();
        return;
    }
    m_driver->setSynth(state.synth);
    MidiOutDevice::open(port);
    // close() turned the bookkeeping off; the stop check needs it again.
    m_noteBookkeeping = true;
}

void FSMidiOutDevice::close()
{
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

void FSMidiOutDevice::programChange(int channel, int program)
{
    if (!isFontLoaded())
        return;
    fluid_synth_program_change(m_state->synth, channel, program);
}

void FSMidiOutDevice::noteOn(int channel, int key, int velocity)
{
    if (!isFontLoaded() || key > 127)
        return;
    if (velocity < 0)
        velocity = m_defaultVelocity;
    emit sigStopStopPlaybackTimer();
    if (m_player && !m_player->isActive(true))
        m_player->start(true);
    fluid_synth_noteon(m_state->synth, channel, key, velocity);
    MidiOutDevice::noteOn(channel, key, velocity);
}

void FSMidiOutDevice::noteOff(int channel, int key)
{
    if (!isFontLoaded() || key > 127)
        return;
    fluid_synth_noteoff(m_state->synth, channel, key);
    MidiOutDevice::noteOff(channel, key);
    if (!hasActiveNotes() && m_player && m_player->isActive(true))
        emit sigStartStopPlaybackTimer();
}

void FSMidiOutDevice::allNotesOff(int channel)
{
    if (!isFontLoaded())
        return;
    fluid_synth_cc(m_state->synth, channel, 120, 0);
    MidiOutDevice::allNotesOff(channel);
    if (m_player && m_player->isActive(true))
        emit sigStartStopPlaybackTimer();
}

void FSMidiOutDevice::pitchBend(int channel, int value)
{
    if (!isFontLoaded())
        return;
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
