// FileSessionImplementation: the audio edits of a document -- each builds its command from the
// view's selection and cursor and hands it to the history -- and undo and redo.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/audio/AppEngine.h"
#include "Engine/filestore/AudioFileCropToRangeCommand.h"
#include "Engine/filestore/AudioFileCutCommand.h"
#include "Engine/filestore/AudioFileDeleteCommand.h"
#include "Engine/filestore/AudioFileFadeInOutCommand.h"
#include "Engine/filestore/AudioFileInsertGeneratedSoundCommand.h"
#include "Engine/filestore/AudioFileInsertSilenceCommand.h"
#include "Engine/filestore/AudioFileNormalizeCommand.h"
#include "Engine/filestore/AudioFileReplaceWithSilenceCommand.h"
#include "Engine/filestore/AudioFileReverseCommand.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSessionViewData.h"
#include "Engine/settings/SkarnelOptions.h"
#include "Engine/settings/ToneGeneratorOptions.h"
#include "core/Logger.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace FileSessionEditsDetail {

/// The largest magnitude of channel (or of all channels with -1) over range; 0 for silence.
double peakOf(FileManager& track, FrameRange range, int channel)
{
    const int channels = std::max(track.getChannelCount(), 1);
    constexpr int chunk = 16384;
    std::vector<float> buffer(static_cast<size_t>(chunk) * channels);
    double peak = 0.0;
    for (int pos = range.start; pos < range.end;) {
        const int n = std::min(chunk, range.end - pos);
        track.readFrames(buffer.data(), pos, n, false, false);
        for (int i = 0; i < n; ++i)
            for (int c = 0; c < channels; ++c)
                if (channel < 0 || c == channel) {
                    const float v = buffer[static_cast<size_t>(i) * channels + c];
                    if (std::isfinite(v))
                        peak = std::max(peak, static_cast<double>(std::fabs(v)));
                }
        pos += n;
    }
    return peak;
}

/// A transform without its temp file could change nothing: it is not kept.
bool hasOutput(const FileManagerCommands::AudioFileTransformCommand& command)
{
    if (command.getOutputFile() >= 0)
        return true;
    logError("Transform: no temp file could be made; the document is left as it is.");
    return false;
}

} // namespace FileSessionEditsDetail

FrameRange FileSessionImplementation::getSelectionOrAll(const FileSessionViewData& viewData) const
{
    const FrameRange selection = viewData.timeSelection.getSelection();
    return selection.isEmpty() ? FrameRange(0, primaryTrack->getFrameCount()) : selection;
}

bool FileSessionImplementation::executeEdit(Command* command, bool usable)
{
    if (!usable) {
        delete command;
        return false;
    }
    engine->stopAll(0, true);
    commandHistory.execute(command, false);
    return true;
}

void FileSessionImplementation::deleteSelection(FileSessionViewData& viewData)
{
    const FrameRange selection = viewData.timeSelection.getSelection();
    if (selection.isEmpty())
        return;
    // Takes that restart after a time delete themselves over and over: keep few of them.
    if (options->clearRecordingTimeS > 0)
        commandHistory.setLimit(5);
    executeEdit(new FileManagerCommands::AudioFileDeleteCommand(this, selection.start, selection.end));
}

void FileSessionImplementation::deleteAll(FileSessionViewData&)
{
    const int n = primaryTrack->getFrameCount();
    if (n <= 0)
        return;
    executeEdit(new FileManagerCommands::AudioFileDeleteCommand(this, 0, n));
}

void FileSessionImplementation::cropToSelection(FileSessionViewData& viewData)
{
    const FrameRange selection = viewData.timeSelection.getSelection();
    if (selection.isEmpty())
        return;
    executeEdit(new FileManagerCommands::AudioFileCropToRangeCommand(this, selection.start, selection.end));
}

void FileSessionImplementation::cutSelection(FileSessionViewData& viewData)
{
    const FrameRange selection = viewData.timeSelection.getSelection();
    if (selection.isEmpty())
        return;
    executeEdit(new FileManagerCommands::AudioFileCutCommand(this, selection.start, selection.end));
}

