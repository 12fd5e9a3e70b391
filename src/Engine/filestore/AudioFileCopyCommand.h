#pragma once
// FileManagerCommands::AudioFileCopyCommand: the copied range of a document, kept for a later
// paste. Performed once when made (never put into a history); its list holds the copied blocks,
// so the files they read stay as they are while the copy lives, whatever the document does.
//
// Units: `range` is a range of the document's time line; the list's blocks start at range.start.
//
// Threads: main thread; perform takes the file store's recursive mutex.

#include "Engine/filestore/DataCommand.h"
#include "core/FrameRange.h"

#include <string>

namespace FileManagerCommands {

class AudioFileCopyCommand : public DataCommand
{
public:
    /// mask: the kinds of data copied with the audio (kept for the paste).
    AudioFileCopyCommand(DataManager* data, FrameRange range, int mask, std::string sourceName);

    /// Copies the range's blocks into the command's list.
    void perform() override;
    void undo() override {}
    std::string description() const override;

    FrameRange getRange() const { return range; }
    int getMask() const { return mask; }
    /// The copied blocks (starting at range.start).
    const BlockList& getBlocks() { return list(); }
    DataManager* getDataManager() const { return data; }

private:
    FrameRange range;
    int mask = 0;
    std::string sourceName;
};

} // namespace FileManagerCommands
