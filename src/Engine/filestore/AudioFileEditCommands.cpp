// The length-changing edits of a document: delete, cut, crop to a range, insert silence.
#include "Engine/filestore/AudioFileCropToRangeCommand.h"
#include "Engine/filestore/AudioFileCutCommand.h"
#include "Engine/filestore/AudioFileDeleteCommand.h"
#include "Engine/filestore/AudioFileInsertSilenceCommand.h"

#include "Engine/filestore/AudioEditDocument.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/filestore/SoundFile.h"
#include "Engine/filestore/TempFileWriter.h"
#include "core/Logger.h"
#include "core/StringTable.h"

#include <algorithm>

namespace FileManagerCommands {




// ---------------------------------------------------------------- delete and cut

AudioFileDeleteCommand::AudioFileDeleteCommand(AudioEditDocument* doc, int32_t start, int32_t end)
    : AudioFileDeleteCommand(doc, start, end, StringTable::STR_UNDO_DELETE)
{
}

AudioFileDeleteCommand::AudioFileDeleteCommand(AudioEditDocument* doc, int32_t start, int32_t end, int id)
    : DataDeleteCommand(AudioFileCommandBase::mainDataOf(doc), FrameRange(start, end))
    , AudioFileModifyFileLengthCommand(doc, id)
{
    if (!document)
        return;
    for (DataManager* track : document->alignedTracks())
        subCommands.push_back(std::make_unique<DataDeleteCommand>(track, range));
    removeFramesFromDocument(range);
    takeAfter();
}

void AudioFileDeleteCommand::perform()
{
    if (!data)
        return;
    {
        auto lock = lockStore();
        DataDeleteCommand::perform();
        performSubCommands();
    }
    restoreAfter();
    document->onFramesRemoved(range);
    if (document->editTrack()->getFrameCount() == 0)
        document->goToStart();
    document->setPendingSelection(&FrameRange::none(), false);
}

void AudioFileDeleteCommand::undo()
{
    if (!data)
        return;
    {
        auto lock = lockStore();
        DataDeleteCommand::undo();
        undoSubCommands();
    }
    restoreBefore();
    document->onFramesInserted(range);
    document->setPendingSelection(&range, false);
}

std::string AudioFileDeleteCommand::text() const
{
    return formatText(range);
}

void AudioFileDeleteCommand::relink(const IdMap& map, std::int64_t context)
{
    relinkMarkers(map, context);
}

AudioFileCutCommand::AudioFileCutCommand(AudioEditDocument* doc, int32_t start, int32_t end)
    : AudioFileDeleteCommand(doc, start, end, StringTable::STR_UNDO_CUT)
{
}

// ---------------------------------------------------------------- crop

AudioFileCropToRangeCommand::AudioFileCropToRangeCommand(AudioEditDocument* doc, int32_t start, int32_t end)
    : AudioFileModifyFileLengthCommand(doc, StringTable::STR_UNDO_CROP), kept(start, end)
{
    DataManager* data = AudioFileCommandBase::mainDataOf(doc);
    if (!data)
        return;
    const int32_t length = document->editTrack()->getFrameCount();
    const FrameRange rightRange(std::min(end, length), length);
    const FrameRange leftRange(0, std::max(std::min(start, length), 0));
    right = std::make_unique<DataDeleteCommand>(data, rightRange);
    left = std::make_unique<DataDeleteCommand>(data, leftRange);
    for (DataManager* track : document->alignedTracks()) {
        const int32_t trackLength = track->getLeadIn() + track->getDocument().endFrame;
        subCommands.push_back(
            std::make_unique<DataDeleteCommand>(track, FrameRange(std::min(end, trackLength), trackLength)));
        subCommands.push_back(std::make_unique<DataDeleteCommand>(
            track, FrameRange(0, std::max(std::min(start, trackLength), 0))));
    }
    removeFramesFromDocument(rightRange);
    removeFramesFromDocument(leftRange);
    takeAfter();
}

AudioFileCropToRangeCommand::~AudioFileCropToRangeCommand() = default;

void AudioFileCropToRangeCommand::perform()
{
    if (!left)
        return;
    {
        auto lock = lockStoreOf(left->getDataManager());
        right->perform();
        left->perform();
        performSubCommands();
    }
    restoreAfter();
    document->onRangeCropped(kept);
    document->setPendingSelection(&FrameRange::none(), false);
}

void AudioFileCropToRangeCommand::undo()
{
    if (!left)
        return;
    {
        auto lock = lockStoreOf(left->getDataManager());
        left->undo();
        right->undo();
        undoSubCommands();
    }
    restoreBefore();
    document->onFileDataChanged();
    document->setPendingSelection(&kept, false);
}

std::string AudioFileCropToRangeCommand::text() const
{
    return formatText(kept);
}

void AudioFileCropToRangeCommand::relink(const IdMap& map, std::int64_t context)
{
    relinkMarkers(map, context);
}

// ---------------------------------------------------------------- insert silence

AudioFileInsertSilenceCommand::AudioFileInsertSilenceCommand(AudioEditDocument* doc, int32_t length,
                                                             int32_t position, bool select)
    : DataInsertCommand(AudioFileCommandBase::mainDataOf(doc), AudioFileCommandBase::newTempFileOf(doc), 0, length,
                        position)
    , AudioFileModifyFileLengthCommand(doc, StringTable::STR_UNDO_INSERT_SILENCE)
    , selectInserted(select)
{
    if (!document || outputFile < 0)
        return;
    for (DataManager* track : document->alignedTracks()) {
        FileManagerBase* store = track->getStore();
        const int file = store ? store->createTempFile() : -1;
        if (file < 0) {
            logError("Insert silence: no temp file for the second track; it keeps its length.");
            continue;
        }
        store->setFileSize(file, length); // a new file grows by silent frames
        subCommands.push_back(std::make_unique<DataInsertCommand>(track, file, 0, length, position));
    }
    insertFramesIntoDocument(range);
    takeAfter();
}

void AudioFileInsertSilenceCommand::perform()
{
    if (!data || outputFile < 0)
        return;
    FileManager* store = document->editTrack();
    {
        auto lock = lockStore();
        SoundFile* file = store->getSoundFile(outputFile);
        TempFileWriter::restart(*file);
        TempFileWriter::appendSilence(*file, range.length());
        DataInsertCommand::perform();
        performSubCommands();
    }
    restoreAfter();
    document->onFramesInserted(range);
    document->setPendingSelection(selectInserted ? &range : nullptr, false);
}

void AudioFileInsertSilenceCommand::undo()
{
    if (!data || outputFile < 0)
        return;
    {
        auto lock = lockStore();
        DataInsertCommand::undo();
        undoSubCommands();
    }
    restoreBefore();
    document->onFramesRemoved(range);
    document->setPendingSelection(selectInserted ? &FrameRange::none() : nullptr, false);
}

std::string AudioFileInsertSilenceCommand::text() const
{
    return formatText(range);
}

void AudioFileInsertSilenceCommand::relink(const IdMap& map, std::int64_t context)
{
    relinkMarkers(map, context);
}

} // namespace FileManagerCommands
