// AppEngineImplementation: the MIDI out device (an outside port or the built-in synthesizer), the
// players of the tone hub's channels 0 and 1, the MIDI input and the tuning of MIDI channel 0 to
// the user's concert pitch.
#include "Engine/audio/AppEngineImplementation.h"

#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/AppEngineStatesPlaybackFile.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/MixerBusRegistry.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PlayerListener.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/audio/RtMidiClients.h"
#include "Engine/generator/FSMidiOutDevice.h"
#include "Engine/generator/MidiTonePlayer2.h"
#include "Engine/generator/PianoMidiPlayer.h"
#include "Engine/generator/RtMidiOutDevice.h"
#include "Engine/generator/SoundGeneratorPlayer2.h"
#include "Engine/generator/WavePlayerAdapter.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionOperations.h"
#include "Engine/session/TimeRulerEventManager.h"
#include "Engine/settings/FrequencyConverter.h"
#include "core/Logger.h"

#include <RtMidi.h>

#include <cmath>
#include <exception>

namespace AppEngineMidiDetail {

// RtMidi's input thread: the hub takes the message over to its own thread.
void onMidiInput(double timeStamp, std::vector<unsigned char>* message, void* userData)
{
    (void)timeStamp;
    if (message && userData)
        static_cast<ToneDispatcher*>(userData)->queueMidiInput(message->data(), message->size());
}

void onMidiInputError(RtMidiError::Type type, const std::string& text, void*)
{
    logf(LogLevel::Message, "RtMidi %i: %s", int(type), text.c_str());
}

} // namespace AppEngineMidiDetail

using namespace AppEngineMidiDetail;

float AppEngineImplementation::midiTuningCents(double reference)
{
    const FrequencyConverter& standard = FrequencyConverter::getStandardInstance();
    const int nearest = standard.getNoteIndex(reference, false);
    const double pitch = nearest <= FrequencyConverter::highestNoteIndex
                             ? standard.getNoteFrequency(nearest)
                             : standard.a1Freq * std::pow(1.0594630943592953, nearest - FrequencyConverter::concertAIndex);
    return float(1731.2340490667561 * std::log(reference / pitch));
}

void AppEngineImplementation::retuneMidi()
{
    if (midiOutDevice)
        midiOutDevice->pitchBendCents(0, midiTuningCents(FrequencyConverter::getInstance().a1Freq));
}

void AppEngineImplementation::deleteMidiOutDevice()
{
    if (pianoMidiPlayer)
        pianoMidiPlayer->setDevice(nullptr);
    if (midiTonePlayer)
        midiTonePlayer->setDevice(nullptr);
    delete midiOutDevice;
    midiOutDevice = nullptr;
}

void AppEngineImplementation::closeMidiInput()
{
    if (!midiIn)
        return;
    // The port first: RtMidi's input thread (or JACK's process call) may be calling the callback
    // right now, and cancelling clears the callback before the flag that says there is one.
    closeRtMidiPort(*midiIn);
    midiIn->cancelCallback();
    midiIn = nullptr;
}

void AppEngineImplementation::releaseMidi()
{
    closeMidiInput();
    toneDispatcher.clearPlayers();
    deleteSecondTonePlayer();
    deleteTonePlayer();
    deleteMidiOutDevice();
    delete pianoMidiPlayer;
    pianoMidiPlayer = nullptr;
    delete midiTonePlayer;
    midiTonePlayer = nullptr;
}

