// AppEngineImplementation: the players and the recorder the device options call for, the
// input-volume control, starting a take and changing the input device.
#include "Engine/audio/AppEngineImplementation.h"

#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceInfo.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/MicrophoneAccess.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PlayerListener.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/generator/PianoMidiPlayer.h"
#include "Engine/generator/SoundGeneratorPlayer2.h"
#include "Engine/generator/ToneGeneratorRecorder.h"
#include "Engine/generator/WavePlayerAdapter.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionManagerMainAppWindow.h"
#include "Engine/session/TimeSelectionModel.h"
#include "core/Logger.h"

#include <QThread>

#include <array>

void AppEngineImplementation::createPlayers()
{
    logf(LogLevel::Debug, "createPlayers");
    detachRecorderFromPlayers();
    filePlayer.reset();
    deleteTonePlayer();
    soundGeneratorPlayer.reset();
    mainPlayer.reset();
    mainPlayer.reset(DeviceOptionsManager::createPlayer(deviceOptions.get(), &playerMutexes[0], 1, 0));
    // The tone hub sounds selected tones through the first adapter until openMidi decides.
    createTonePlayer();
    toneDispatcher.setPlayer(0, pianoMidiPlayer);
    toneDispatcher.setPlayer(1, tonePlayer);
    toneDispatcher.setObserver(this);
    soundGeneratorPlayer.reset(SoundGeneratorPlayer2::create(deviceOptions.get(), &playerToneGeneratorOptions));
    filePlayer.reset(DeviceOptionsManager::createPlayer(deviceOptions.get(), &playerMutexes[2], 0, 0));
}

namespace AppEngineImplementationDevices {

/// The players a listening recorder hears: the tone outputs and the sound generator's output.
std::array<PlayerBase*, 3> listenedPlayers(AppEngineImplementation& engine)
{
    return {engine.mainPlayer.get(), engine.secondPlayer.get(),
            engine.soundGeneratorPlayer ? engine.soundGeneratorPlayer->getPlayer() : nullptr};
}

} // namespace AppEngineImplementationDevices

void AppEngineImplementation::detachRecorderFromPlayers()
{
    if (!dynamic_cast<PlayerListener*>(recorder.get()))
        return;
    for (PlayerBase* player : AppEngineImplementationDevices::listenedPlayers(*this))
        if (player)
            player->setListener(nullptr);
    if (auto* toneRecorder = dynamic_cast<ToneGeneratorRecorder*>(recorder.get()))
        toneRecorder->setRecordedSource(nullptr);
}

void AppEngineImplementation::createRecorder()
{
    logf(LogLevel::Debug, "createRecorder");
    detachRecorderFromPlayers();
    recorderAlias = nullptr;
    recorder.reset();
    recorder.reset(DeviceOptionsManager::createRecorder(deviceOptions.get(), &options, true));
    if (!recorder)
        return;
    deviceOptions->applyRecorderFormats(*recorder);
    recorderAlias = recorder.get();
    if (auto* listener = dynamic_cast<PlayerListener*>(recorder.get()))
        for (PlayerBase* player : AppEngineImplementationDevices::listenedPlayers(*this))
            if (player)
                player->setListener(listener);
    // Recording the tone generator records what its live player plays.
    if (auto* toneRecorder = dynamic_cast<ToneGeneratorRecorder*>(recorder.get()); toneRecorder && soundGeneratorPlayer)
        toneRecorder->setRecordedSource(soundGeneratorPlayer->getPlayer());
}

void AppEngineImplementation::startRecording()
{
    logf(LogLevel::Message, "Start recording on thread %llx",
         static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(QThread::currentThreadId())));
    if (!requestMicrophoneAccess())
        return;
    if (recordingState)
        recordingState->setInputDeviceToRestore(-1);
    stopAll(0, true);
    switchToState(AppEngineState::RecordingKind);
}

bool AppEngineImplementation::endTakeInto(const FileSession* session)
{
    if (!isRecordingInto(session))
        return false;
    stopAll(0, true);
    return true;
}

bool AppEngineImplementation::isRecordingInto(const FileSession* session) const
{
    return session != nullptr && recordingState != nullptr && currentState == recordingState &&
           recordingState->getSession() == session;
}

