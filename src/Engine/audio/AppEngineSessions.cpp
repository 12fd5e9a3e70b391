// The engine handle: the session manager, the recording session, copy and paste, and starting a
// take (each forwards to the implementation or to its current state).
#include "Engine/audio/AppEngine.h"

#include "Engine/audio/AppEngineImplementation.h"
#include "Engine/audio/AppEngineState.h"
#include "Engine/audio/AppEngineStatesRecording.h"
#include "Engine/audio/DeviceOptionsManager.h"

FileSessionManagerBase* AppEngine::getFileSessionManager()
{
    return impl;
}

OverlayItemSet& AppEngine::getClipboardInfo()
{
    return impl->overlayItems;
}

void AppEngine::applyToFileSessionsWith(const std::function<void(FileSession&)>& operation, bool currentFirst)
{
    impl->applyToFileSessionsWith(operation, currentFirst);
}

bool AppEngine::closeAllFileSessions(bool includingCurrent)
{
    return impl->closeAllFileSessions(includingCurrent);
}

bool AppEngine::activateFileSessionByFileId(int64_t fileId)
{
    return impl->activateFileSessionByFileId(fileId);
}

void AppEngine::setFileSessionValue(int sessionId, int64_t key)
{
    impl->setFileSessionValue(sessionId, key);
}

FileSession* AppEngine::findFileSessionValue(int64_t key)
{
    return impl->findFileSessionValue(key);
}

FileSession* AppEngine::findRecordingFileSession()
{
    return impl->findRecordingFileSession(false);
}

FileSession* AppEngine::getRecordingFileSession()
{
    return impl->getRecordingFileSession();
}

RecordingFormat* AppEngine::getRecordingFormat(bool fromRecordingSession)
{
    return impl->getRecordingFormat(fromRecordingSession);
}

bool AppEngine::isCurrentFileEmptyRecording()
{
    return impl->isCurrentFileEmptyRecording();
}

bool AppEngine::setChannelDisplay(int channels)
{
    return impl->setChannelDisplay(channels, false);
}

bool AppEngine::setChannelDisplayAndUpdate(int channels)
{
    return impl->setChannelDisplay(channels, true);
}

void AppEngine::copySelection(bool a, int b, int mask)
{
    impl->copySelection(a, b, mask);
}

void AppEngine::copyOverlayItems(unsigned mask)
{
    impl->copyOverlayItems(mask);
}

bool AppEngine::canPaste()
{
    return impl->canPaste();
}

void AppEngine::paste(int64_t argument)
{
    impl->paste(argument);
}

void AppEngine::cutSelection(int64_t argument)
{
    impl->cutSelection(argument);
}

void AppEngine::startRecording()
{
    impl->startRecording();
}

bool AppEngine::endTakeInto(const FileSession* session)
{
    return impl->endTakeInto(session);
}

bool AppEngine::isRecordingInto(const FileSession* session)
{
    return impl->isRecordingInto(session);
}

void AppEngine::setInputDeviceToRestore(int index)
{
    if (impl->recordingState)
        impl->recordingState->setInputDeviceToRestore(index);
}

void AppEngine::recordCommand(bool flag)
{
    // The state may take the command (the sound generator is already the input).
    if (impl->currentState && impl->currentState->handleRecordCommand(flag)) {
        if (flag)
            impl->stopAll(0, true);
        return;
    }
    const int previous = impl->deviceOptions->getSelectedInputIndex();
    const int generator = impl->deviceOptions->findSoundGeneratorInput();
    if (generator < 0)
        return;
    impl->changeInputDevice(generator);
    impl->startRecording();
    if (impl->recordingState)
        impl->recordingState->setInputDeviceToRestore(previous);
}

void AppEngine::changeInputDevice(int index)
{
    impl->changeInputDevice(index);
}

void AppEngine::reopenRecorder()
{
    impl->reopenRecorder();
}

void AppEngine::applyRecordingFormat(DeviceOptionsManager* source)
{
    if (source)
        impl->applyRecordingFormat(*source);
}

void AppEngine::refreshLevelMeters()
{
    if (impl->options.enableLevelMeter) {
        if (impl->currentState)
            impl->currentState->applyRecordingSettings();
    } else {
        impl->updateLevelMeters(-1);
    }
}