void AppEngineImplementation::openMidi(bool reopen, bool fontInBackground)
{
    if (shutDown)
        return;
    logf(LogLevel::Debug, "openMidi");
    try {
        if (!pianoMidiPlayer)
            pianoMidiPlayer = new PianoMidiPlayer;
        if (!midiTonePlayer)
            midiTonePlayer = new MidiTonePlayer2;
        if (reopen)
            deleteMidiOutDevice();
        toneDispatcher.clearAll(false);
        toneRecorderSource6 = nullptr;
        toneRecorderSource7 = nullptr;

        // The out device: 0 none, 1 the built-in synthesizer, n >= 2 an RtMidi port (the list's entry n).
        const int outIndex = deviceOptions->selectedMidiOut;
        auto* synth = dynamic_cast<FSMidiOutDevice*>(midiOutDevice);
        if (outIndex <= 0 || (outIndex == 1) != (synth != nullptr))
            deleteMidiOutDevice();
        if (outIndex == 1 && !midiOutDevice)
            midiOutDevice = new FSMidiOutDevice(deviceOptions.get());
        else if (outIndex >= 2 && !midiOutDevice)
            midiOutDevice = new RtMidiOutDevice;
        pianoMidiPlayer->setDevice(midiOutDevice);
        midiTonePlayer->setDevice(midiOutDevice);
        if (midiOutDevice && midiOutDevice->isAvailable()) {
            // An outside port is opened by the name the device list showed for the setting:
            // ports may have come or gone since the list was read.
            if (auto* port = dynamic_cast<RtMidiOutDevice*>(midiOutDevice))
                port->openNamed(deviceOptions->getSelectedMidiOutName());
            else if (auto* builtIn = dynamic_cast<FSMidiOutDevice*>(midiOutDevice); builtIn && fontInBackground)
                builtIn->openInBackground();
            else
                midiOutDevice->open(0);
            logMessage("Opened midiOutDevice");
        }
        synth = dynamic_cast<FSMidiOutDevice*>(midiOutDevice);

        // Channels 0 and 1: a negative instrument plays through the software tone generator.
        const int pianoProgram = deviceOptions->midiOutInstrument;
        const int toneProgram = deviceOptions->tonePlayerInstrument;
        if (tonePlayer)
            tonePlayer->setFormat(deviceOptions->waveGeneratorSamplingRate2, deviceOptions->waveGeneratorLatency,
                                  1);
        if (pianoProgram < 0 && toneProgram < 0) {
            // Both channels in software: each gets a stream of its own.
            ensureSecondTonePlayer();
            toneDispatcher.setPlayer(0, secondTonePlayer);
            toneDispatcher.setPlayer(1, tonePlayer);
            toneRecorderSource6 = secondPlayer.get();
            toneRecorderSource7 = mainPlayer.get();
        } else {
            deleteSecondTonePlayer();
            if (pianoProgram < 0) {
                toneDispatcher.setPlayer(0, tonePlayer);
                toneRecorderSource6 = mainPlayer.get();
            } else {
                pianoMidiPlayer->setInstrument(pianoProgram);
                toneDispatcher.setPlayer(0, pianoMidiPlayer);
                toneRecorderSource6 = synth ? synth->outputPlayer() : nullptr;
            }
            if (toneProgram < 0) {
                toneDispatcher.setPlayer(1, tonePlayer);
                toneRecorderSource7 = mainPlayer.get();
            } else {
                midiTonePlayer->setProgram(toneProgram);
                midiTonePlayer->setSecondProgram(pianoProgram);
                toneDispatcher.setPlayer(1, midiTonePlayer);
                toneRecorderSource7 = synth ? synth->outputPlayer() : nullptr;
            }
        }

        if (midiOutDevice) {
            retuneMidi();
            midiOutDevice->forwardToPlayer(dynamic_cast<PlayerListener*>(recorder.get()));
        }

        applyTonePlayerVolumes();

        // The input: 0 none, n >= 1 the port the device list shows at n, opened by its name on the
        // shared input client.
        const int inIndex = deviceOptions->selectedMidiIn;
        closeMidiInput();
        if (inIndex > 0) {
            midiIn = getRtMidiIn();
            if (midiIn) {
                midiIn->setErrorCallback(&onMidiInputError, nullptr);
                midiIn->setCallback(&onMidiInput, &toneDispatcher);
                if (!openRtMidiPortNamed(*midiIn, deviceOptions->getSelectedMidiInName(), "RtMidi Input",
                                         "MIDI input")) {
                    midiIn->cancelCallback();
                    midiIn = nullptr;
                }
            }
        }
    } catch (const std::exception& failure) {
        logf(LogLevel::Error, "openMidi: %s", failure.what());
    }
    // Emptying the hub took the voice's note as well, which no MIDI output plays: the current
    // document shows it again at once (after a device rescan, a font checked), or the key of the
    // note at the cursor would stay dark until the cursor moved.
    if (currentSession)
        if (TimeRulerEventManager* manager = currentSession->getTimeRulerEventManager())
            manager->restoreVoiceNote();
}

void AppEngineImplementation::applyTonePlayerVolumes()
{
    const float playback = deviceOptions->playbackVolume;
    const float piano = deviceOptions->pianoVolume;
    const float overtone = deviceOptions->overtoneVolume;
    if (TonePlayer* player = toneDispatcher.getPlayer(0)) {
        player->setLevel(playback * playback * piano * piano);
        player->setVolume(playback * piano);
    }
    if (TonePlayer* player = toneDispatcher.getPlayer(1)) {
        player->setLevel(playback * playback * overtone * overtone);
        player->setVolume(playback * overtone);
    }
}

void AppEngineImplementation::setPlaybackVolume(float gain)
{
    deviceOptions->playbackVolume = gain;
    if (playbackState)
        static_cast<AppEngineState*>(playbackState)->onVolumeChanged();
    applyTonePlayerVolumes();
    if (soundGeneratorPlayer) {
        const float vowel = deviceOptions->vowelChartVolume;
        soundGeneratorPlayer->setVolume(gain * gain * vowel * vowel);
    }
}

void AppEngineImplementation::stopTonePlayback()
{
    FileSessionOperations::SetPlaySelectedFrequencies noSelectedFrequencies(false);
    applyToFileSessions(noSelectedFrequencies, true);
    toneDispatcher.clearAll(false);
}

void AppEngineImplementation::reopenMidiOutDevice()
{
    stopAll(0, true);
    FileSessionOperations::SetPlaySelectedFrequencies noSelectedFrequencies(false);
    applyToFileSessions(noSelectedFrequencies, true);
    toneDispatcher.clearAll(false);
    toneDispatcher.clearPlayers();
    deleteMidiOutDevice();
    notifyDeviceChange();
    openMidi(false);
}

void AppEngineImplementation::reopenToneGeneratorRecorder()
{
    if (shutDown || !initialized || !recorder)
        return;
    AppEngineState* previous = currentState;
    stopAll(0, true);
    FileSessionOperations::SetPlaySelectedFrequencies noSelectedFrequencies(false);
    applyToFileSessions(noSelectedFrequencies, true);
    toneDispatcher.clearAll(false);
    MixerBusRegistry::clear();
    openMidi(true);
    deviceOptions->enumerateValidSettings(*recorder);
    deviceOptions->applyRecorderFormats(*recorder);
    if (previous)
        previous->resume();
}
