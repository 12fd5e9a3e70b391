// AppEngineImplementation: starting playback, device rescans and device-change events, power
// events and keeping the computer awake. Every device-level operation stops the transport first;
// what the user had running comes back only through an explicit resume of the state.
#include "Engine/audio/AppEngineImplementation.h"

#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/CoreAudioTapRecorder.h"
#include "Engine/audio/DeviceOptionsManager.h"
#include "Engine/audio/MixerBusRegistry.h"
#include "Engine/audio/PlayerBase.h"
#include "Engine/audio/PortMixerVolumeControl.h"
#include "Engine/audio/RecorderBase.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionOperations.h"
#include "core/Logger.h"

#include <QCoreApplication>
#include <QTimer>

namespace AppEngineImplementationTransport {
// How long startPlayback waits for the previous stream's stop fade before it goes on anyway.
constexpr int previousStreamWaitMs = 2000;
} // namespace AppEngineImplementationTransport

void AppEngineImplementation::startPlayback(int mode)
{
    stopAll(mode, true);
    if (filePlayer)
        filePlayer->waitWhileActive(AppEngineImplementationTransport::previousStreamWaitMs);
    FileSession* session = currentSession;
    if (!session)
        return;
    session->getImplementation()->prepareForPlayback(session->getViewData());
    FileManager* store = session->getFileManager();
    store->preparePlayback();
    if (store->getFrameCount() <= 0)
        return;
    if (!store->getFormat()) {
        logf(LogLevel::Error,
             "Cannot start playback because your soundcard does not support the selected playback format.");
        return;
    }
    switchToState(AppEngineState::PlaybackFileKind);
    if (mode == 1 && filePlayer)
        filePlayer->waitWhileActive();
}

void AppEngineImplementation::setPlaybackKeepAwake(bool playing)
{
    if (playing && options.disableSleepWhileRecording)
        sleepBlocker.requestKeepAwake();
    else
        sleepBlocker.releaseKeepAwake();
}

void AppEngineImplementation::rescanDevices()
{
    logf(LogLevel::Message, "rescannning devices");
    rescanPendingAfterStop = false;
    stopAll(0, false);
    logf(LogLevel::Message, "stopped recording and playback");
    FileSessionOperations::SetPlaySelectedFrequencies noSelectedFrequencies(false);
    applyToFileSessions(noSelectedFrequencies, true);
    toneDispatcher.clearAll(false);
    logf(LogLevel::Message, "close midi");
    deleteMidiOutDevice();
    if (inputVolumeControl)
        inputVolumeControl->close();
    MixerBusRegistry::clear();
    logf(LogLevel::Message, "closed mixer");
    deviceOptions->enumerateDevices(true);
    if (deviceOptions->audioRecordingAPI != lastRecordingApi) {
        lastRecordingApi = deviceOptions->audioRecordingAPI;
        createPlayers();
        createRecorder();
    }
    openMidi(true);
    logf(LogLevel::Message, "enumerate valid settings");
    reopenRecorder();
    if (recorder)
        deviceOptions->enumerateValidSettings(*recorder);
    logf(LogLevel::Message, "opening mixer");
    reopenInputVolumeControl();
    logf(LogLevel::Message, "notify listeners");
    notifyDeviceChange();
    logf(LogLevel::Message, "finished rescanDevices");
}

void AppEngineImplementation::handleDeviceChange(bool manual)
{
    if (shutDown)
        return;
    // A tap's private sink coming or going is announced as a device change: not a real one.
    if (!manual && CoreAudioTapRecorder::isTapActivityRecent()) {
        logf(LogLevel::Message, "onDeviceChange: ignoring self-inflicted device change from a Core Audio tap");
        return;
    }
    if (runningFileOperations > 0) {
        deviceChangeDeferred = true;
        logf(LogLevel::Message, "onDeviceChange: deferred until the running file operation finishes");
        return;
    }
    logf(LogLevel::Message, "Manually rescanning devices.");
    rescanDevices();
}

void AppEngineImplementation::beginFileOperation()
{
    ++runningFileOperations;
}

void AppEngineImplementation::endFileOperation()
{
    if (runningFileOperations <= 0)
        return;
    --runningFileOperations;
    if (runningFileOperations == 0 && deviceChangeDeferred) {
        deviceChangeDeferred = false;
        // Replayed on the event loop, not inside the operation that just ended.
        if (QCoreApplication* app = QCoreApplication::instance())
            QTimer::singleShot(0, app, [this] { handleDeviceChange(false); });
        else
            handleDeviceChange(false);
    }
}

void AppEngineImplementation::onSuspend()
{
    stopAll(0, false);
    deleteMidiOutDevice();
    logf(LogLevel::Message, "Processed suspend event");
}

void AppEngineImplementation::onResume()
{
    openMidi(false);
    logf(LogLevel::Message, "Processed resume event");
}

void AppEngineImplementation::onDisplayOff()
{
    if (currentState && !currentState->isWaiting())
        logf(LogLevel::Message, "Display-off event: playback or recording is active - keeping video resources");
    logf(LogLevel::Message, "Processed display-off event");
}

void AppEngineImplementation::onDisplayOn()
{
    logf(LogLevel::Message, "Processed display-on event");
}

void AppEngineImplementation::beginSleepBlock()
{
    if (sleepBlockCount++ == 0)
        sleepBlocker.beginBlock();
}

void AppEngineImplementation::endSleepBlock()
{
    if (sleepBlockCount <= 0)
        return;
    if (--sleepBlockCount == 0)
        sleepBlocker.endBlock();
}
