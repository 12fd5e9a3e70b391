#pragma once
// FileManagerBase: the file operations through which the block-structured data (DataManager) and
// the edit commands reach the files of a file store. Files are named by small integer keys;
// sizes and positions are in sample frames.
//
// The file store implements it; save-progress counting implements a simulating variant. Objects
// are never deleted through this interface (hence the protected, non-virtual destructor).
//
// Threads: every call is made with the store's recursive mutex (mutex()) held.

#include "Engine/filestore/StoreMutex.h"

#include <map>
#include <string>

class FrameRangeList;
class CopyProgress;

class FileManagerBase
{
public:
    /// Cuts the listed ranges (positions before the cut, ascending) out of the file, moving the
    /// rest down.
    virtual void removeRanges(int file, const FrameRangeList& gaps) = 0;
    /// Makes a new empty temp file (not kept) and answers its key; a negative key when no file
    /// could be made.
    virtual int createTempFile() = 0;
    /// The file that receives recorded frames; -1 in the base.
    virtual int recordingFile();
    /// Copies count frames from srcFile at srcPos to dstFile at dstPos; progress is the save's
    /// progress adapter (advanced by every chunk copied) or null. False when the frames did not
    /// all reach the destination (a short write, a full disk): its content is then not to be used.
    virtual bool copyFrames(int srcFile, int srcPos, int dstFile, int dstPos, int count,
                            CopyProgress* progress) = 0;
    /// Marks the file as kept (never compacted); callers pass true. Nothing in the base.
    virtual void keepFile(int file, bool kept);
    /// False in the base.
    virtual bool isKeptFile(int file);
    /// The file's size in frames; 0 in the base.
    virtual int fileSize(int file);
    /// Truncates (or extends) the file to frames. Nothing in the base.
    virtual void setFileSize(int file, int frames);
    /// False in the base.
    virtual bool canDropKeptFile(int file);
    /// Nothing in the base.
    virtual void dropKeptFile(int file);
    /// Fills every file's size (key -> frames) and the next free key; answers false and fills
    /// nothing in the base.
    virtual bool fileSizes(std::map<int, int>& sizes, int& nextFile);
    /// The file's name; empty in the base.
    virtual std::string fileName(int file);
    /// The store's recursive mutex, which guards the files and the block lists.
    virtual StoreMutex* mutex() = 0;
    /// True in the base.
    virtual bool acceptsFileOperations();

protected:
    FileManagerBase() = default;
    FileManagerBase(const FileManagerBase&) = default;
    FileManagerBase& operator=(const FileManagerBase&) = default;
    ~FileManagerBase() = default;
};