void FileSessionImplementation::normalize(FileSessionViewData& viewData, bool perChannel, double levelDb)
{
    using FileSessionEditsDetail::peakOf;
    const FrameRange range = getSelectionOrAll(viewData);
    if (range.isEmpty())
        return;
    const double target = std::pow(10.0, levelDb * 0.05);
    if (!std::isfinite(target))
        return;
    bool separate = false;
    double gainLeft = 0.0;
    double gainRight = 0.0;
    double peak = 0.0;
    if (perChannel && primaryTrack->getChannelCount() == 2) {
        const double left = peakOf(*primaryTrack, range, 0);
        const double right = peakOf(*primaryTrack, range, 1);
        gainLeft = left > 0.0 ? target / left : 0.0;
        gainRight = right > 0.0 ? target / right : 0.0;
        separate = std::fabs(gainLeft - gainRight) >= 1e-6;
        peak = std::max(left, right);
        if (!separate && std::fabs(target - peak) < 1e-6)
            return;
    } else {
        peak = peakOf(*primaryTrack, range, -1);
        gainLeft = gainRight = peak > 0.0 ? target / peak : 0.0;
        if (std::fabs(target - peak) < 1e-6)
            return;
    }
    // Silence stays silence: no gain from a zero peak.
    if (peak <= 0.0)
        return;
    auto* command = new FileManagerCommands::AudioFileNormalizeCommand(
        this, range.start, range.end, separate, static_cast<float>(gainLeft), static_cast<float>(gainRight));
    executeEdit(command, FileSessionEditsDetail::hasOutput(*command));
}

void FileSessionImplementation::fadeInOut(FileSessionViewData& viewData, bool fadeIn)
{
    const FrameRange range = getSelectionOrAll(viewData);
    if (range.isEmpty())
        return;
    auto* command = new FileManagerCommands::AudioFileFadeInOutCommand(this, range.start, range.end, fadeIn);
    executeEdit(command, FileSessionEditsDetail::hasOutput(*command));
}

void FileSessionImplementation::replaceSelectionWithSilence(FileSessionViewData& viewData)
{
    const FrameRange selection = viewData.timeSelection.getSelection();
    if (selection.isEmpty())
        return;
    auto* command = new FileManagerCommands::AudioFileReplaceWithSilenceCommand(this, selection.start, selection.end);
    executeEdit(command, FileSessionEditsDetail::hasOutput(*command));
}

void FileSessionImplementation::reverse(FileSessionViewData& viewData)
{
    const FrameRange range = getSelectionOrAll(viewData);
    if (range.isEmpty())
        return;
    auto* command = new FileManagerCommands::AudioFileReverseCommand(this, range.start, range.end);
    executeEdit(command, FileSessionEditsDetail::hasOutput(*command));
}

void FileSessionImplementation::prepareEmptyDocumentForInsert(FileSessionViewData& viewData)
{
    if (!isEmptyDocument())
        return;
    followRecordingTempFolder();
    primaryTrack->refreshFormat();
    viewData.freqViewInput.synchronizeReticule();
    primaryTrack->openRecordingFile();
    if (!primaryTrack->hasRecordingFile())
        logError("Cannot create temp file for recording.");
    if (primaryTrack->getSampleRate() != sampleRate)
        setSampleRate(viewData, primaryTrack->getSampleRate());
}

int FileSessionImplementation::framesForInsert(double seconds) const
{
    if (secondsPerFrame <= 0.0)
        return 0;
    const double frames = std::round(seconds / secondsPerFrame);
    if (!(frames > 0.0) || frames > static_cast<double>(INT32_MAX - primaryTrack->getFrameCount()))
        return 0;
    return static_cast<int>(frames);
}

void FileSessionImplementation::insertSilence(FileSessionViewData& viewData, double seconds)
{
    prepareEmptyDocumentForInsert(viewData);
    const int frames = framesForInsert(seconds);
    if (frames <= 0)
        return;
    const int at = std::clamp(viewData.timeSelection.getCursor(), 0, primaryTrack->getFrameCount());
    auto* command = new FileManagerCommands::AudioFileInsertSilenceCommand(this, static_cast<int32_t>(frames), at, true);
    if (command->getOutputFile() < 0)
        logError("Insert silence: no temp file could be made.");
    executeEdit(command, command->getOutputFile() >= 0);
}

void FileSessionImplementation::insertGeneratedSound(FileSessionViewData& viewData)
{
    engine->stopAll(1, true);
    prepareEmptyDocumentForInsert(viewData);
    if (isEmptyDocument() && !primaryTrack->hasRecordingFile())
        return;
    const Options::ToneGeneratorOptions& settings = engine->getToneGeneratorOptions();
    const int frames = framesForInsert(settings.duration);
    if (frames <= 0)
        return;
    ++generatedSoundCounter;
    auto* command = new FileManagerCommands::AudioFileInsertGeneratedSoundCommand(
        this, &settings, static_cast<int32_t>(frames), primaryTrack->getFrameCount(), generatedSoundCounter, true);
    if (command->getOutputFile() < 0)
        logError("Insert generated sound: no temp file could be made.");
    executeEdit(command, command->getOutputFile() >= 0);
}

void FileSessionImplementation::undo()
{
    engine->stopAll(0, true);
    commandHistory.undo();
}

void FileSessionImplementation::redo()
{
    engine->stopAll(0, true);
    commandHistory.redo();
}