void AppEngineImplementation::changeInputDevice(int index)
{
    if (deviceOptions->inputDevices.empty() || index == deviceOptions->getSelectedInputIndex())
        return;
    AppEngineState* previous = currentState;
    stopAll(0, true);
    const DeviceInfo* oldDevice = deviceOptions->getSelectedInputDevice();
    const bool wasSoundGenerator = deviceOptions->isInputSoundGenerator();
    const int oldType = oldDevice ? oldDevice->type : -1;
    const QByteArray oldName = deviceOptions->getSelectedInputDeviceName().toUtf8();
    deviceOptions->selectInputDevice(index);
    const QByteArray newName = deviceOptions->getSelectedInputDeviceName().toUtf8();
    logf(LogLevel::Message, "Changing input device from '%s' to '%s'", oldName.constData(), newName.constData());
    const DeviceInfo* newDevice = deviceOptions->getSelectedInputDevice();
    if (wasSoundGenerator != deviceOptions->isInputSoundGenerator() || oldType != (newDevice ? newDevice->type : -1))
        createRecorder();
    if (recorder) {
        deviceOptions->enumerateValidSettings(*recorder);
        deviceOptions->applyRecorderFormats(*recorder);
    }
    if (inputVolumeControl) {
        inputVolumeControl->close();
        inputVolumeControl->init();
    }
    notifyDeviceChange();
    if (previous)
        previous->resume();
}

void AppEngineImplementation::reopenRecorder()
{
    if (deviceOptions->inputDevices.empty())
        return;
    const DeviceInfo* device = deviceOptions->getSelectedInputDevice();
    if (recorder && device && recorder->acceptsMode(device->type) &&
        recorder->testFormat(FormatRequest{deviceOptions->getInputSamplingRate(), deviceOptions->getInputChannelFormat(),
                                           deviceOptions->getInputBitDepthType()}))
        return;
    if (recorder)
        recorder->stop(false);
    createRecorder();
    if (recorder)
        deviceOptions->enumerateValidSettings(*recorder);
}

namespace AppEngineImplementationDevices {

/// Whether a capture started in `started` delivers what `wanted` asks for: the same rate, bit depth
/// and count of recorded channels (one of two input channels counts as one).
bool deliversFormat(const FormatRequest& started, const FormatRequest& wanted)
{
    return started.sampleRate == wanted.sampleRate && started.bitDepthType == wanted.bitDepthType &&
           channelCountForFormat(started.channelFormat) == channelCountForFormat(wanted.channelFormat);
}

} // namespace AppEngineImplementationDevices

void AppEngineImplementation::applyRecordingFormat(const DeviceOptionsManager& source)
{
    if (&source != deviceOptions.get()) {
        deviceOptions->setInputSamplingRate(source.getInputSamplingRate());
        deviceOptions->inputChannelFormat3 = source.getInputChannelFormat();
        deviceOptions->inputBitDepthType = source.getInputBitDepthType();
    }
    // Before initialisation the recorder is made for the settings as they are then.
    if (!initialized || shutDown || deviceOptions->inputDevices.empty())
        return;
    const FormatRequest wanted{deviceOptions->getInputSamplingRate(), deviceOptions->getInputChannelFormat(),
                               deviceOptions->getInputBitDepthType()};
    RecorderBase* running = recorderAlias && recorderAlias->isRecording() ? recorderAlias : nullptr;
    if (running && AppEngineImplementationDevices::deliversFormat(running->startedFormat(), wanted))
        return;
    // A held stream keeps the format it was opened in: only closing it lets the next start open
    // the new one. A take cannot change its format midway; it ends here, and the state the
    // caller resumes starts the next take in the new format.
    const bool monitoring = running && currentState != recordingState;
    if (running)
        stopAll(0, true);
    reopenRecorder();
    if (recorderAlias)
        deviceOptions->applyRecorderFormats(*recorderAlias);
    if (monitoring && currentState)
        currentState->startMonitoring();
}

void AppEngineImplementation::reopenInputVolumeControl()
{
    FileSessionManager::MainAppWindow* window = FileSessionManager::mainAppWindow();
    if (!window)
        return;
    inputVolumeControl.reset(
        PortMixerVolumeControl::create(deviceOptions.get(), true, window->getVolumeControlListener()));
    if (inputVolumeControl)
        inputVolumeControl->init();
}

void AppEngineImplementation::updateLevelMeters(int64_t code)
{
    notifyLevelMetersFromStatistics(code);
}

void AppEngineImplementation::selectAll()
{
    if (!hasCurrentFileSession())
        return;
    const int frames = currentSession->getFileManager()->getFrameCount();
    currentSession->getTimeSelection().setSelection(FrameRange(0, frames));
}
