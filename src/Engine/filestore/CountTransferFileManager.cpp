#include "Engine/filestore/CountTransferFileManager.h"

#include "core/FrameRangeList.h"

CountTransferFileManager::CountTransferFileManager(FileManagerBase* source)
{
    if (source)
        source->fileSizes(sizes, nextFile);
}

void CountTransferFileManager::removeRanges(int file, const FrameRangeList& gaps)
{
    int size = fileSize(file);
    for (const FrameRange& gap : gaps)
        size += gap.start - gap.end;
    sizes[file] = size;
}

int CountTransferFileManager::createTempFile()
{
    return nextFile++;
}

bool CountTransferFileManager::copyFrames(int, int, int, int, int count, CopyProgress*)
{
    transferredFrames += count;
    return true;
}

int CountTransferFileManager::fileSize(int file)
{
    auto it = sizes.find(file);
    return it == sizes.end() ? 0 : it->second;
}

void CountTransferFileManager::setFileSize(int file, int frames)
{
    sizes[file] = frames;
}
