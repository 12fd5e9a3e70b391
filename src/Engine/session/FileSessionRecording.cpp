// FileSession: the handle's recording, edit and geometry operations (forwarded to the document
// with this window's view data).
#include "Engine/session/FileSession.h"

#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSessionImplementation.h"
#include "Engine/session/FileSessionViewData.h"

FileManager* FileSession::getFileManager() const
{
    return implementation->getPrimaryTrack();
}

FreqViewModelInput& FileSession::getFreqViewModelInput()
{
    return viewData->freqViewInput;
}

FreqViewModelSpectrogram& FileSession::getSpectrogramModel()
{
    return viewData->spectrogram;
}

int FileSession::getSamplingRate() const
{
    return implementation->getSampleRate();
}

bool FileSession::startRecordingFile()
{
    return implementation->startRecordingFile(*viewData);
}

void FileSession::appendRecordedFrames(const float* samples, int count, int endFrame)
{
    implementation->onRecordedFrames(samples, count, endFrame);
}

void FileSession::setRecordedDuration(int frame)
{
    implementation->setRecordedDuration(frame);
}

void FileSession::finishRecording(int takeStartFrame, const char* name)
{
    (void)name;
    implementation->addRecordedTake(*viewData, takeStartFrame);
}

void FileSession::deleteSelection()
{
    implementation->deleteSelection(*viewData);
}

void FileSession::discardRedoCommands()
{
    implementation->discardRedoCommands();
}

void FileSession::updateSamplingRate()
{
    implementation->updateSamplingRate(*viewData);
}

void FileSession::setModified()
{
    implementation->setModified();
}

bool FileSession::updateViews(bool live)
{
    return viewData->tick(live);
}

bool FileSession::isRecordingDocument() const
{
    return implementation->isRecordingDocument();
}

int64_t FileSession::getFileId() const
{
    return implementation->getMediaCacheEntry().fileId;
}

void FileSession::setCursorAndSelection(int flag, int width, int height, int flag2, int value, int height2)
{
    // Every layout pass of the document view comes here, so a resize must not cost the user the
    // selection or the cursor: both stay as they are. A new session starts with the cursor at 0
    // and no selection by itself. The pane geometry goes through setViewGeometry, from the
    // view's own layout (the first one decides the initial visible span).
    (void)flag, (void)width, (void)height, (void)flag2, (void)value, (void)height2;
}

bool FileSession::setNumChannels(int channelType)
{
    return implementation->setChannelType(channelType);
}

void FileSession::onFileDataChanged()
{
    implementation->getPrimaryCache().reset();
    viewData->waveOutput.resetTracks();
    if (implementation->getPrimaryWaveData().initCache(nullptr))
        viewData->timeSelection.invalidate(0);
    implementation->getPitchCache().recompute(false);
}

void FileSession::copySelection(bool whole, int value, int mask)
{
    (void)value;
    implementation->startCopyCommand(*viewData, whole, mask);
}

void FileSession::resetCopyCommand()
{
    implementation->resetCopyCommand();
}

bool FileSession::hasCopiedData() const
{
    return implementation->hasCopiedData();
}

void FileSession::cutCopySelection()
{
    implementation->cutSelection(*viewData);
}

bool FileSession::paste()
{
    return implementation->paste(*viewData);
}

bool FileSession::pasteFromSession(FileSession& other, int mask)
{
    (void)mask;
    return implementation->pasteFromSession(*viewData, *other.implementation);
}

bool FileSession::pasteClipboardAudio()
{
    return implementation->pasteClipboardAudio(*viewData);
}

void FileSession::pasteOverlayItems(const OverlayItemSet& set)
{
    implementation->pasteOverlayItems(*viewData, set);
}
