// FileSessionImplementation: what a take does to a document (the recording file, the frames that
// arrive, the take's record command) and the delete command that the engine's roll-over uses.

#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/AudioFileRecordCommand.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSession.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "core/Logger.h"

#include <QMutexLocker>

#include <cmath>
#include <vector>

bool FileSessionImplementation::startRecordingFile(FileSessionViewData& viewData)
{
    followRecordingTempFolder();
    primaryTrack->refreshFormat();
    viewData.freqViewInput.synchronizeReticule();
    primaryTrack->openRecordingFile();
    if (!primaryTrack->hasRecordingFile()) {
        logError("Cannot create temp file for recording.");
        return false;
    }
    if (primaryTrack->getSampleRate() != sampleRate)
        setSampleRate(viewData, primaryTrack->getSampleRate());
    // A new take: the ring must not serve frames of what the document held before.
    primaryCache.reset();
    return true;
}

void FileSessionImplementation::onRecordedFrames(const float* samples, int count, int endFrame)
{
    if (count <= 0)
        return;
    primaryCache.append(samples, count, endFrame);
    primaryWaveData.appendTakeFrames(samples, count);
    pitchCache.appendRecordedData();
}

void FileSessionImplementation::setRecordedDuration(int frame)
{
    timeFormatter.setMaximum(true, frame * secondsPerFrame);
}

void FileSessionImplementation::addRecordedTake(FileSessionViewData& viewData, int start)
{
    // A take that got no frame (an input that handed over nothing) is no edit: no silence after
    // it, no record command to undo, and the document stays as saved as it was.
    if (primaryTrack->getFrameCount() <= start) {
        logMessage("The take recorded no audio; the document is left as it was");
        return;
    }
    const double silenceSeconds = options->insertSilenceAfterTake;
    if (silenceSeconds > 0.0 && secondsPerFrame > 0.0) {
        const int before = primaryTrack->getFrameCount();
        const int k = static_cast<int>(std::lround(silenceSeconds / secondsPerFrame));
        primaryTrack->appendSilence(k);
        const int added = primaryTrack->getFrameCount() - before;
        if (added > 0) {
            const std::vector<float> zeros(static_cast<size_t>(added), 0.0f);
            onRecordedFrames(zeros.data(), added, before + added);
            viewData.timeSelection.followRecording(before + added, true, 0, before);
        }
    }
    pitchCache.resetVibratoAnalysis();

    const int n = primaryTrack->getFrameCount();
    if (n > start) {
        QMutexLocker lock(primaryTrack->getMutex());
        const int recorded = primaryTrack->getRecordingFileKey();
        const int size = primaryTrack->fileSize(recorded);
        commandHistory.execute(
            new FileManagerCommands::AudioFileRecordCommand(
                primaryTrack->getDataManager(), recorded, start + size - n, size, FrameRange(start, n),
                ++recordTakeCounter, 1,
                [this](FrameRange changed, bool inserted) { onCommandChangedFrames(changed, inserted); }),
            true);
    }
    // A take that ended is on disk with a current header: a crash after this point loses none of it.
    primaryTrack->writeRecordedBytes(nullptr, 0, nullptr, true);
    // While the take ran, its time window grew ahead of it (Recording::tick); nothing more comes
    // now, and the views show the document as it is.
    markDataModified(false, FrameRange(), true);
}

void FileSessionImplementation::onCommandChangedFrames(FrameRange changed, bool inserted)
{
    const int n = primaryTrack->getFrameCount();
    if (inserted) {
        primaryWaveData.onFramesInserted(changed, n);
        pitchCache.dataChangedFrom(changed.start);
    } else {
        primaryWaveData.onFramesRemoved(changed, n);
        pitchCache.dataChangedFrom(changed.start);
    }
    primaryCache.reset();
    // A redo puts the take back: the views show the whole document, as at the take's end. An undo
    // leaves the window as it is, as the other edits that shorten the document do.
    markDataModified(false, FrameRange(), inserted);
}

void FileSessionImplementation::discardRedoCommands()
{
    commandHistory.dropRedoTail();
}

void FileSessionImplementation::updateSamplingRate(FileSessionViewData& viewData)
{
    initializeAnalyzer(viewData);
}

bool FileSessionImplementation::isRecordingDocument() const
{
    return primaryTrack->getFilePath().empty() && !isProject;
}
