// The plain data commands: delete a range, paste a block list, insert a stretch of one file.
#include "Engine/filestore/DataDeleteCommand.h"
#include "Engine/filestore/DataInsertCommand.h"
#include "Engine/filestore/DataPasteIntoCommand.h"

#include "Engine/filestore/DataManager.h"

namespace FileManagerCommands {

DataDeleteCommand::DataDeleteCommand(DataManager* d, FrameRange r) : DataCommand(d, r, -1) {}

void DataDeleteCommand::perform()
{
    if (!data || range.isEmpty())
        return;
    auto lock = lockStore();
    result = data->deleteRange(range, &list(), true);
}

void DataDeleteCommand::undo()
{
    if (!data || range.isEmpty())
        return;
    auto lock = lockStore();
    data->undoDelete(list(), range, result);
}

DataPasteIntoCommand::DataPasteIntoCommand(DataManager* d, const BlockList& blocks, FrameRange r, int output)
    : DataCommand(d, r, output)
{
    if (data)
        list() = blocks;
}

DataPasteIntoCommand::DataPasteIntoCommand(DataManager* d, FrameRange r, int output) : DataCommand(d, r, output) {}

void DataPasteIntoCommand::perform()
{
    if (!data || range.isEmpty())
        return;
    auto lock = lockStore();
    result = data->insertRange(list(), range, true);
}

void DataPasteIntoCommand::undo()
{
    if (!data || range.isEmpty())
        return;
    auto lock = lockStore();
    data->undoInsert(range, result);
}

DataInsertCommand::DataInsertCommand(DataManager* d, int file, int32_t fileStart, int32_t fileEnd, int32_t position)
    : DataPasteIntoCommand(d, FrameRange(position, position + (fileEnd - fileStart)), file)
{
    if (!data)
        return;
    BlockList& blocks = list();
    blocks.blocks.assign(1, Block{fileStart, file, 0});
    blocks.endFrame = fileEnd;
    blocks.rebaseTo(position);
}

} // namespace FileManagerCommands
