#pragma once
// CountTransferFileManager: a simulated file store for the dry run of a save. It copies nothing:
// it adds up the frames the operations on it would copy (transferredFrames) and keeps only the
// file sizes and the next free file key, which it starts from the real store's. Cuts and
// truncations change the sizes only.
//
// Threads: used by one thread at a time (its own recursive mutex is handed out as the store's).

#include "Engine/filestore/FileManagerBase.h"


#include <cstdint>
#include <map>

class CountTransferFileManager : public FileManagerBase
{
public:
    /// Takes the sizes and next file key of source when it is given.
    explicit CountTransferFileManager(FileManagerBase* source);
    ~CountTransferFileManager() = default;
    CountTransferFileManager(const CountTransferFileManager&) = delete;
    CountTransferFileManager& operator=(const CountTransferFileManager&) = delete;

    /// The file shrinks by the gaps' lengths.
    void removeRanges(int file, const FrameRangeList& gaps) override;
    /// The next free key.
    int createTempFile() override;
    /// Counts count frames; nothing else (always true).
    bool copyFrames(int srcFile, int srcPos, int dstFile, int dstPos, int count,
                    CopyProgress* progress) override;
    /// The size from the map, 0 when unknown.
    int fileSize(int file) override;
    void setFileSize(int file, int frames) override;
    StoreMutex* mutex() override { return &lock; }

    /// Frames the copies would have moved so far.
    int64_t transferredFrames = 0;

private:
    int nextFile = 0;
    std::map<int, int> sizes;
    StoreMutex lock;
};
