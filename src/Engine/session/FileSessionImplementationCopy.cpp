// FileSessionImplementation: the copy of a document's range and the paste of a copy (its own, or
// another document's) into it.
#include "Engine/session/FileSessionImplementation.h"

#include "Engine/filestore/AudioFilePasteCommand.h"
#include "Engine/filestore/ClipboardRecord.h"
#include "Engine/filestore/DataManager.h"
#include "Engine/filestore/FileManager.h"
#include "Engine/session/FileSessionViewData.h"
#include "core/Logger.h"
#include "core/StringTable.h"

#include <QMutexLocker>

#include <algorithm>

void FileSessionImplementation::startCopyCommand(FileSessionViewData& viewData, bool all, int mask)
{
    const int n = primaryTrack->getFrameCount();
    const FrameRange range = all ? FrameRange(0, n) : viewData.timeSelection.getSelection();
    if (range.isEmpty())
        return;
    copyCommand = std::make_unique<FileManagerCommands::AudioFileCopyCommand>(primaryTrack->getDataManager(), range,
                                                                              mask, getBaseName());
    copyCommand->perform();
    logf(LogLevel::Message, "Copy from file: %s", copyCommand->description().c_str());
}

void FileSessionImplementation::executePaste(const BlockList& blocks, int at, int length, int outputFile)
{
    QMutexLocker lock(primaryTrack->getMutex());
    commandHistory.execute(
        new FileManagerCommands::AudioFilePasteCommand(
            primaryTrack->getDataManager(), blocks, FrameRange(at, at + length), outputFile,
            [this](FrameRange changed, bool inserted) { onCommandChangedFrames(changed, inserted); }),
        false);
}

bool FileSessionImplementation::pasteOwnCopy(FileSessionViewData& viewData)
{
    if (!hasCopiedData())
        return false;
    BlockList blocks = copyCommand->getBlocks();
    const int length = copyCommand->getRange().length();
    const FrameRange selection = viewData.timeSelection.getSelection();
    int at = std::clamp(viewData.timeSelection.getCursor(), 0, primaryTrack->getFrameCount());
    if (!selection.isEmpty()) {
        deleteSelection(viewData);
        at = selection.start;
    }
    blocks.rebaseTo(at);
    executePaste(blocks, at, length, -1);
    viewData.timeSelection.setSelection(FrameRange(at, at + length));
    return true;
}

bool FileSessionImplementation::pasteFromSession(FileSessionViewData& viewData, FileSessionImplementation& other)
{
    if (!other.hasCopiedData())
        return false;
    FileManager* source = other.getPrimaryTrack();
    const bool empty = primaryTrack->getFrameCount() == 0;
    if (!empty) {
        int rate = 0;
        int channels = 0;
        if (!source->getFormat(rate, channels, nullptr, nullptr) || !primaryTrack->hasFormat(rate, channels)) {
            showErrorMessage(StringTable::STR_ERR_PASTE_FORMAT_MISMATCH);
            return false;
        }
    } else {
        // An empty document takes the copy's format. It also needs a file of that format (its
        // recording file, as a new recording would open): without one it has no channels, and the
        // pasted frames would read back as silence.
        primaryTrack->setStoreFormat(source->getStoreFormat());
        if (!primaryTrack->openRecordingFile())
            return false;
    }
    const FrameRange range = other.getCopyCommand()->getRange();
    const BlockList copied = other.getCopyCommand()->getBlocks();
    const int key = primaryTrack->importRange(source, range.start, range.end, &copied, 1);
    if (key < 0)
        return false;
    const int at = std::clamp(viewData.timeSelection.getCursor(), 0, primaryTrack->getFrameCount());
    BlockList blocks;
    blocks.blocks.push_back(Block{at, key, -at});
    blocks.endFrame = at + range.length();
    executePaste(blocks, at, range.length(), key);
    if (empty)
        setSampleRate(viewData, primaryTrack->getSampleRate());
    viewData.timeSelection.setSelection(FrameRange(at, at + range.length()));
    return true;
}

bool FileSessionImplementation::pasteClipboardAudio(FileSessionViewData& viewData)
{
    (void)viewData;
    logMessage("Pasting audio from the system clipboard is not supported");
    return false;
}

void FileSessionImplementation::pasteOverlayItems(FileSessionViewData& viewData, const ClipboardRecord& record)
{
    (void)viewData;
    logf(LogLevel::Message, "Paste overlay items (mask %u)", record.mask);
}
